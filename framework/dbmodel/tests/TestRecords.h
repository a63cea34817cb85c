#pragma once
// Concrete records over the abstract bases, and in-memory file helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "dbmodel/Database.h"
#include "dbmodel/OperObj.h"
#include "dbmodel/RecordWord.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/StateObj.h"
#include "foundation/IdCounter.h"
#include "foundation/StringCopy.h"

namespace dbtest {

class TestBase : public Base {
public:
    explicit TestBase(int kind = 14, const char* name = nullptr) : Base(kind, name) {}
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override
    {
        auto* copy = new TestBase(kind, name);
        copyBaseTo(copy);
        return copy;
    }
    void getAnchor(int, Point2i*) override {}
    int spareQueryC() override { return 0; }
};

class TestObj : public BaseObj {
public:
    explicit TestObj(int kind = 1, const char* name = nullptr) : BaseObj(kind, name) {}
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override
    {
        auto* copy = new TestObj(kind, name);
        copyTo(copy);
        return copy;
    }
    void getAnchor(int, Point2i*) override {}
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
};

class TestNode : public SimpleObj {
public:
    TestNode(int kind = 5, int x = 0, int y = 0, const char* name = nullptr) : SimpleObj(kind, x, y, name) {}
    void moveTo(int, int) override {}
    Base* clone() override
    {
        auto* copy = new TestNode(kind, x, y, name);
        copyTo(copy);
        return copy;
    }
    void spareActionC() override {}
    void spareActionD() override {}
    int spareQueryG() override { return 0; }
};

class TestState : public StateObj {
public:
    TestState(int kind = 70, int x = 0, int y = 0, const char* name = nullptr) : StateObj(kind, x, y, name) {}
    void moveTo(int, int) override {}
    Base* clone() override
    {
        auto* copy = new TestState(kind, x, y, name);
        copyTo(copy);
        return copy;
    }
    void spareActionC() override {}
    void spareActionD() override {}
    int spareQueryG() override { return 0; }
};

class TestOper : public OperObj {
public:
    TestOper(int kind = 9, int x = 0, int y = 0, const char* name = nullptr) : OperObj(kind, x, y, name) {}
    void moveTo(int, int) override {}
    Base* clone() override
    {
        auto* copy = new TestOper(kind, x, y, name);
        copyTo(copy);
        return copy;
    }
    void spareActionC() override {}
    void spareActionD() override {}
    void spareOperA() override {}
    void spareOperB() override {}
};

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

// A stream positioned at the start of the text; the caller closes it.
// A new scenario of that name added to the database, which owns it.
inline ScnRep* addNamed(Database& db, const char* scnName)
{
    auto* scenario = new ScnRep(&db);
    scenario->setName(scnName);
    db.addScenario(scenario);
    return scenario;
}

inline FILE* streamOf(const std::string& text)
{
    FILE* file = tmpfile();
    fwrite(text.data(), 1, text.size(), file);
    rewind(file);
    return file;
}

inline std::string fixturePath(const char* name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

// A folder of its own for the running test, removed at the end.
class TempDir {
public:
    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() /
                (std::string("dbmodel_") + info->name() + "_" + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Installs an id counter for the test and restores the former one.
class IdCounter {
public:
    explicit IdCounter(int start = 100) : value_(start) { previous_ = idSetCounter(&value_); }
    ~IdCounter() { idSetCounter(previous_); }
    int value() const { return value_; }

private:
    int value_;
    int* previous_;
};

// One row of a legacy-layout table: a hand-made fixture file and what reading it at the
// file's version must give.
struct LegacyFixture {
    const char* file;
    std::function<void(FILE*, int)> readAndCheck;
};

// Reads a fresh record of type T at the version and hands it to the check.
template <class T>
std::function<void(FILE*, int)> reads(std::function<void(T&)> check)
{
    return [check](FILE* in, int version) {
        T record;
        record.read(in, version);
        check(record);
    };
}

}  // namespace dbtest
