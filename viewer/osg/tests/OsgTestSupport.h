#pragma once
// What the front-end tests share: an X server of their own (24-bit, with GLX) so that
// windows of parallel tests never overlap, a viewer database with a chosen window, and
// a temporary folder.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "desktop/tests/TestDisplay.h"
#include "os/tests/TestFiles.h"

namespace osgtest {

// 24-bit with GLX.
class OwnXServer : public xtest::PrivateXServer {
public:
    OwnXServer(int width, int height) : PrivateXServer(width, height, {"+extension", "GLX"}) {}
};

using orvtest::TempDir;

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The demo viewer database with its window at (0, 0) of the given size, written to path.
inline void writeDatabase(const std::string& path, int width, int height)
{
    std::string text = readFile(LU_DEMO_DB);
    const std::string window = "0\t0\t1280\t1024\n";
    const size_t at = text.find(window);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, window.size(), "0\t0\t" + std::to_string(width) + "\t" + std::to_string(height) + "\n");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace osgtest
