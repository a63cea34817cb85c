#include "FuzzSupport.h"

#include "foundation/DbTextCodec.h"
#include "foundation/Ellipsoid.h"
#include "foundation/IdCounter.h"
#include "foundation/ScratchPool.h"
#include "foundation/TagText.h"
#include "os/StreamLock.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fuzz {

void ownedByOneThread(std::FILE* file) { setStreamLockedByCaller(file, true); }

InputFile::InputFile(const std::uint8_t* data, std::size_t size) : copy_(data, data + size)
{
    // fmemopen refuses a size of 0.
    file_ = size ? fmemopen(copy_.data(), copy_.size(), "r") : std::fopen("/dev/null", "r");
    if (!file_)
        fail("the input does not open as a stream");
    std::setvbuf(file_, buffer_, _IOFBF, sizeof buffer_);
    ownedByOneThread(file_);
}

InputFile::~InputFile()
{
    if (file_)
        std::fclose(file_);
}

OutputFile::OutputFile()
{
    file_ = open_memstream(&buffer_, &size_);
    if (!file_)
        fail("no memory stream");
    ownedByOneThread(file_);
}

OutputFile::~OutputFile()
{
    if (file_)
        std::fclose(file_);
    std::free(buffer_);
}

std::string OutputFile::bytes()
{
    std::fflush(file_);
    // Every write printed, to hold a change of a reader or writer against the old one
    // over a whole corpus.
    static const bool print = std::getenv("ORV_FUZZ_PRINT_WRITES") != nullptr;
    if (print) {
        std::fwrite(buffer_, 1, size_, stdout);
        std::fputs("\n-- end of a write --\n", stdout);
    }
    return std::string(buffer_, size_);
}

namespace {

// 64-bit words mixed as splitmix64 mixes its state: quick, and two seeds give two
// hashes that do not collide together.
std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t hashOf(const std::string& text, std::uint64_t seed)
{
    std::uint64_t h = mix(seed ^ text.size());
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        h = mix(h ^ w) + 0x9e3779b97f4a7c15ull;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, text.data() + i, text.size() - i);
    return mix(h ^ tail ^ (std::uint64_t{text.size() - i} << 56));
}

}  // namespace

CheckedTexts::Entry CheckedTexts::key(const std::string& text)
{
    // Never the empty entry's key.
    return {hashOf(text, 0x243f6a8885a308d3ull) | 1, hashOf(text, 0x13198a2e03707344ull)};
}

bool CheckedTexts::holds(const std::string& text) const
{
    const Entry k = key(text);
    const Entry& e = entries_[k.b % kEntries];
    return e.a == k.a && e.b == k.b;
}

void CheckedTexts::add(const std::string& text)
{
    const Entry k = key(text);
    entries_[k.b % kEntries] = k;
}

void fail(const char* what, const std::string& detail)
{
    // The detail whole: a written file may hold a zero byte.
    std::fprintf(stderr, "harness check failed: %s\n", what);
    std::fwrite(detail.data(), 1, detail.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}

void writeSeedsWhenAsked(SeedMaker make)
{
    const char* dir = std::getenv("ORV_FUZZ_WRITE_SEEDS");
    if (!dir || !*dir)
        return;
    std::filesystem::create_directories(dir);
    for (const Seed& s : make()) {
        std::ofstream out(std::filesystem::path(dir) / s.name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(s.bytes.data()), static_cast<std::streamsize>(s.bytes.size()));
        if (!out)
            fail("a seed was not written", s.name);
    }
    std::exit(0);
}

void silenceStdout()
{
    if (std::getenv("ORV_FUZZ_STDOUT"))
        return;
    if (!std::freopen("/dev/null", "w", stdout))
        fail("standard output does not go to /dev/null");
}

int startHarness(SeedMaker make)
{
    writeSeedsWhenAsked(make);
    silenceStdout();
    return 0;
}

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail("a file the harness needs does not open", path);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fuzz
