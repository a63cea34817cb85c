/*
 * Creates, parses, records and destroys events and facts. A text such as "speed 12" is cut at its
 * first blank: the front becomes the name and the rest is read as a real, an integer or a text
 * value. Objects live by their reference count, and the last release parks the block on a free
 * list shared by both classes, from which a later creation takes it again. The fields can leave
 * through a snapshot stream or as a fixed-size record, and reading a record back drops the
 * pointers stored in it.
 */
#include "simobjects/Ov_Event.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>

#include "foundation/LeField.h"
#include "foundation/StringSearch.h"
#include "foundation/StringSplit.h"
#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"

namespace {

// Both classes share one block size so one list serves both.
constexpr size_t kBlockSize = sizeof(Ov_Fact) > sizeof(Ov_Event) ? sizeof(Ov_Fact) : sizeof(Ov_Event);
// Once this many blocks are parked, further ones go back to the heap, so a burst of events cannot
// pin memory without limit.
constexpr int kFreeListCap = 4096;

// The link is written into the dead object's own memory, so the list needs no storage beyond its
// head and count.
struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* gFree = nullptr;
int gFreeCount = 0;

// A whole argument of digits with an optional sign.
bool isSignedInteger(const char* s)
{
    if (*s == '+' || *s == '-')
        ++s;
    if (!*s)
        return false;
    for (; *s; ++s)
        if (!std::isdigit(static_cast<unsigned char>(*s)))
            return false;
    return true;
}

// Decimal real syntax: sign, digits with a point and/or an exponent.
bool isDecimalReal(const char* s)
{
    if (*s == '+' || *s == '-')
        ++s;
    int digits = 0;
    bool point = false;
    for (; *s; ++s) {
        if (std::isdigit(static_cast<unsigned char>(*s))) {
            ++digits;
        } else if (*s == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    bool exponent = false;
    if (*s == 'e' || *s == 'E') {
        ++s;
        if (*s == '+' || *s == '-')
            ++s;
        if (!std::isdigit(static_cast<unsigned char>(*s)))
            return false;
        while (std::isdigit(static_cast<unsigned char>(*s)))
            ++s;
        exponent = true;
    }
    return *s == '\0' && (point || exponent);
}

// Copies at most n characters and at most 31, then terminates; a longer name is cut silently.
void copyName(char* dst, const char* src, size_t n)
{
    size_t i = 0;
    for (; i < n && i + 1 < static_cast<size_t>(kEventNameSize); ++i)
        dst[i] = src[i];
    dst[i] = '\0';
}

}  // namespace

int eventFreeListSize() { return gFreeCount; }

void* Ov_Event::operator new(size_t size)
{
    if (size <= kBlockSize && gFree) {
        FreeBlock* block = gFree;
        gFree = block->next;
        --gFreeCount;
        return block;
    }
    // Smaller requests are rounded up to the shared size, so a block that once held an event can
    // later hold a fact.
    void* block = std::malloc(size > kBlockSize ? size : kBlockSize);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void Ov_Event::operator delete(void* block)
{
    if (!block)
        return;
    if (gFreeCount >= kFreeListCap) {
        std::free(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = gFree;
    gFree = free;
    ++gFreeCount;
}

Ov_Event::Ov_Event() : time(static_cast<float>(runContext().simTime)) {}

// The data is set first and the text parsed after it, so an argument in the text replaces the
// given data. The fact constructor that takes data works the other way round.
Ov_Event::Ov_Event(const char* text, int kind, const void* data, Root* source_)
    : source(source_), time(static_cast<float>(runContext().simTime))
{
    value.set(kind, data);
    parse(text);
}

void Ov_Event::parse(const char* text)
{
    if (!text)
        text = "";
    const char* blank = std::strchr(text, ' ');
    if (blank) {
        const char* arg = blank + 1;
        while (*arg == ' ' || *arg == '\t')
            ++arg;
        // The argument ends at a comma or line end, so "speed 12,turn" yields "12". It is also cut
        // to 255 characters to fit the buffer.
        size_t len = std::strcspn(arg, ",\n\r");
        char buffer[256];
        if (len >= sizeof buffer)
            len = sizeof buffer - 1;
        std::memcpy(buffer, arg, len);
        buffer[len] = '\0';
        if (len) {
            // The real test comes first, but the order does not matter for plain digits because it
            // rejects them. Whatever fails both tests, such as "12abc", is kept as a text.
            if (isDecimalReal(buffer)) {
                value.setDouble(std::strtod(buffer, nullptr));
            } else if (isSignedInteger(buffer)) {
                // strtoll saturates on overflow and the clamp then narrows to 32 bits, so
                // "3000000000" becomes 2147483647 instead of wrapping.
                long long v = std::strtoll(buffer, nullptr, 10);
                if (v > INT_MAX)
                    v = INT_MAX;
                if (v < INT_MIN)
                    v = INT_MIN;
                value.setInt(static_cast<int32_t>(v));
            } else {
                // The value may already own a text (from the constructor's data).
                value.clear();
                value.set(kValueText, buffer);
            }
        }
        copyName(name, text, static_cast<size_t>(blank - text));
    } else {
        copyName(name, text, std::strlen(text));
    }
    listFlag = std::strchr(text, ',') ? 1 : 0;
}

// Must cut exactly as parse does, because a fact base uses this name to look for facts whose names
// parse has stored.
void Ov_Event::parseName(const char* text, char out[kEventNameSize])
{
    if (!text)
        text = "";
    const char* blank = std::strchr(text, ' ');
    copyName(out, text, blank ? static_cast<size_t>(blank - text) : std::strlen(text));
}

char** Ov_Event::getNames(int& count)
{
    if (listFlag)
        return strSplitStatic(name, ',', count);
    // The one-entry table is static, so the next call for any event without the list flag
    // overwrites it. The entry points into this event and is valid only while the event lives.
    static char* one[1];
    one[0] = name;
    count = 1;
    return one;
}

// The count starts at 1 for the creator, so a single release without a retain already destroys the
// event. The caller must not touch it afterwards.
void Ov_Event::release()
{
    if (refcount > 0)
        --refcount;
    if (refcount == 0) {
        value.clear();
        delete this;
    }
}

// load reads these fields in the same order, so a change here needs the same change there. The
// reference count and the source are not written, and load leaves both as they are.
void Ov_Event::save(SnapshotStream& s) const
{
    s.writeString(name);
    s.writeF32(time);
    s.writeU16(listFlag);
    value.save(s);
}

void Ov_Event::load(SnapshotStream& s)
{
    s.readString(name, sizeof name);
    time = s.readF32();
    listFlag = s.readU16();
    value.load(s);
}

// Recorded layout: payload@0, kind@8, pointer@16, name@24, count@56, list flag@58,
// source@64, time@72; 80 bytes.
namespace {
constexpr size_t kRecPayload = 0, kRecKind = 8, kRecPointer = 16, kRecName = 24, kRecCount = 56, kRecList = 58,
                 kRecSource = 64, kRecTime = 72;
static_assert(kRecName + kEventNameSize == kRecCount);
static_assert(kRecTime + 4 <= kEventRecordSize);

}  // namespace

void Ov_Event::encode(uint8_t out[kEventRecordSize]) const
{
    const std::span<uint8_t> rec(out, kEventRecordSize);
    // Zeroing first gives the gaps between fields, such as bytes 12 to 15 after the kind, a fixed
    // content.
    std::memset(out, 0, kEventRecordSize);
    std::memcpy(out + kRecPayload, value.payload, 8);
    le::put<uint32_t>(rec, kRecKind, static_cast<uint32_t>(value.kind));
    le::put<uint64_t>(rec, kRecPointer, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(value.pointer)));
    std::memcpy(out + kRecName, name, kEventNameSize);
    // The field has 16 bits, so a larger count is stored as 65535 rather than wrapped to a small
    // number.
    le::put<uint16_t>(rec, kRecCount, static_cast<uint16_t>(refcount > 0xffff ? 0xffff : refcount));
    le::put<uint16_t>(rec, kRecList, listFlag);
    le::put<uint64_t>(rec, kRecSource, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(source)));
    le::put<float>(rec, kRecTime, time);
}

void Ov_Event::decode(const uint8_t in[kEventRecordSize])
{
    const std::span<const uint8_t> rec(in, kEventRecordSize);
    // Must come before the pointer is overwritten, or a text the value still owns would be lost.
    value.clear();
    std::memcpy(value.payload, in + kRecPayload, 8);
    const int32_t kind = le::get<int32_t>(rec, kRecKind);
    // Addresses of the recording run mean nothing now: only plain kinds survive.
    value.kind = valueKindHasPointer(kind) ? kValuePlain : kind;
    value.pointer = nullptr;
    std::memcpy(name, in + kRecName, kEventNameSize);
    // The record may hold 32 bytes without a terminator, so the last one is forced to zero. The
    // recorded count is not read: the object keeps its own holders.
    name[kEventNameSize - 1] = '\0';
    listFlag = le::get<uint16_t>(rec, kRecList);
    source = nullptr;
    time = le::get<float>(rec, kRecTime);
}

// The default event constructor runs first and supplies the creation time and the initial
// reference.
Ov_Fact::Ov_Fact(const char* text, int validity_, Root* source_) : validity(validity_)
{
    source = source_;
    parse(text);
}

Ov_Fact::Ov_Fact(const char* text, int kind, const void* data, int validity_, Root* source_) : validity(validity_)
{
    source = source_;
    parse(text);
    // The given value wins over an argument of the text (whose text copy goes).
    value.clear();
    value.set(kind, data);
}

// Reuses the object in place: the reference count and the source stay. The other fact's value is
// copied before the text is parsed, so an argument in the text has the last word.
void Ov_Fact::reinit(const char* text, const Ov_Fact* other, int validity_)
{
    value.clear();
    std::memset(value.payload, 0, sizeof value.payload);
    name[0] = '\0';
    listFlag = 0;
    if (other)
        value.copyFrom(other->value);
    parse(text);
    validity = validity_;
    time = static_cast<float>(runContext().simTime);
}

EventNames::EventNames(Ov_Event& event)
{
    char** split = event.getNames(count);
    if (count > kEventNameSize)
        count = kEventNameSize;
    for (int n = 0; n < count; ++n) {
        // strncpy writes no terminator when the source fills the limit, hence the explicit zero
        // after it.
        std::strncpy(names[n], split[n], kEventNameSize - 1);
        names[n][kEventNameSize - 1] = '\0';
    }
}
