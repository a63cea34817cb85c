/*
 * Gives the harnesses stdio streams over memory, and the start-up, failure and file helpers around
 * them. Readers get a stream over bytes already held; writers get one that collects the text, or
 * one that compares it with an expected text as it arrives. The cookie streams keep a pointer to
 * their owner's state and buffer, so the owner must stay in place until the stream is closed.
 * Written bytes may wait in the stdio buffer, which is why the methods that give a result flush
 * first. A stream that does not open stops the run through fail, except in openByteStream, which
 * answers null.
 */
#include "FuzzSupport.h"

#include "foundation/DbTextCodec.h"
#include "foundation/Ellipsoid.h"
#include "foundation/IdCounter.h"
#include "foundation/ScratchPool.h"
#include "foundation/TagText.h"
#include "os/StreamLock.h"

#include <algorithm>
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
    // setvbuf has to come before the first read. The buffer is a member, so even a released stream
    // must be closed before this object goes.
    std::setvbuf(file_, buffer_, _IOFBF, sizeof buffer_);
    ownedByOneThread(file_);
}

InputFile::~InputFile()
{
    // Null after release(): the reader that took the stream closes it, and a second fclose here
    // would be undefined.
    if (file_)
        std::fclose(file_);
}

namespace {

ssize_t cursorRead(void* cookie, char* out, std::size_t size)
{
    auto& c = *static_cast<ByteCursor*>(cookie);
    const std::size_t n = std::min(size, c.size - c.at);
    // An empty view may have a null pointer, which memcpy must not get even for 0 bytes. The 0
    // returned then tells stdio that the file has ended.
    if (n > 0)
        std::memcpy(out, c.data + c.at, n);
    c.at += n;
    return static_cast<ssize_t>(n);
}

// A place before the start or past the end is refused, as fmemopen refuses it.
int cursorSeek(void* cookie, off64_t* offset, int whence)
{
    auto& c = *static_cast<ByteCursor*>(cookie);
    off64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<off64_t>(c.at);
    else if (whence == SEEK_END)
        base = static_cast<off64_t>(c.size);
    // With 10 bytes and the cursor at 4, SEEK_CUR by 6 gives 10, the end, and is taken; by 7 it is
    // refused and the cursor stays at 4.
    const off64_t to = base + *offset;
    if (to < 0 || static_cast<std::size_t>(to) > c.size)
        return -1;
    c.at = static_cast<std::size_t>(to);
    *offset = to;
    return 0;
}

int cursorClose(void* cookie)
{
    // This is what frees a slot of ServedStreams: its open() takes the first stream whose cursor
    // is not open.
    static_cast<ByteCursor*>(cookie)->open = false;
    return 0;
}

ssize_t textWrite(void* cookie, const char* in, std::size_t size)
{
    static_cast<std::string*>(cookie)->append(in, size);
    return static_cast<ssize_t>(size);
}

// Only the place written to is told: the stream appends and goes nowhere else.
int appendOnlySeek(std::size_t written, off64_t* offset, int whence)
{
    // After 100 bytes, SEEK_CUR or SEEK_END by 0 tells 100 and SEEK_SET to 100 is taken; SEEK_SET
    // to 0 is refused, so a writer cannot go back to patch its start.
    const auto length = static_cast<off64_t>(written);
    if (*offset != 0 || whence == SEEK_SET) {
        if (whence != SEEK_SET || *offset != length)
            return -1;
    }
    *offset = length;
    return 0;
}

int textSeek(void* cookie, off64_t* offset, int whence)
{
    return appendOnlySeek(static_cast<std::string*>(cookie)->size(), offset, whence);
}

// Every write printed, to hold a change of a reader or writer against the old one over a
// whole corpus.
bool printingWrites()
{
    // The environment is read once, at the first call; a later change to the variable has no
    // effect.
    static const bool print = std::getenv("ORV_FUZZ_PRINT_WRITES") != nullptr;
    return print;
}

void printWhenAsked(const char* bytes, std::size_t size)
{
    if (printingWrites()) {
        std::fwrite(bytes, 1, size, stdout);
        std::fputs("\n-- end of a write --\n", stdout);
    }
}

ssize_t comparedWrite(void* cookie, const char* in, std::size_t size)
{
    auto& s = *static_cast<TextComparison::State*>(cookie);
    if (printingWrites())
        std::fwrite(in, 1, size, stdout);
    // While nothing differs, written is at most the expected size, so the subtraction cannot wrap.
    // With 10 bytes expected, 8 written and 3 arriving, 2 < 3 settles it before memcmp would read
    // past the text.
    if (!s.differs)
        s.differs = s.expected.size() - s.written < size || std::memcmp(s.expected.data() + s.written, in, size) != 0;
    // Counted even after a difference, so the place comparedSeek tells stays the true length
    // written.
    s.written += size;
    return static_cast<ssize_t>(size);
}

int comparedSeek(void* cookie, off64_t* offset, int whence)
{
    return appendOnlySeek(static_cast<TextComparison::State*>(cookie)->written, offset, whence);
}

// A stream over the functions of a cookie, through a buffer of the caller's, that only
// this thread uses; null when it does not open.
std::FILE* openCookieStream(void* cookie, const char* mode, cookie_io_functions_t io, std::span<char> buffer)
{
    std::FILE* file = fopencookie(cookie, mode, io);
    if (!file)
        return nullptr;
    std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    ownedByOneThread(file);
    return file;
}

}  // namespace

