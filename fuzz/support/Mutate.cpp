/*
 * Makes new fuzzer inputs by edits that keep most of an input's structure: numbers, lines and tab
 * fields of a text, fields and records of binary data, or one part of an input that joins several.
 * The entry points take the fuzzer's buffer, copy what they change, edit it with an Rng started
 * from the given seed, and copy the result back once it fits maxSize. Part of the calls go to the
 * fuzzer's own mutation instead. An edit of a text or binary part that changes nothing or grows
 * too long is thrown away for a byte mutation of the part as it was.
 */
#include "Mutate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace fuzz {

std::uint64_t Rng::next()
{
    // splitmix64: cheap, and every seed the fuzzer gives makes its own sequence.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

void mutateBytes(std::vector<std::uint8_t>& bytes, std::size_t maxSize)
{
    if (maxSize == 0)
        return;
    // The fuzzer's mutations need a byte to start from.
    if (bytes.empty())
        bytes.push_back(0);
    if (bytes.size() > maxSize)
        bytes.resize(maxSize);
    // The vector is grown to give the fuzzer room to write. With 10 bytes and a maxSize of 64, it
    // gets 64 bytes of which 10 count; if it answers 13, the vector is cut to 13.
    const std::size_t size = bytes.size();
    bytes.resize(maxSize);
    bytes.resize(LLVMFuzzerMutate(bytes.data(), size, maxSize));
}

namespace {

// The fuzzer's own mutation over the whole input.
std::size_t plainMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize)
{
    if (size == 0) {
        if (maxSize == 0)
            return 0;
        // Writes into the fuzzer's own buffer, which has room for maxSize bytes, so one byte fits
        // once maxSize is not 0.
        data[0] = 0;
        size = 1;
    }
    return LLVMFuzzerMutate(data, std::min(size, maxSize), maxSize);
}

// The edges a count, a length, an index or a version meets.
const std::int64_t kIntegers[] = {0,
                                  1,
                                  -1,
                                  2,
                                  3,
                                  7,
                                  8,
                                  15,
                                  16,
                                  127,
                                  128,
                                  255,
                                  256,
                                  1023,
                                  1024,
                                  4095,
                                  4096,
                                  32767,
                                  32768,
                                  -32768,
                                  65535,
                                  65536,
                                  999999,
                                  1000000,
                                  999999999,
                                  2147483647,
                                  2147483648,
                                  -2147483648,
                                  4294967295,
                                  4294967296,
                                  std::numeric_limits<std::int64_t>::max()};
const char* const kReals[] = {"0",     "-0",   "0.5",   "1e38", "3.5e38",    "-3.5e38",     "1e308",      "1e-308",
                              "1e-45", "nan",  "inf",   "-inf", "90.000001", "-90.000001",  "180.000001", "-180.000001",
                              "360",   "-360", "720.5", "1e9",  "-1e9",      "2147483648.5"};

bool numberStart(const std::string& t, std::size_t i)
{
    const bool digit = std::isdigit(static_cast<unsigned char>(t[i]));
    const bool sign =
        (t[i] == '-' || t[i] == '+') && i + 1 < t.size() && std::isdigit(static_cast<unsigned char>(t[i + 1]));
    if (!digit && !sign)
        return false;
    // Digits inside a name or a number are no start: in "lamp12" neither digit is one, and in
    // "1.5" the 5 is not. The caller keeps i inside the text.
    return i == 0 || !(std::isalnum(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '.' || t[i - 1] == '_');
}

// The number of a text that starts at i: [sign] digits [. digits] [e [sign] digits].
Span numberAt(const std::string& t, std::size_t i)
{
    std::size_t j = i + (t[i] == '-' || t[i] == '+');
    while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j])))
        ++j;
    if (j < t.size() && t[j] == '.') {
        ++j;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j])))
            ++j;
    }
    // An e counts as an exponent only before a digit or a sign: "-1.5e3" is taken whole as 6
    // characters, while "7east" gives just the 7.
    if (j + 1 < t.size() && (t[j] == 'e' || t[j] == 'E') &&
        (std::isdigit(static_cast<unsigned char>(t[j + 1])) || t[j + 1] == '-' || t[j + 1] == '+')) {
        ++j;
        if (t[j] == '-' || t[j] == '+')
            ++j;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j])))
            ++j;
    }
    return {i, j - i};
}

bool inWord(char c)
{
    // Takes in the sign and the point, so that stepping back from the last digit of "-12.5"
    // reaches the minus. Starting at the 1 would find 12.5 and leave the sign behind.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '+';
}

