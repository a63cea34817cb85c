#pragma once
// Table rows for the string helpers: a named call and what it must answer.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct TextRow {
    std::string name;
    std::function<const char*()> run;
    const char* expected;  // null: the call must answer null
};

struct IntRow {
    std::string name;
    std::function<int()> run;
    int expected;
};

// Rows whose call answers whether the result is the argument itself.
struct SameRow {
    std::string name;
    std::function<bool()> answersArgument;
};

inline void checkRows(const std::vector<TextRow>& rows)
{
    for (const TextRow& r : rows) {
        const char* got = r.run();
        if (!r.expected) {
            EXPECT_EQ(got, nullptr) << r.name << " gave \"" << (got ? got : "") << "\"";
        } else if (!got) {
            ADD_FAILURE() << r.name << " gave null, expected \"" << r.expected << "\"";
        } else {
            EXPECT_STREQ(got, r.expected) << r.name;
        }
    }
}

inline void checkRows(const std::vector<IntRow>& rows)
{
    for (const IntRow& r : rows)
        EXPECT_EQ(r.run(), r.expected) << r.name;
}

inline void checkRows(const std::vector<SameRow>& rows)
{
    for (const SameRow& r : rows)
        EXPECT_TRUE(r.answersArgument()) << r.name;
}
