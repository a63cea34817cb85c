#pragma once
// A minimal logic for the link pass of points and arrows: its nodes in one
// list, looked up by kind, name and description, and by kind and id.
#include <cstring>

#include "TestRecords.h"
#include "dbmodel/NodeLookup.h"
#include "dbmodel/SynchroInputs.h"

namespace dbtest {

class FakeLogic : public TestObj, public NodeLookup {
public:
    FakeLogic() : TestObj(1, "Logic") {}
    BaseObj* findNode(int wantedKind, const char* wantedName, const char* wantedDescription) override
    {
        for (int i = 0; i < nodes.count; ++i) {
            BaseObj* node = nodes.items[i];
            if (node->kind == wantedKind && strcmp(node->name, wantedName) == 0 &&
                node->sameDescription(wantedDescription))
                return node;
        }
        return nullptr;
    }
    BaseObj* findByKindId(int wantedKind, int wanted) override
    {
        for (int i = 0; i < nodes.count; ++i)
            if (BaseObj* found = nodes.items[i]->findByKindId(wantedKind, wanted))
                return found;
        return nullptr;
    }
    // Puts the node into the logic, the way a logic's reader does.
    void adopt(BaseObj* node)
    {
        nodes.add(node);
        node->setLogic(this);
    }
    KArray<BaseObj> nodes;
};

class FakeSynchro : public TestNode, public SynchroInputs {
public:
    explicit FakeSynchro(const char* name = "Syn") : TestNode(10, 0, 0, name) {}
    void addInput(BaseObj* record) override { inputs.add(record, 1); }
    void removeInput(BaseObj* record) override { inputs.remove(record, 0); }
    KArray<BaseObj> inputs;
};

// Reads one record of the kind from a fixture that starts with its version
// and ends with "END".
template <class Record>
void readFixture(const char* file, Record& record)
{
    FILE* in = fopen(fixturePath(file).c_str(), "r");
    ASSERT_NE(in, nullptr) << file;
    int version = 0;
    ASSERT_EQ(fscanf(in, "%d\n", &version), 1) << file;
    record.read(in, version);
    EXPECT_EQ(readRecordWord(in), "END") << file << ": the reader stopped out of step";
    fclose(in);
}

inline std::string readWhole(const char* file)
{
    FILE* in = fopen(fixturePath(file).c_str(), "rb");
    std::string text;
    if (!in)
        return text;
    for (int ch = fgetc(in); ch != EOF; ch = fgetc(in))
        text.push_back(static_cast<char>(ch));
    fclose(in);
    return text;
}

}  // namespace dbtest