// The first number at or after a random place of the text, going round to its start: a
// walk over a few bytes, where listing every number of a long file each time took longer
// than the run of the input. The walk starts at the start of the word the place is in,
// so a number is found whole, as a walk from the text's start finds it.
bool randomNumber(const std::string& t, Rng& rng, Span& found)
{
    std::size_t from = rng.below(t.size());
    while (from > 0 && inWord(t[from - 1]))
        --from;
    // From there to the end, then from the start up to there.
    for (std::size_t n = 0; n < t.size(); ++n) {
        // Visits each place of the text once, wrapping at the end, so a single number is found
        // wherever the walk begins.
        const std::size_t i = (from + n) % t.size();
        if (numberStart(t, i)) {
            found = numberAt(t, i);
            return true;
        }
    }
    return false;
}

std::string newNumber(const std::string& old, Rng& rng)
{
    // Only a number written with a point or an exponent may turn into a real; an integer stays an
    // integer, so the default case below is out of its reach.
    const bool real = old.find_first_of(".eE") != std::string::npos;
    char text[64];
    // Wrapping arithmetic: any number of the text may be at the edge already.
    const auto n = static_cast<unsigned long long>(std::strtoll(old.c_str(), nullptr, 10));
    // The arithmetic is done unsigned, where it wraps, and printed as signed: 0 - 1 comes out as
    // "-1".
    const auto print = [&text](unsigned long long v) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
        return std::string(text);
    };
    switch (rng.below(real ? 4 : 3)) {
    case 0: {
        const auto edge = static_cast<unsigned long long>(kIntegers[rng.below(std::size(kIntegers))]);
        // Negated now and then, which adds edges the table lacks, such as -65536.
        return print(rng.oneIn(4) ? 0 - edge : edge);
    }
    case 1:
        // A neighbour: a count one more or one less, a version one before.
        return print(rng.oneIn(2) ? n + 1 + rng.below(3) : n - 1 - rng.below(3));
    // For "7" this gives 7000 or -7. A real such as "2.5" was read up to its point, so it gives
    // 2000 or -2.
    case 2: return print(rng.oneIn(2) ? n * 1000 : 0 - n);
    default: {
        const double d = std::strtod(old.c_str(), nullptr);
        if (rng.oneIn(2))
            return kReals[rng.below(std::size(kReals))];
        // "2.5" becomes 362.500000 or 2500000.000000. snprintf cuts a very large value to the 63
        // characters that fit.
        std::snprintf(text, sizeof text, "%.6f", rng.oneIn(2) ? d + 360.0 : d * 1e6);
        return text;
    }
    }
}

// The start of the line that holds position i.
std::size_t lineStart(const std::string& t, std::size_t i)
{
    // A newline belongs to the line it ends, so a position on one goes back to that line's start.
    while (i > 0 && t[i - 1] != '\n')
        --i;
    return i;
}

// The end of `count` whole lines from `from` (past the last one's newline, or the text's end).
std::size_t linesEnd(const std::string& t, std::size_t from, std::size_t count)
{
    for (std::size_t k = 0; k < count && from < t.size(); ++k) {
        const std::size_t nl = t.find('\n', from);
        // In "a\nb\nc", two lines from 0 end at 4; asking for five stops at 5, the text's end.
        from = nl == std::string::npos ? t.size() : nl + 1;
    }
    return from;
}

std::string asLines(std::string s)
{
    // The last line may lack its newline; without one added, it would run into the line it is put
    // before.
    if (s.empty() || s.back() != '\n')
        s += '\n';
    return s;
}

// A block of whole lines around a random place of the text (a long line is met more
// often than a short one), found without walking the whole text.
void mutateLines(std::string& t, Rng& rng)
{
    if (t.empty())
        return;
    // Single lines most often; sometimes a record of several lines.
    const std::size_t count = 1 + rng.below(rng.oneIn(3) ? 12 : 1);
    const std::size_t aBegin = lineStart(t, rng.below(t.size()));
    const std::size_t aEnd = linesEnd(t, aBegin, count);
    const std::string aText = asLines(t.substr(aBegin, aEnd - aBegin));
    switch (rng.below(4)) {
    case 0: t.erase(aBegin, aEnd - aBegin); break;  // dropped
    case 1: t.insert(aBegin, aText); break;         // duplicated
    case 2: {                                       // copied elsewhere
        const std::size_t at = rng.below(t.size() + 1);
        // Any place but the very end is moved back to its line's start, so the block goes between
        // lines and splits none.
        t.insert(at == t.size() ? at : lineStart(t, at), aText);
        break;
    }
    default: {  // swapped with the next block
        const std::size_t bEnd = linesEnd(t, aEnd, count);
        // The block already reaches the text's end, so there is nothing to swap it with.
        if (bEnd <= aEnd)
            return;
        // Both blocks end in a newline before they are joined: "a\nb" becomes "b\na\n", one byte
        // longer than it was.
        t.replace(aBegin, bEnd - aBegin, asLines(t.substr(aEnd, bEnd - aEnd)) + aText);
        break;
    }
    }
}

