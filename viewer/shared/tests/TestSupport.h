#pragma once
// Small helpers of the viewer database tests: a temporary folder per test, whole-file reads.

#include <string>

#include "os/tests/TestFiles.h"

namespace sharedtest {

using orvtest::readFile;
using orvtest::TempDir;
using orvtest::writeFile;

inline std::string fixture(const std::string& name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

}  // namespace sharedtest
