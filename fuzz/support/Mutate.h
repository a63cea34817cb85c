#pragma once
// Structure-aware mutations for the harnesses whose inputs plain byte flips reach little:
// the numbers of a text file changed as numbers (a count to 0, -1 or 2^31, a version to
// its neighbour), its lines and blocks of lines dropped, duplicated and swapped; the
// fields of a binary record set to the edges of their width; the parts of an input made
// of several files (each behind its length) mutated one at a time with their lengths
// kept right. Half the time the fuzzer's own mutation runs, so its dictionary and its
// comparisons still steer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzz {

class Rng {
public:
    explicit Rng(unsigned seed) : state_(0x9e3779b97f4a7c15ull ^ seed) {}
    std::uint64_t next();
    // 0 .. n-1 (0 when n is 0).
    std::size_t below(std::size_t n) { return n ? static_cast<std::size_t>(next() % n) : 0; }
    bool oneIn(unsigned n) { return below(n) == 0; }

private:
    std::uint64_t state_;
};

// The text of a file mutated in place; answers the new size (at most maxSize). The
// first `keep` bytes (a byte choosing the form, say) are left as they are.
std::size_t mutateText(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed, std::size_t keep = 0);

// The same on a string, for a part of a bigger input; maxSize bounds the result.
void mutateTextPart(std::string& text, std::size_t maxSize, Rng& rng);

// A binary record: where it starts and how many bytes it has.
struct Span {
    std::size_t at = 0, size = 0;
};
enum class Order { Little, Big };
// The records of a binary file as its reader walks them (empty when none are found).
using RecordSplitter = std::vector<Span> (*)(std::span<const std::uint8_t> bytes);

// A binary file: its records dropped, duplicated or swapped, or a field of one set to an
// edge of its width (in the file's byte order), or the fuzzer's own mutation.
std::size_t mutateBinary(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed, RecordSplitter split,
                         Order order, std::size_t keep = 0);
void mutateBinaryPart(std::vector<std::uint8_t>& bytes, std::size_t maxSize, Rng& rng, RecordSplitter split,
                      Order order);
// The PDUs of a DIS datagram, each as long as its header's length word (big-endian at 8).
std::vector<Span> disPdus(std::span<const std::uint8_t> bytes);

// An input of several parts: a header of little-endian 32-bit lengths, one a part, then
// the parts in that order, each cut to what follows (what is left over is not read), as
// the harnesses of a snapshot or a recorded run take them: split, joined.
std::vector<std::vector<std::uint8_t>> splitParts(std::span<const std::uint8_t> input, std::size_t parts);
std::vector<std::uint8_t> joinParts(const std::vector<std::vector<std::uint8_t>>& parts);
// Mutates one part (with `mutatePart`, or the fuzzer's mutation when it is null) and joins
// them again; answers the new size, or 0 when the result does not fit.
using PartMutator = void (*)(std::size_t part, std::vector<std::uint8_t>& bytes, std::size_t maxSize, Rng& rng);
std::size_t mutateParts(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed, std::size_t parts,
                        PartMutator mutatePart);

// The fuzzer's own mutation of a byte vector up to maxSize.
void mutateBytes(std::vector<std::uint8_t>& bytes, std::size_t maxSize);

}  // namespace fuzz

// A harness over a text format: its custom mutator, leaving the first `keep` bytes.
#define FUZZ_TEXT_MUTATOR(keep)                                                                                        \
    extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,          \
                                                   unsigned seed)                                                      \
    {                                                                                                                  \
        return ::fuzz::mutateText(data, size, maxSize, seed, keep);                                                    \
    }