// A tab-separated field of one line dropped or duplicated: the first tab at or after a
// random place, going round to the text's start.
void mutateFields(std::string& t, Rng& rng)
{
    if (t.empty())
        return;
    std::size_t tab = t.find('\t', rng.below(t.size()));
    if (tab == std::string::npos)
        tab = t.find('\t');
    if (tab == std::string::npos)
        return;
    // The field is taken with the tab before it, so the tabs still match the fields. In "a\tb\tc",
    // the first tab gives "a\tc" or "a\tb\tb\tc". A line's first field has no such tab and is not
    // picked.
    std::size_t end = tab + 1;
    while (end < t.size() && t[end] != '\t' && t[end] != '\n')
        ++end;
    if (rng.oneIn(2))
        t.erase(tab, end - tab);
    else
        t.insert(end, t.substr(tab, end - tab));
}

}  // namespace

void mutateTextPart(std::string& text, std::size_t maxSize, Rng& rng)
{
    // Kept for the fallback below, which starts from the text as it came and not from a result
    // that is too long.
    const std::string before = text;
    const int rounds = 1 + static_cast<int>(rng.below(3));
    for (int r = 0; r < rounds; ++r) {
        // Of six draws, three change a number, two change lines and one changes a field. A round
        // that finds no number or no tab leaves the text alone.
        switch (rng.below(6)) {
        case 0:
        case 1:
        case 2: {
            Span s;
            if (!randomNumber(text, rng, s))
                break;
            // The new number may be longer or shorter than the old one; the rest of the text moves
            // with it.
            text.replace(s.at, s.size, newNumber(text.substr(s.at, s.size), rng));
            break;
        }
        case 3:
        case 4: mutateLines(text, rng); break;
        default: mutateFields(text, rng); break;
        }
    }
    if (text.size() > maxSize || text == before) {
        std::vector<std::uint8_t> bytes(before.begin(), before.end());
        mutateBytes(bytes, maxSize);
        text.assign(bytes.begin(), bytes.end());
    }
}

std::size_t mutateText(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed, std::size_t keep)
{
    Rng rng(seed);
    // Only the text edits below spare the first keep bytes; the plain mutation may change them
    // too. Past this test there is at least one byte of text and one byte of room.
    if (size <= keep || maxSize <= keep || rng.oneIn(2))
        return plainMutate(data, size, maxSize);
    std::string text(reinterpret_cast<const char*>(data) + keep, size - keep);
    mutateTextPart(text, maxSize - keep, rng);
    // The text is at most maxSize - keep bytes long, so it fits behind the kept bytes. With keep 4
    // and maxSize 20, it has 16.
    std::memcpy(data + keep, text.data(), text.size());
    return keep + text.size();
}

namespace {

void putNumber(std::uint8_t* at, std::size_t width, std::uint64_t v, Order order)
{
    for (std::size_t i = 0; i < width; ++i) {
        // 0x0102 in two bytes is stored as 02 01 in little order and as 01 02 in the other. Bits
        // above the width are dropped, so a 64-bit -1 fills a field of any width with ones.
        const std::size_t shift = 8 * (order == Order::Little ? i : width - 1 - i);
        at[i] = static_cast<std::uint8_t>(v >> shift);
    }
}

std::uint64_t getNumber(const std::uint8_t* at, std::size_t width, Order order)
{
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const std::size_t shift = 8 * (order == Order::Little ? i : width - 1 - i);
        // Widened before the shift: a byte would be promoted to int only, too narrow for shifts of
        // up to 56.
        v |= std::uint64_t{at[i]} << shift;
    }
    return v;
}

