#pragma once
// Engine lists for tests without the decision engines: every selection that names a
// logic (1) or knowledge base (28) gets a bare engine of that name, owned by the list
// and kept out of its walks, so that the entity keeps the selection's behaviour.
#include "dbmodel/InertObj.h"
#include "foundation/Array.h"
#include "simobjects/EngineList.h"

// A logic (1) or knowledge base (28) as an entity's list makes it for a selection.
struct MadeEngine : EngineScope {
    MadeEngine(int kind, const char* name) : EngineScope(kind == 1 ? 41 : 42, kind), def(kind, name)
    {
        (kind == 1 ? logic : knowledge) = this;
    }
    void notify(int, Ov_Value*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override { return &def; }
    void relink() override {}
    void dispatchEvent(Ov_Event*, int, Ov_Base*) override {}
    void dispatchFact(Ov_Fact*, int, Ov_Base*) override {}
    int takeGuiUserData() override { return 1; }
    InertObj def;
};

// The plain list, which makes the engine a selection names, so that every selection
// with a definition keeps its behaviour.
struct MakingEngineList : PlainEngineList {
    explicit MakingEngineList(int kind_) : kind(kind_) {}
    ~MakingEngineList() override { made.clear(1); }
    EngineScope* attachNamed(const char* name, Ov_Scenario*, Ov_Entity*) override
    {
        auto* e = new MadeEngine(kind, name);
        made.add(e);
        return e;
    }
    int kind;
    DArray<MadeEngine> made;
};

// Installs the lists; installEngineLists(nullptr) takes them away again.
inline void installMadeEngines()
{
    installEngineLists([](int kind) -> EngineList* { return new MakingEngineList(kind); });
}