std::FILE* openByteStream(ByteCursor& cursor, std::span<const std::uint8_t> bytes, std::span<char> buffer)
{
    std::FILE* file = openCookieStream(&cursor, "r", {cursorRead, nullptr, cursorSeek, cursorClose}, buffer);
    // Filled only once the stream is open: a failed open leaves the cursor as it was, and a slot
    // that was free stays free.
    if (file)
        cursor = {bytes.data(), bytes.size(), 0, true};
    return file;
}

TextInput::TextInput(std::string_view text)
{
    file_ = openByteStream(cursor_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, buffer_);
    if (!file_)
        fail("the text does not open as a stream");
}

TextInput::~TextInput()
{
    if (file_)
        std::fclose(file_);
}

TextOutput::TextOutput(std::size_t room)
{
    // Room for the largest database a seed writes, beside what the caller expects.
    text_.reserve(room + (1 << 15));
    file_ = openCookieStream(&text_, "w", {nullptr, textWrite, textSeek, nullptr}, buffer_);
    if (!file_)
        fail("no text stream");
}

TextOutput::~TextOutput()
{
    // fclose flushes what is left through textWrite into text_, which still exists because members
    // go after this body.
    if (file_)
        std::fclose(file_);
}

std::string TextOutput::take()
{
    // Without the flush, the last bytes would still be in buffer_ and missing from the text. Call
    // this once, after the last write: the stream goes on pointing at the string that is moved
    // from below.
    std::fflush(file_);
    printWhenAsked(text_.data(), text_.size());
    return std::move(text_);
}

TextComparison::TextComparison(std::string_view expected)
{
    state_.expected = expected;
    file_ = openCookieStream(&state_, "w", {nullptr, comparedWrite, comparedSeek, nullptr}, buffer_);
    if (!file_)
        fail("no text stream");
}

TextComparison::~TextComparison()
{
    if (file_)
        std::fclose(file_);
}

bool TextComparison::same()
{
    std::fflush(file_);
    if (printingWrites())
        std::fputs("\n-- end of a write --\n", stdout);
    // A text that stops early never sets differs: "ab" written against "abc" matches as far as it
    // goes, and only the lengths 2 and 3 tell them apart.
    return !state_.differs && state_.written == state_.expected.size();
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
    // open_memstream leaves its buffer to the caller, to be freed after fclose, which may still
    // move it and update buffer_.
    std::free(buffer_);
}

std::string OutputFile::bytes()
{
    // buffer_ and size_ hold for the stream only after a flush, and only until the next write.
    std::fflush(file_);
    printWhenAsked(buffer_, size_);
    return std::string(buffer_, size_);
}

namespace {

// 64-bit words mixed as splitmix64 mixes its state: quick, and two seeds give two
// hashes that do not collide together.
std::uint64_t mix(std::uint64_t z)
{
    // Each step can be undone (a shifted xor, a product with an odd number), so two different
    // words never mix to the same one.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

CheckedTexts::Entry CheckedTexts::key(std::string_view text)
{
    // Two hashes of two seeds, taken in one pass over the text.
    std::uint64_t a = mix(0x243f6a8885a308d3ull ^ text.size());
    std::uint64_t b = mix(0x13198a2e03707344ull ^ text.size());
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        a = mix(a ^ w) + 0x9e3779b97f4a7c15ull;
        b = mix(b ^ w) + 0x9e3779b97f4a7c15ull;
    }
    std::uint64_t tail = 0;
    if (i < text.size())
        std::memcpy(&tail, text.data() + i, text.size() - i);
    // The top byte counts the 0 to 7 bytes left over. A text of 11 bytes gives one whole word,
    // then a tail of 3 bytes with 3 in the top byte.
    const std::uint64_t last = tail ^ (std::uint64_t{text.size() - i} << 56);
    // Never the empty entry's key.
    return {mix(a ^ last) | 1, mix(b ^ last)};
}

bool CheckedTexts::holds(const Entry& k) const
{
    // A later text in the same slot replaces the earlier one, so false may also mean a forgotten
    // text; that costs only a repeated check.
    const Entry& e = entries_[k.b % kEntries];
    return e.a == k.a && e.b == k.b;
}

void CheckedTexts::add(const Entry& k) { entries_[k.b % kEntries] = k; }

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
    // Ends the process here, so a run that writes seeds never begins to fuzz.
    std::exit(0);
}

void silenceStdout()
{
    // Being set is enough: an empty value also keeps the output.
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
    // Stream buffer iterators take the bytes as they are; formatted ones would skip white space.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fuzz
