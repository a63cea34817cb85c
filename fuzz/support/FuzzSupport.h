#pragma once
// What every harness shares: the input as a stream a reader scans, a stream that
// collects what a writer prints, the process-wide state put back between inputs, a check
// that stops the run, and the seeds a harness makes with the tree's own writers.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/tests/ProcessState.h"

namespace fuzz {

// A stream that only the harness's thread uses takes no lock at each call: the C library
// locks every call on a stream once the process has a second thread (the fuzzer's own),
// which a program reading its file in one thread would not pay.
void ownedByOneThread(std::FILE* file);

// The bytes as a read-only stream (fmemopen over a private copy, so nothing a reader
// does can reach the fuzzer's buffer); an empty input reads as an empty file.
class InputFile {
public:
    InputFile(const std::uint8_t* data, std::size_t size);
    explicit InputFile(std::span<const std::uint8_t> bytes) : InputFile(bytes.data(), bytes.size()) {}
    // A text a writer wrote, read back without a copy of its own first.
    explicit InputFile(std::string_view text)
        : InputFile(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())
    {}
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    std::FILE* get() const { return file_; }
    // Hands the stream to a reader that closes it; the bytes stay until this goes.
    std::FILE* release()
    {
        std::FILE* f = file_;
        file_ = nullptr;
        return f;
    }

private:
    std::vector<std::uint8_t> copy_;
    // The stream's buffer: one the C library would take from the heap at the first read.
    char buffer_[4096];
    std::FILE* file_ = nullptr;
};

// A read-only stream over bytes that stay where they are while it is open: read and sought
// as a stream of fmemopen's over them, through the buffer given. It takes nothing from the
// heap but the stream itself (fmemopen takes its cookie and, at the first read, a buffer
// of 8 KB), which counts when a harness opens twenty files an input. The reader may
// close the stream; open is false again once it did.
struct ByteCursor {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    bool open = false;
};
std::FILE* openByteStream(ByteCursor& cursor, std::span<const std::uint8_t> bytes, std::span<char> buffer);

// N such streams, each with a buffer of its own that is free again once its reader closed
// the stream: for a harness that serves files by the paths a reader opens.
template <std::size_t N>
class ServedStreams {
public:
    // A stream over the bytes, or null while all N are open.
    std::FILE* open(std::span<const std::uint8_t> bytes)
    {
        for (Stream& s : streams_)
            if (!s.cursor.open)
                return openByteStream(s.cursor, bytes, s.buffer);
        return nullptr;
    }

private:
    struct Stream {
        ByteCursor cursor;
        char buffer[8192];
    };
    Stream streams_[N];
};

// A text a writer wrote, read back through a stream over it, without a copy: the text stays
// as it is while this lives.
class TextInput {
public:
    explicit TextInput(std::string_view text);
    ~TextInput();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;
    std::FILE* get() const { return file_; }

private:
    ByteCursor cursor_;
    char buffer_[8192];
    std::FILE* file_ = nullptr;
};

// What a writer writes from its start to its end, collected in a string that take() hands
// over: a stream that only appends (the place it tells is the length written; it seeks
// nowhere else), with a buffer of its own and room for a database's text reserved once,
// where a memory stream grows its buffer a few times and bytes() copies it at the end.
class TextOutput {
public:
    // room: bytes the caller expects the text to take at the least, reserved at once.
    explicit TextOutput(std::size_t room = 0);
    ~TextOutput();
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;
    std::FILE* get() const { return file_; }
    // The text written, flushed first; printed as OutputFile::bytes prints it when asked.
    std::string take();

private:
    std::string text_;
    char buffer_[8192];
    std::FILE* file_ = nullptr;
};

// A stream that holds what a writer writes against a text as it comes, keeping none of it:
// a second write of a text of hundreds of megabytes is checked without a second such text.
// With ORV_FUZZ_PRINT_WRITES and ORV_FUZZ_STDOUT set, what was written is printed as
// OutputFile::bytes prints it.
class TextComparison {
public:
    // The text must stay as it is while this lives.
    explicit TextComparison(std::string_view expected);
    ~TextComparison();
    TextComparison(const TextComparison&) = delete;
    TextComparison& operator=(const TextComparison&) = delete;
    std::FILE* get() const { return file_; }
    // Flushed first: whether the bytes written are the text, no more and no fewer.
    bool same();

