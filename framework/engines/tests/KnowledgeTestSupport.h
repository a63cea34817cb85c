/*
 * Builds a small knowledge base for the tests from a definition and from tables that have to agree
 * with it. KnowledgeWorld resets the global run context, installs the class table and factory
 * there and fills the definition. Its attach() then lets the list choose the class, call the
 * factory and build points and contexts from the tables. The ids 501 to 504, 601 and 602 stand
 * both in the tables and in the constructor, so a change in one place needs the same change in the
 * other. Hooks write to the shared journal, which a new world empties.
 */
#pragma once
// A knowledge base "Rules" of two contexts, "Scan" and "Track", each entered through an
// entry point and left through an exit point, made by a test class table and factory.
#include <memory>
#include <string>
#include <vector>

#include "LogicTestSupport.h"
#include "engines/Ov_KnowledgeList.h"
#include "logicdefs/CntxtRep.h"
#include "logicdefs/KnowList.h"
#include "logicdefs/KnowRep.h"
#include "simobjects/ClassTable.h"

// A context that notes its hooks and answers its cycle from a script.
struct TestContext : Ov_Context {
    explicit TestContext(int id) : Ov_Context(id) {}
    void notify(int code, Ov_Value*) override { note(std::string(defName()) + ":" + std::to_string(code)); }
    int userCycle() override
    {
        note(std::string(defName()) + ":cycle");
        return nextAnswer(answers, 0);
    }
    void onReaction(int code) override { note(std::string(defName()) + ":reaction " + std::to_string(code)); }
    void onScheduleAll(int code, int delay) override
    {
        note(std::string(defName()) + ":scheduleAll " + std::to_string(code) + " " + std::to_string(delay));
    }
    // Answers for the coming cycles, taken from the front; once they are used up the context
    // answers 0.
    std::deque<int> answers;
};

// The last column ties a point to its context by id, such as 501 and 502 to context 601. The row
// of zeros ends the table.
inline const PointEntry kRulePoints[] = {
    {1, kTypeEntryPoint, 501, "Scan", "", kTypeContext, 601},
    {1, kTypeExitPoint, 502, "Scan", "", kTypeContext, 601},
    {1, kTypeEntryPoint, 503, "Track", "", kTypeContext, 602},
    {1, kTypeExitPoint, 504, "Track", "", kTypeContext, 602},
    {0, 0, 0, "", "", 0, 0},
};

// "Ghost" has no definition and is not built.
inline const NodeTableEntry kRuleContexts[] = {
    {1, 601, "Scan", ""},
    {1, 603, "Ghost", ""},
    {1, 602, "Track", ""},
    {0, 0, "", ""},
};

// Supplies the tables and makes test objects in place of the real ones, which is why the tests may
// cast points to TestPoint and contexts to TestContext.
struct TestKnowledge : Ov_Knowledge {
    explicit TestKnowledge(int id) : Ov_Knowledge(id) {}
    void notify(int code, Ov_Value*) override { note("rules:" + std::to_string(code)); }
    int userCycle() override
    {
        ++userCycles;
        return userResult;
    }
    const PointEntry* pointTable() override { return kRulePoints; }
    const NodeTableEntry* contextTable() override { return kRuleContexts; }
    Ov_Point* newPoint(int type, int id, int kind, int definitionId) override
    {
        return new TestPoint(type, id, kind, definitionId);
    }
    Ov_Context* newContext(int id) override { return new TestContext(id); }
    int userCycles = 0;
    // What the user's cycle hook answers; a test can set it to steer the result of the step.
    int userResult = 0;
};

// Two classes of the name: the last one's code is taken.
inline const ClassEntry kKnowledgeClasses[] = {
    {1, 7, "Rules"},
    {1, 9, "Rules"},
    {1, 11, "Other"},
    {0, 0, ""},
};

// Class ids the factory was asked for, in order. The list lives as long as the program, so
// KnowledgeWorld clears it for each test.
inline std::vector<int>& madeClassIds()
{
    static std::vector<int> ids;
    return ids;
}

// Notes the id before deciding, so refused requests are recorded too. A negative id, used for a
// name without class record, yields null.
inline Ov_Knowledge* newTestKnowledge(int classId)
{
    madeClassIds().push_back(classId);
    return classId < 0 ? nullptr : new TestKnowledge(classId);
}

struct KnowledgeWorld {
    KnowledgeWorld()
    {
        resetRunContext();
        journal().clear();
        madeClassIds().clear();
        runContext().knowledgeClasses = kKnowledgeClasses;
        runContext().newKnowledge = newTestKnowledge;
        def = new KnowRep("Rules");
        addContext("Scan", 601, 501, 502);
        addContext("Track", 602, 503, 504);
        definitions.add(def);
        def->id = 700;
    }
    // Takes the class table and the factory out of the global run context again, so they do not
    // reach the next test.
    ~KnowledgeWorld() { resetRunContext(); }

    CntxtRep* addContext(const char* name, int id, int entryId, int exitId)
    {
        auto* c = static_cast<CntxtRep*>(def->newItem(kTypeContext, 0, 0, name));
        c->id = id;
        // Makes the context run on every tick; a fresh definition has a rate of 15, and tests that
        // count ticks would no longer fit.
        c->rate.rate = 1.0f;
        auto* entry = new PointRep(0, 0, kTypeEntryPoint, c);
        entry->id = entryId;
        c->attachPoint(entry);
        entry->owner = c;
        auto* exit = new PointRep(0, 0, kTypeExitPoint, c);
        exit->id = exitId;
        c->attachPoint(exit);
        exit->owner = c;
        return c;
    }
    CntxtRep* context(const char* name) { return static_cast<CntxtRep*>(def->findByName(kTypeContext, name)); }

    TestKnowledge* attach(const char* name = "Rules")
    {
        // The cast holds because the installed factory makes nothing but TestKnowledge; a refused
        // attach stays null through it.
        return static_cast<TestKnowledge*>(list.attach(name, &definitions, nullptr, nullptr));
    }
    // One engine step in the next tick.
    int tick(TestKnowledge* k, int cycleNumber)
    {
        // The tick moves on first, since entries that joined a list in the current tick are held
        // back until the next one.
        ++runContext().tickCount;
        return k->runCycle(cycleNumber);
    }

    KnowList definitions;
    KnowRep* def = nullptr;  // owned by the list
    // Declared after the definitions and so destroyed before them: the knowledge bases point into
    // these definitions and must go first.
    Ov_KnowledgeList list;
};
