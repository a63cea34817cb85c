// The sprite section of a runtime file: the count of sets, each set's three header lines
// and its body, read by the test database's set class (the lamps of "DemoLamps"). A
// section that reads is written, and the written section must read back into sets that
// write the same bytes.
//
// Input: the section.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "RtDemoSprites.h"
#include "display/HmiSprites.h"

#include <string>

namespace {

std::string sectionOf(HmiSprites& hmi)
{
    fuzz::OutputFile out;
    hmi.writeRunFile(out.get());
    return out.bytes();
}

// The test database's section, a section of no sets, and one naming a set nothing makes.
std::vector<fuzz::Seed> seeds()
{
    const std::vector<std::uint8_t> file =
        fuzz::fileBytes(std::string(ORV_SOURCE_DIR) + "/framework/rtc/tests/fixtures/rtdemo.rt");
    const std::string text(file.begin(), file.end());
    const std::size_t at = text.rfind("\n1\nDemoLamps\n");
    std::vector<fuzz::Seed> out{{"none", fuzz::bytesOf("0\n")}, {"unknown", fuzz::bytesOf("1\nGauges\n20\n0\n")}};
    if (at != std::string::npos)
        out.push_back({"rtdemo", fuzz::bytesOf(text.substr(at + 1))});
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    fuzz::silenceStdout();
    HmiSprites hmi;
    hmi.newSpriteSet = newDemoSpriteSet;
    fuzz::InputFile in(data, size);
    if (!hmi.readRunFile(in.get()))
        return 0;
    hmi.link();
    const std::string once = sectionOf(hmi);
    // A written section must read back, and is written again as it reads.
    const auto rewritten = [](const std::string& text) {
        HmiSprites back;
        back.newSpriteSet = newDemoSpriteSet;
        fuzz::InputFile in(fuzz::bytesOf(text));
        FUZZ_CHECK(back.readRunFile(in.get()) == 1, text);
        back.link();
        return sectionOf(back);
    };
    const std::string twice = rewritten(once);
    FUZZ_CHECK(twice == once, once + "\n-- written again --\n" + twice);
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
