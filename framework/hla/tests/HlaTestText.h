#pragma once
// The HLA tests' texts: what a writer prints (the database tests' writeToString), and a
// reader run over an exact-size heap copy of a text, so that a read past its end is caught.
#include <cstdio>
#include <string>
#include <vector>

#include "dbmodel/tests/TestRecords.h"

namespace hlatest {

using dbtest::writeToString;

template <class Reader>
auto readFrom(const std::string& text, Reader&& read)
{
    // fmemopen wants a byte; a blank reads as nothing
    std::vector<char> bytes = text.empty() ? std::vector<char>{' '} : std::vector<char>(text.begin(), text.end());
    FILE* file = fmemopen(bytes.data(), bytes.size(), "r");
    auto result = read(file);
    std::fclose(file);
    return result;
}

}  // namespace hlatest
