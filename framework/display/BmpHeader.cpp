/*
 * Reads a bitmap's pixel size from its first bytes, after checking length, signature and header
 * size; bmpFileSize does the same for a file by loading its head.
 */
#include "display/BmpHeader.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/LeField.h"

int bmpHeaderSize(ImageSize* size, std::span<const std::uint8_t> bytes)
{
    constexpr std::size_t kCoreEnd = 22, kInfoEnd = 26;
    if (!size || bytes.size() < kCoreEnd || bytes[0] != 'B' || bytes[1] != 'M')
        return 0;
    const std::uint32_t headerSize = le::get<std::uint32_t>(bytes, 14);
    if (headerSize == 12) {
        size->width = le::get<std::uint16_t>(bytes, 18);
        size->height = le::get<std::uint16_t>(bytes, 20);
        return 1;
    }
    if (headerSize < 40 || bytes.size() < kInfoEnd)
        return 0;
    const auto width = le::get<std::int32_t>(bytes, 18);
    const auto height = le::get<std::int32_t>(bytes, 22);
    // INT32_MIN is refused because its negation below would overflow; a height of -64 comes out as
    // 64.
    if (width < 0 || height == INT32_MIN)
        return 0;
    size->width = width;
    size->height = height < 0 ? -height : height;
    return 1;
}

int bmpFileSize(ImageSize* size, const char* path)
{
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f)
        return 0;
    // 32 bytes cover the 26 needed; a shorter file is judged by the n bytes read.
    std::uint8_t head[32];
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return bmpHeaderSize(size, std::span<const std::uint8_t>(head, n));
}
