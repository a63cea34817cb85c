// The HMI definition of a database file (placement, options, panels with their windows and
// sprite references), read at the version the first line names (a number from 198 to 687;
// 687 without one). A definition that reads is linked to the test database's lamp set and
// written; the written record must read back and be written again as the same bytes.
//
// Input: an optional "#<version>\n" line, then the record.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "RtDemoSprites.h"
#include "common/DatabaseSections.h"
#include "display/HmiSprites.h"

#include <cstdlib>
#include <string>

namespace {

std::string written(HmiSprites& hmi)
{
    fuzz::OutputFile out;
    hmi.write(out.get(), nullptr);
    return out.bytes();
}

int readLinked(HmiSprites& hmi, const std::uint8_t* data, std::size_t size, int version)
{
    hmi.newSpriteSet = newDemoSpriteSet;
    fuzz::InputFile in(data, size);
    const int ok = hmi.read(in.get(), version, nullptr);
    if (ok)
        hmi.link();
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    installDatabaseSections();
    fuzz::writeSeedsWhenAsked([] {
        HmiSprites plain;
        HmiSprites windows;
        HmiPanel* p = windows.addPanel("Gauges");
        p->addWindow();
        p->addWindow()->frameless = 1;
        SpriteRef lost;
        lost.setKind = 3;
        lost.spriteId = 4;
        std::snprintf(lost.name, sizeof lost.name, "Lamp4");
        p->references.add(new SpriteRef(lost));
        return std::vector<fuzz::Seed>{{"default_hmi", fuzz::bytesOf(written(plain))},
                                       {"windows_hmi", fuzz::bytesOf(written(windows))}};
    });
    fuzz::silenceStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    int version = 687;
    if (size > 1 && data[0] == '#') {
        std::size_t end = 1;
        while (end < size && end < 5 && data[end] != '\n')
            ++end;
        const std::string digits(reinterpret_cast<const char*>(data) + 1, end - 1);
        const int asked = std::atoi(digits.c_str());
        if (asked >= 198 && asked <= 687)
            version = asked;
        end = end < size ? end + 1 : end;
        data += end;
        size -= end;
    }
    HmiSprites first;
    if (!readLinked(first, data, size, version))
        return 0;
    const std::string once = written(first);
    HmiSprites second;
    FUZZ_CHECK(readLinked(second, reinterpret_cast<const std::uint8_t*>(once.data()), once.size(), 687) == 1, once);
    const std::string twice = written(second);
    FUZZ_CHECK(twice == once, once + "\n-- written again --\n" + twice);
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
