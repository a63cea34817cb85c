// Bytes in memory read as a stream.
#include <gtest/gtest.h>

#include <string>

#include "os/MemoryStream.h"

TEST(MemoryStream, ReadsTheBytesAndEndsThere)
{
    struct Row {
        const char* label;
        // Carries its own length, so the NUL in the second row is data and all 3 bytes are
        // expected back.
        std::string bytes;
    } rows[] = {{"text", "12 ab\n"}, {"with a NUL", std::string("a\0b", 3)}, {"empty", ""}};
    for (const Row& row : rows) {
        FILE* f = osOpenMemory(row.bytes.data(), row.bytes.size());
        ASSERT_NE(f, nullptr) << row.label;
        std::string back;
        // An int keeps EOF distinct from every byte value, which a char could not.
        for (int c; (c = std::fgetc(f)) != EOF;)
            back += static_cast<char>(c);
        EXPECT_EQ(back, row.bytes) << row.label;
        // fgetc also returns EOF on an error; feof shows that the end was reached.
        EXPECT_NE(std::feof(f), 0) << row.label;
        EXPECT_EQ(std::fputc('x', f), EOF) << row.label;  // read-only
        std::fclose(f);
    }
}
