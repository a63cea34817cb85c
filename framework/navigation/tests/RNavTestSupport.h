#pragma once
// Files, streams and small databases for the radio-navigation tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "navigation/RNavDb.h"

namespace rnavtest {

inline std::string fixturePath(const std::string& name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

inline std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void spit(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string withCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The bytes as a stream of the kind a fuzzing harness hands over; the caller closes it.
inline FILE* memoryStream(const std::string& bytes)
{
    if (bytes.empty())
        return std::tmpfile();  // fmemopen refuses an empty buffer
    return fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
}

template <class Writer>
std::string writeToString(Writer&& writer)
{
    FILE* file = std::tmpfile();
    writer(file);
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text.push_back(static_cast<char>(c));
    std::fclose(file);
    return text;
}

// A folder of the running test, removed at the end.
class TempDir {
public:
    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() /
                (std::string("navigation_") + info->name() + "_" + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The .rnav text the database writes.
inline std::string rnavText(RNavDb& db, int takeOver = 0)
{
    TempDir dir;
    const std::string path = dir.file("out.rnav");
    EXPECT_EQ(db.writeFile(path.c_str(), takeOver), 1);
    return slurp(path);
}

// Reads bytes through the in-memory entry point.
inline int readBytes(RNavDb& db, const std::string& bytes, const char* name = "bytes.rnav")
{
    FILE* in = memoryStream(bytes);
    const int result = db.readStream(in, name);
    std::fclose(in);
    return result;
}

}  // namespace rnavtest
