#pragma once
// In-memory files, fixture paths, test folders, the log file and the database of the
// fixture files, shared by the network definitions tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>

#include "dbmodel/Database.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/IdCounter.h"
#include "network/NetworkSection.h"
#include "network/testing/NetworkDefinitions.h"

namespace nettest {

// Everything a writer prints, as one string.
template <class Writer>
std::string writeToString(Writer&& writer)
{
    FILE* file = tmpfile();
    writer(file);
    fflush(file);
    std::string text;
    rewind(file);
    for (int ch = fgetc(file); ch != EOF; ch = fgetc(file))
        text.push_back(static_cast<char>(ch));
    fclose(file);
    return text;
}

// A stream over a copy of the bytes, as a fuzz harness drives a reader.
class MemoryFile {
public:
    explicit MemoryFile(std::string bytes) : bytes_(std::move(bytes))
    {
        // fmemopen refuses a zero-sized buffer; an empty input is one byte that is never read.
        file_ = fmemopen(bytes_.empty() ? nullptr : bytes_.data(), bytes_.empty() ? 1 : bytes_.size(), "r");
    }
    ~MemoryFile()
    {
        if (file_)
            fclose(file_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    FILE* get() const { return file_; }

private:
    std::string bytes_;
    FILE* file_ = nullptr;
};

inline std::string fixturePath(const std::string& name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

inline std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A folder of its own for the running test, removed at the end.
class TempDir {
public:
    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                (std::string("network_") + info->name() + "_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Installs an id counter for the test and restores the former one.
class IdCounter {
public:
    explicit IdCounter(int start = 100) : value_(start) { previous_ = idSetCounter(&value_); }
    explicit IdCounter(Database& db) { previous_ = idSetCounter(&db.idCounter); }
    ~IdCounter() { idSetCounter(previous_); }

private:
    int value_ = 0;
    int* previous_;
};

// The runtime log file, open for the test; text() is what was written to it.
class LogCapture {
public:
    LogCapture() : file_(tmpfile()) { previous_ = setSimOutLog(file_); }
    ~LogCapture()
    {
        setSimOutLog(previous_);
        fclose(file_);
    }
    std::string text()
    {
        fflush(file_);
        std::string out;
        rewind(file_);
        for (int ch = fgetc(file_); ch != EOF; ch = fgetc(file_))
            out.push_back(static_cast<char>(ch));
        return out;
    }

private:
    FILE* file_;
    FILE* previous_;
};

// Reads one record from a fixture that starts with its version and ends with "END".
template <class Record>
void readFixture(const std::string& file, Record& record, int* version = nullptr)
{
    FILE* in = fopen(fixturePath(file).c_str(), "r");
    ASSERT_NE(in, nullptr) << file;
    int v = 0;
    ASSERT_EQ(fscanf(in, "%d\n", &v), 1) << file;
    if (version)
        *version = v;
    if constexpr (std::is_same_v<decltype(record.read(in, v)), int>)
        EXPECT_EQ(record.read(in, v), 1) << file;
    else
        record.read(in, v);
    char end[8] = {};
    EXPECT_EQ(fscanf(in, "%7s", end), 1) << file;
    EXPECT_STREQ(end, "END") << file << ": the reader stopped out of step";
    fclose(in);
}

inline Networks& networksOf(Database& db)
{
    Networks* nets = databaseNetworks(&db);
    EXPECT_NE(nets, nullptr);
    return *nets;
}

}  // namespace nettest
