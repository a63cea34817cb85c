#pragma once
// Small helpers of the core tests: a temporary folder per test, whole-file reads.

#include <string>

#include "os/tests/TestFiles.h"

namespace coretest {

using orvtest::readFile;
using orvtest::TempDir;
using orvtest::writeFile;

inline std::string fixture(const std::string& name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

}  // namespace coretest
