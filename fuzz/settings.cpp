// The framework's settings file: read over fresh settings, written, read into other
// fresh settings and written again; the two writes must be the same bytes.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "dbmodel/FrameworkSettings.h"

#include <cstdlib>
#include <filesystem>

namespace {

std::string written(const FrameworkSettings& s)
{
    fuzz::OutputFile out;
    s.write(out.get());
    return out.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked([] {
        FrameworkSettings defaults(nullptr);
        fuzz::OutputFile out;
        defaults.write(out.get());
        return std::vector<fuzz::Seed>{{"defaults", fuzz::bytesOf(out.bytes())}};
    });
    // Fresh settings find no file of their own: the installation folder is an empty one.
    static const std::string empty = (std::filesystem::temp_directory_path() / "orv-fuzz-settings").string();
    std::filesystem::create_directories(empty);
    ::setenv("ORVIST_DIR", empty.c_str(), 1);
    fuzz::silenceStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    // The two display values a settings file carries live in the process, not the object.
    FrameworkSettings::displayValue1 = FrameworkSettings::displayValue2 = 0;
    FrameworkSettings first(nullptr);
    {
        fuzz::InputFile in(data, size);
        first.read(in.get());
    }
    const std::string once = written(first);
    FrameworkSettings second(nullptr);
    {
        fuzz::InputFile in(reinterpret_cast<const std::uint8_t*>(once.data()), once.size());
        second.read(in.get());
    }
    const std::string twice = written(second);
    FUZZ_CHECK(once == twice, once + "\n-- written again --\n" + twice);
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
