#pragma once
// Checks a recording's user file that should hold a single time-line line.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file head, one record header and one 88-byte line of user kind 100; call it under
// ASSERT_NO_FATAL_FAILURE before reading the line at offset 40.
inline void expectOneTimelineRecord(const std::vector<unsigned char>& b)
{
    ASSERT_EQ(b.size(), 4u + 4u + 32u + 88u);
    std::int32_t count, kind, size;
    std::memcpy(&count, b.data() + 4, 4);
    std::memcpy(&kind, b.data() + 12, 4);
    std::memcpy(&size, b.data() + 16, 4);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(kind, 100);
    EXPECT_EQ(size, 88);
}
