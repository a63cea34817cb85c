#pragma once
// In-memory files, fixture paths, test folders and the logic of the fixture files,
// shared by the logic definitions tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/PointRep.h"
#include "foundation/IdCounter.h"
#include "logicdefs/LogicSection.h"
#include "logicdefs/LogkRep.h"
#include "logicdefs/TriggerCopy.h"

namespace lgtest {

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

// A stream over a copy of the bytes, as a fuzz harness drives a reader; the caller
// closes it. The buffer lives as long as the stream.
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
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Where two texts first differ: the line number and both lines, or "" when equal.
inline std::string firstDifference(const std::string& a, const std::string& b)
{
    if (a == b)
        return "";
    std::istringstream left(a);
    std::istringstream right(b);
    std::string l;
    std::string r;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight)
            return "the texts differ in their last line end";
        if (!moreLeft || !moreRight || l != r)
            return "line " + std::to_string(line) + ": <" + (moreLeft ? l : "(end)") + "> against <" +
                   (moreRight ? r : "(end)") + ">";
    }
}

#define EXPECT_SAME_TEXT(a, b) EXPECT_EQ(::lgtest::firstDifference((a), (b)), "")

inline std::string withCrLf(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        if (ch == '\n')
            out.push_back('\r');
        out.push_back(ch);
    }
    return out;
}

// A folder of its own for the running test, removed at the end.
class TempDir {
public:
    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() /
                (std::string("logicdefs_") + info->name() + "_" + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string str() const { return path_.string(); }
    std::filesystem::path path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Installs an id counter for the test and restores the former one.
class IdCounter {
public:
    explicit IdCounter(int start = 100) : value_(start) { previous_ = idSetCounter(&value_); }
    ~IdCounter() { idSetCounter(previous_); }

private:
    int value_;
    int* previous_;
};

// Loads <name>.rt of the folder into a database of its own and saves it there as
// "again.rt": the text of that save ("" when either step fails).
inline std::string savedAgain(const TempDir& dir, const char* name)
{
    Database again;
    IdCounter ids;
    idSetCounter(&again.idCounter);
    const int loaded = again.loadRt(dir.str().c_str(), name);
    EXPECT_EQ(loaded, 1) << name;
    const int saved = loaded == 1 ? again.saveRt(dir.str().c_str(), "again") : 0;
    EXPECT_EQ(saved, 1) << name;
    return saved == 1 ? readAll(dir.path() / "again.rt") : std::string();
}

// Reads a logic written in a fixture that starts with its version and ends with "END".
inline void readLogicFixture(const std::string& file, LogkRep& logic, int* version = nullptr)
{
    FILE* in = fopen(fixturePath(file).c_str(), "r");
    ASSERT_NE(in, nullptr) << file;
    int v = 0;
    ASSERT_EQ(fscanf(in, "%d\n", &v), 1) << file;
    if (version)
        *version = v;
    logic.read(in, v);
    EXPECT_EQ(logic.readDamaged(), 0) << file;
    char end[8] = {};
    EXPECT_EQ(fscanf(in, "%7s", end), 1) << file;
    EXPECT_STREQ(end, "END") << file << ": the reader stopped out of step";
    fclose(in);
}

// Reads one record of a logic's node kind from a fixture that starts with its version
// and ends with "END".
template <class Record>
void readRecordFixture(const std::string& file, Record& record)
{
    FILE* in = fopen(fixturePath(file).c_str(), "r");
    ASSERT_NE(in, nullptr) << file;
    int v = 0;
    ASSERT_EQ(fscanf(in, "%d\n", &v), 1) << file;
    record.read(in, v);
    EXPECT_EQ(record.readDamaged(), 0) << file;
    char end[8] = {};
    EXPECT_EQ(fscanf(in, "%7s", end), 1) << file;
    EXPECT_STREQ(end, "END") << file << ": the reader stopped out of step";
    fclose(in);
}

// The names of the records, in list order.
inline std::vector<std::string> names(const KArray<BaseObj>& records)
{
    std::vector<std::string> out;
    for (int i = 0; i < records.count; ++i)
        out.push_back(records.items[i]->name);
    return out;
}

// Reads a written logic into `back`, which must read whole and write the same text, then
// links it as a load does.
inline void readWrittenAndLink(const std::string& written, LogkRep& back)
{
    MemoryFile in(written);
    back.read(in.get(), kDbFormatVersion);
    ASSERT_EQ(back.readDamaged(), 0);
    EXPECT_SAME_TEXT(writeToString([&](FILE* f) { back.write(f); }), written);
    back.relink();
}

}  // namespace lgtest
