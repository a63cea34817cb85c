#pragma once
// An entity record that reads and writes only its record-base part, installed as the
// scenarios' entity maker for the length of a test.
#include "TestRecords.h"
#include "dbmodel/ScnRep.h"

namespace dbtest {

class TestEntity : public TestBase {
public:
    explicit TestEntity(int kind) : TestBase(kind, nullptr) {}
    Base* clone() override
    {
        auto* copy = new TestEntity(kind);
        copyBaseTo(copy);
        return copy;
    }
};

inline Base* makeTestEntity(int kind, ScnRep* scenario, int, int)
{
    auto* entity = new TestEntity(kind);
    entity->setScenario(scenario);
    return entity;
}

class EntityMakerScope {
public:
    EntityMakerScope() : before_(scnSetEntityMaker(makeTestEntity)) {}
    ~EntityMakerScope() { scnSetEntityMaker(before_); }
    EntityMakerScope(const EntityMakerScope&) = delete;
    EntityMakerScope& operator=(const EntityMakerScope&) = delete;

private:
    EntityMaker before_;
};

}  // namespace dbtest