std::uint64_t edgeValue(std::size_t width, std::uint64_t old, Rng& rng)
{
    switch (rng.below(4)) {
    case 0: return static_cast<std::uint64_t>(kIntegers[rng.below(std::size(kIntegers))]);
    // Moves the old value by 1 to 8 either way and wraps: 0 less 1 becomes 0xFFFF in a field of
    // two bytes.
    case 1: return old + (rng.oneIn(2) ? 1 : -1) * static_cast<std::int64_t>(1 + rng.below(8));
    case 2: {
        // The largest, the smallest and the sign edge of the width.
        const std::uint64_t top = width >= 8 ? ~0ull : (1ull << (8 * width)) - 1;
        // For two bytes these are 0xFFFF, 0x7FFF, 0x8000 and 0. Width 8 has its own case above
        // because a shift by 64 is undefined.
        const std::uint64_t edges[] = {top, top >> 1, (top >> 1) + 1, 0};
        return edges[rng.below(4)];
    }
    default: {
        if (width == 4) {
            const float fs[] = {std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(),
                                3.4e38f,
                                -1.0f,
                                1e-45f,
                                1e9f};
            float f = fs[rng.below(std::size(fs))];
            std::uint32_t u;
            // memcpy takes the bit pattern of the float; a conversion would change the value, and
            // is undefined for a NaN.
            std::memcpy(&u, &f, 4);
            return u;
        }
        if (width == 8) {
            const double ds[] = {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 1e308,
                                 -1.0,
                                 5e-324,
                                 1e12};
            double d = ds[rng.below(std::size(ds))];
            std::uint64_t u;
            std::memcpy(&u, &d, 8);
            return u;
        }
        // One and two bytes hold no float, so a single bit is flipped instead.
        return old ^ (1ull << rng.below(8 * width));
    }
    }
}

}  // namespace

void mutateBinaryPart(std::vector<std::uint8_t>& bytes, std::size_t maxSize, Rng& rng, RecordSplitter split,
                      Order order)
{
    const std::vector<std::uint8_t> before = bytes;
    // Without a splitter, or when it finds no record, the whole part counts as one record. An
    // empty part has none, stays unchanged and goes to mutateBytes at the end.
    std::vector<Span> records = split ? split(bytes) : std::vector<Span>{};
    if (records.empty() && !bytes.empty())
        records.push_back({0, bytes.size()});
    // Dropping, copying and swapping (3, 4 and 5) need two records at least; with fewer, only a
    // field is changed.
    const std::size_t op = rng.below(records.size() > 1 ? 6 : 3);
    if (!records.empty() && op < 3) {
        // A field of one record set to an edge of its width.
        const Span r = records[rng.below(records.size())];
        const std::size_t widths[] = {1, 2, 4, 8};
        const std::size_t width = widths[rng.below(4)];
        if (r.size >= width) {
            // Fields lie at multiples of their width from the record's start. A record of 10 bytes
            // has two whole fields of 4, at 0 and 4; the last two bytes are not reached at that
            // width.
            const std::size_t at = r.at + (rng.below((r.size - width) / width + 1)) * width;
            putNumber(&bytes[at], width, edgeValue(width, getNumber(&bytes[at], width, order), rng), order);
        }
    } else if (records.size() > 1) {
        const Span a = records[rng.below(records.size())];
        // A copy, because a vector cannot insert a range of its own elements.
        const std::vector<std::uint8_t> aBytes(bytes.begin() + static_cast<std::ptrdiff_t>(a.at),
                                               bytes.begin() + static_cast<std::ptrdiff_t>(a.at + a.size));
        if (op == 3) {
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(a.at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(a.at + a.size));
        } else if (op == 4) {
            const Span to = records[rng.below(records.size())];
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(to.at), aBytes.begin(), aBytes.end());
        } else {
            Span b = records[rng.below(records.size())];
            Span first = a.at < b.at ? a : b, second = a.at < b.at ? b : a;
            // False when the same record was drawn twice or when two overlap; the bytes then stay
            // as they are and the fallback below takes over.
            if (first.at + first.size <= second.at) {
                std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(first.at));
                // Built anew because the two records may differ in length. Records A, B and C of 4
                // bytes each, with A and C drawn, are put out as C, B, A and an empty rest.
                auto piece = [&](std::size_t from, std::size_t n) {
                    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                               bytes.begin() + static_cast<std::ptrdiff_t>(from + n));
                };
                piece(second.at, second.size);
                piece(first.at + first.size, second.at - first.at - first.size);
                piece(first.at, first.size);
                piece(second.at + second.size, bytes.size() - second.at - second.size);
                bytes = std::move(out);
            }
        }
    }
    if (bytes.size() > maxSize || bytes == before) {
        bytes = before;
        mutateBytes(bytes, maxSize);
    }
}