    // What the stream's functions see.
    struct State {
        std::string_view expected;
        std::size_t written = 0;
        bool differs = false;
    };

private:
    State state_;
    char buffer_[8192];
    std::FILE* file_ = nullptr;
};

// A stream that collects what is written to it (open_memstream); bytes() flushes. With
// ORV_FUZZ_PRINT_WRITES and ORV_FUZZ_STDOUT set, bytes() also prints what was written.
class OutputFile {
public:
    OutputFile();
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    std::FILE* get() const { return file_; }
    std::string bytes();

private:
    std::FILE* file_ = nullptr;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
};

// The scratch pool, the token buffer, the tag reader's state, the current ellipsoid and
// the id counter as a fresh process has them, so a crash reproduces from its one input.
using ::resetProcessState;
// The same at the start of an input and again at its end, so that the memory an input
// takes from the process-wide caches is given back within it (the fuzzer then sees
// matching allocations and frees, and looks for leaks only where there are some).
class FreshProcess {
public:
    FreshProcess() { resetProcessState(); }
    ~FreshProcess() { resetProcessState(); }
    FreshProcess(const FreshProcess&) = delete;
    FreshProcess& operator=(const FreshProcess&) = delete;
};

// Stops the run with the message: the fuzzer keeps the input that got here.
[[noreturn]] void fail(const char* what, const std::string& detail = {});
#define FUZZ_CHECK(cond, detail)                                                                                       \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            ::fuzz::fail(#cond, detail);                                                                               \
    } while (0)

// Seeds a harness makes with the tree's writers, beside the fixtures its list names.
struct Seed {
    std::string name;
    std::vector<std::uint8_t> bytes;
};
using SeedMaker = std::vector<Seed> (*)();
// When ORV_FUZZ_WRITE_SEEDS names a folder, writes the seeds there and ends the process:
// the build runs every harness so once to lay out its corpus.
void writeSeedsWhenAsked(SeedMaker make);

// The process's standard output goes nowhere while a harness runs (the readers print
// their messages there); the fuzzer's own reports go to standard error. With
// ORV_FUZZ_STDOUT set it stays, to read the messages of one input run again.
void silenceStdout();

// What a harness's LLVMFuzzerInitialize does: writes the seeds when asked, then silences
// the readers' messages; answers 0 for the fuzzer.
int startHarness(SeedMaker make);

std::vector<std::uint8_t> bytesOf(const std::string& text);
std::vector<std::uint8_t> fileBytes(const std::string& path);

// The written texts whose round trip this process has checked already: reading such a
// text again into fresh records (the process state put back first) does what it did, so
// a harness checks it once. The table is a fixed one (no allocation an input would have
// to give back), an entry a pair of 64-bit hashes of the text, put in the place of the
// one before it in its slot.
class CheckedTexts {
public:
    struct Entry {
        std::uint64_t a = 0, b = 0;
    };
    // A text's entry, to ask several tables or one table twice with one pass over the text.
    static Entry key(std::string_view text);
    bool holds(const std::string& text) const { return holds(key(text)); }
    void add(const std::string& text) { add(key(text)); }
    bool holds(const Entry& k) const;
    void add(const Entry& k);

private:
    static constexpr std::size_t kEntries = 1 << 14;
    Entry entries_[kEntries];
};

// A text a writer wrote must read back into records that write the same text:
// read(text, again) reads the text into fresh records and writes them into again.
template <class Read>
void checkWrittenReadsAgain(const std::string& once, Read read)
{
    std::string twice;
    FUZZ_CHECK(read(once, twice) == 1, once);
    FUZZ_CHECK(twice == once, once + "\n-- written again --\n" + twice);
}

}  // namespace fuzz
