/*
 * Turns message fields into packed little-endian bytes and back, addressing each by its offset.
 * Both directions check the offset against the span they hold: a read that doesn't fit gives 0 or
 * an empty text, a write that doesn't fit is dropped. The character writer also keeps its size and
 * the length field in step with the body written last.
 */
#include "shared/LanMessages.h"

#include <algorithm>
#include <cstring>

#include "foundation/LeField.h"

std::uint16_t LanMsgHeader::u16(std::size_t offset) const
{
    // The whole field must fit: with 9 bytes received, a field at offset 8 would end at 10 and
    // reads as 0.
    if (offset + 2 > bytes_.size())
        return 0;
    return le::get<std::uint16_t>(bytes_, offset);
}

float LanMsgHeader::f32(std::size_t offset) const
{
    if (offset + 4 > bytes_.size())
        return 0.0f;
    return le::get<float>(bytes_, offset);
}

std::string_view LanMsgHeader::text(std::size_t offset, std::size_t width) const
{
    if (offset >= bytes_.size())
        return {};
    // With 20 bytes received, a 30-byte field at 16 is searched for its NUL over 4 bytes.
    const std::size_t available = std::min(width, bytes_.size() - offset);
    const char* start = reinterpret_cast<const char*>(bytes_.data() + offset);
    const void* nul = std::memchr(start, 0, available);
    // The view points into the received bytes, so it is valid no longer than their buffer.
    return {start, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - start) : available};
}

LanText LanMsgHeader::terminated(std::string_view text)
{
    LanText out{};
    // The array starts zeroed and takes at most 30 of its 31 characters, which leaves the last one
    // NUL.
    const std::size_t n = std::min(text.size(), out.size() - 1);
    std::memcpy(out.data(), text.data(), n);
    return out;
}

std::size_t lanMinimumSize(std::uint16_t kind)
{
    switch (kind) {
    case kLanEntityKind: return LanEntityMsg::kSize;
    case kLanStateKind: return LanStateMsg::kSize;
    case kLanMotionKind: return LanMotionMsg::kSize;
    case kLanCharacterKind: return LanCharacterMsg::kHeadSize;
    case kLanCommandKind: return LanCommandMsg::kSize;
    default: return 0;
    }
}

LanMsgWriter::LanMsgWriter(std::span<std::uint8_t> bytes, std::uint16_t kind, std::size_t size)
    : bytes_(bytes.first(std::min(size, bytes.size())))
{
    // Zeroing comes before the kind and length, which it would otherwise wipe; fields left unset
    // go out as 0.
    std::fill(bytes_.begin(), bytes_.end(), std::uint8_t{0});
    setKind(kind);
    setLength(static_cast<std::int16_t>(size));
}

void LanMsgWriter::putU16(std::size_t offset, std::uint16_t value)
{
    if (offset + 2 > bytes_.size())
        return;
    le::put<std::uint16_t>(bytes_, offset, value);
}

void LanMsgWriter::putF32(std::size_t offset, float value)
{
    if (offset + 4 > bytes_.size())
        return;
    le::put<float>(bytes_, offset, value);
}

void LanMsgWriter::putText(std::size_t offset, std::size_t width, std::string_view text)
{
    if (offset + width > bytes_.size() || width == 0)
        return;
    const std::size_t n = std::min(text.size(), width - 1);
    std::memcpy(bytes_.data() + offset, text.data(), n);
    // Clears what a longer earlier text left in the field.
    std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(offset + n),
              bytes_.begin() + static_cast<std::ptrdiff_t>(offset + width), std::uint8_t{0});
}

std::string_view LanCharacterMsg::body() const
{
    // The length field bounds the text too: bytes past it are not the sender's.
    const std::int16_t declared = length();
    // Also catches negative lengths, which the size_t conversion below would turn into huge
    // widths.
    if (declared <= static_cast<std::int16_t>(kBodyOffset))
        return {};
    // A declared length of 20 allows 4 characters, even if more bytes came.
    return text(kBodyOffset, static_cast<std::size_t>(declared) - kBodyOffset);
}

void LanCharacterMsgWriter::setText(std::string_view text)
{
    const std::size_t width = LanCharacterMsg::kMaxSize - LanCharacterMsg::kBodyOffset;
    putText(LanCharacterMsg::kBodyOffset, width, text);
    // "wave" gives 16 + 4 + 1 = 21; a text of 100 characters is cut to 59 and gives 76.
    size_ = LanCharacterMsg::kBodyOffset + std::min(text.size(), width - 1) + 1;
    setLength(static_cast<std::int16_t>(size_));
}

void LanCharacterMsgWriter::setVector(float a, float b, float c)
{
    putF32(LanCharacterMsg::kBodyOffset, a);
    putF32(LanCharacterMsg::kBodyOffset + 4, b);
    putF32(LanCharacterMsg::kBodyOffset + 8, c);
    // Sets 28 bytes; what a longer earlier text left beyond them stays in the buffer but is not
    // counted.
    size_ = LanCharacterMsg::kVectorSize;
    setLength(static_cast<std::int16_t>(size_));
}

void LanCharacterMsgWriter::setSecondEntity(std::int16_t v)
{
    putU16(LanCharacterMsg::kBodyOffset, static_cast<std::uint16_t>(v));
    size_ = LanCharacterMsg::kBodyOffset + 2;
    setLength(static_cast<std::int16_t>(size_));
}