std::size_t mutateBinary(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed, RecordSplitter split,
                         Order order, std::size_t keep)
{
    Rng rng(seed);
    if (size <= keep || maxSize <= keep || rng.oneIn(2))
        return plainMutate(data, size, maxSize);
    std::vector<std::uint8_t> bytes(data + keep, data + size);
    // The splitter sees the bytes after the kept ones, so its spans count from there and not from
    // the input's start.
    mutateBinaryPart(bytes, maxSize - keep, rng, split, order);
    std::memcpy(data + keep, bytes.data(), bytes.size());
    return keep + bytes.size();
}

std::vector<std::vector<std::uint8_t>> splitParts(std::span<const std::uint8_t> input, std::size_t parts)
{
    std::vector<std::size_t> length(parts, 0);
    std::size_t at = 0;
    // The lengths of all parts come first, four little-endian bytes each. Bytes missing from a
    // short input count as 0.
    for (std::size_t i = 0; i < parts; ++i)
        for (int b = 0; b < 4; ++b, ++at)
            length[i] |= at < input.size() ? std::size_t{input[at]} << (8 * b) : 0;
    // Keeps the subtraction below from wrapping when the input ends inside the lengths.
    at = std::min(at, input.size());
    std::vector<std::vector<std::uint8_t>> out(parts);
    for (std::size_t i = 0; i < parts; ++i) {
        // A length beyond the input is cut to what is left. With 10 bytes and lengths 5 and 1, the
        // lengths take 8, the first part gets 2 bytes and the second none. The result still has as
        // many parts as were asked for.
        const std::size_t n = std::min(length[i], input.size() - at);
        out[i].assign(input.begin() + static_cast<std::ptrdiff_t>(at),
                      input.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    return out;
}

std::vector<std::uint8_t> joinParts(const std::vector<std::vector<std::uint8_t>>& parts)
{
    std::vector<std::uint8_t> out;
    // Writes the layout splitParts reads: all the lengths, then all the bytes, so parts shorter
    // than 4 GB come back the same.
    for (const auto& p : parts)
        for (int b = 0; b < 4; ++b)
            out.push_back(static_cast<std::uint8_t>(p.size() >> (8 * b)));
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::size_t mutateParts(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed, std::size_t parts,
                        PartMutator mutatePart)
{
    Rng rng(seed);
    // The part edits write the lengths anew to match; only the plain mutation can make lengths
    // that do not fit their parts.
    if (rng.oneIn(8))
        return plainMutate(data, size, maxSize);
    std::vector<std::vector<std::uint8_t>> split = splitParts({data, size}, parts);
    std::size_t total = 4 * parts;
    for (const auto& p : split)
        total += p.size();
    // An input shorter than its lengths grows when joined: an empty one with two parts needs 8
    // bytes. This test also keeps the room below from wrapping.
    if (total > maxSize)
        return plainMutate(data, size, maxSize);
    // A part that holds something, most of the time.
    std::size_t which = rng.below(parts);
    // An empty part is passed over for the next one, but now and then kept, so that empty parts
    // get filled too. The count of tries ends the walk when all are empty.
    for (std::size_t tries = 0; tries < parts && split[which].empty() && !rng.oneIn(4); ++tries)
        which = (which + 1) % parts;
    // With maxSize 100 and two parts of 10 and 20 bytes, the total is 38. The second part may then
    // grow to 100 - 18 = 82 bytes.
    const std::size_t room = maxSize - (total - split[which].size());
    if (mutatePart)
        mutatePart(which, split[which], room, rng);
    else
        mutateBytes(split[which], room);
    const std::vector<std::uint8_t> joined = joinParts(split);
    // Checked before the copy, as a part mutator may have gone over its room. The fuzzer's buffer
    // is still unchanged here, so the plain mutation starts from the original input.
    if (joined.size() > maxSize)
        return plainMutate(data, size, maxSize);
    std::memcpy(data, joined.data(), joined.size());
    return joined.size();
}

std::vector<Span> disPdus(std::span<const std::uint8_t> bytes)
{
    std::vector<Span> out;
    // The position never passes the end, because a record is taken only if it fits in what is
    // left, so the subtraction cannot wrap.
    for (std::size_t at = 0; bytes.size() - at >= 12;) {
        // The length is in bytes 8 and 9 of the header, high byte first: 01 20 is 288.
        const std::size_t length = std::size_t{bytes[at + 8]} << 8 | bytes[at + 9];
        // A length under the 12 bytes of a header ends the walk; a length of 0 would otherwise
        // repeat the same place forever. The bytes from there on belong to no span.
        if (length < 12 || length > bytes.size() - at)
            break;
        out.push_back({at, length});
        at += length;
    }
    return out;
}

}  // namespace fuzz
