#pragma once
// Generated code as a database would carry it for the node tests: node classes that run
// the framework's node protocol with scripted user code, a logic class whose tables and
// factories a test fills, and a class table with its logic factory.
#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "LogicTestSupport.h"
#include "engines/Ov_LogicList.h"
#include "logicdefs/StateRep.h"
#include "simobjects/ClassTable.h"

// A task whose user code answers from a script (0 once it ran out) and notes its runs.
struct UserTask : Ov_Task {
    UserTask(std::string name, int id) : Ov_Task(id), label(std::move(name)) {}
    void notify(int code, Ov_Value*) override { note(label + ":" + std::to_string(code)); }
    void trace(int mode) override
    {
        note(label + ":trace " + std::to_string(mode));
        Ov_Task::trace(mode);
    }
    int cycle() override
    {
        note(label + ":cycle");
        return nextAnswer(answers, 0);
    }
    std::string label;
    std::deque<int> answers;
};

struct UserState : Ov_State {
    UserState(std::string name, int id) : Ov_State(id), label(std::move(name)) {}
    void notify(int code, Ov_Value*) override { note(label + ":" + std::to_string(code)); }
    void trace(int mode) override { note(label + ":trace " + std::to_string(mode)); }
    int onEnter() override
    {
        note(label + ":onEnter");
        return 1;
    }
    int onExit(int code) override
    {
        note(label + ":onExit " + std::to_string(code));
        return 1;
    }
    std::string label;
};

struct UserAction : Ov_Action {
    UserAction(std::string name, int id) : Ov_Action(id), label(std::move(name)) {}
    void notify(int code, Ov_Value*) override { note(label + ":" + std::to_string(code)); }
    void trace(int mode) override
    {
        note(label + ":trace " + std::to_string(mode));
        Ov_Action::trace(mode);
    }
    int cycle() override
    {
        note(label + ":cycle");
        return nextAnswer(answers, 1);
    }
    std::string label;
    std::deque<int> answers;
};

// A delay whose tests answer from scripts (accepts 1 and condition 0 once they ran out).
struct UserDelay : Ov_Delay {
    UserDelay(std::string name, int id) : Ov_Delay(id), label(std::move(name)) {}
    void notify(int code, Ov_Value*) override { note(label + ":" + std::to_string(code)); }
    void trace(int mode) override
    {
        note(label + ":trace " + std::to_string(mode));
        Ov_Delay::trace(mode);
    }
    int accepts(Ov_Event*) override { return nextAnswer(acceptAnswers, 1); }
    int condition() override { return nextAnswer(conditionAnswers, 0); }
    std::string label;
    std::deque<int> acceptAnswers, conditionAnswers;
};

// A link whose condition answers from a script (0 once it ran out) and notes its hook.
struct UserLink : Ov_Link {
    UserLink(std::string name, int id) : Ov_Link(id), label(std::move(name)) {}
    void trace(int mode) override { note(label + ":trace " + std::to_string(mode)); }
    void onFire() override { note(label + ":onFire"); }
    int condition() override { return nextAnswer(conditionAnswers, 0); }
    std::string label;
    std::deque<int> conditionAnswers;
};

struct UserChoice : Ov_Choice {
    UserChoice(std::string name, int id) : Ov_Choice(id), label(std::move(name)) {}
    void trace(int mode) override { note(label + ":trace " + std::to_string(mode)); }
    int condition() override { return nextAnswer(conditionAnswers, 0); }
    std::string label;
    std::deque<int> conditionAnswers;
};

struct UserSplitter : Ov_Splitter {
    UserSplitter(std::string name, int id) : Ov_Splitter(id), label(std::move(name)) {}
    void trace(int mode) override { note(label + ":trace " + std::to_string(mode)); }
    std::string label;
};

// A watcher whose condition answers from a script (1 once it ran out), shows the run's
// number and notes its runs.
struct UserWatcher : Ov_Watcher {
    UserWatcher(std::string name, int id) : Ov_Watcher(id), label(std::move(name)) {}
    int condition() override
    {
        note(label + ":condition");
        setValue(++tested);
        return nextAnswer(conditionAnswers, 1);
    }
    std::string label;
    std::deque<int> conditionAnswers;
    int tested = 0;
};

// The group around a node under test: it notes each end and does nothing else.
struct NotedGroup : Ov_Group {
    explicit NotedGroup(int id, std::string name = "G") : Ov_Group(id), label(std::move(name)) {}
    int deactivate(int code) override
    {
        note(label + ":end " + std::to_string(code));
        return code;
    }
    std::string label;
};

// A group that notes its codes and traces; its instances are copies labelled "#n".
struct UserGroup : Ov_Group {
    UserGroup(std::string name, int id) : Ov_Group(id), label(std::move(name)) {}
    void notify(int code, Ov_Value*) override { note(label + ":" + std::to_string(code)); }
    void trace(int mode) override
    {
        note(label + ":trace " + std::to_string(mode));
        Ov_Group::trace(mode);
    }
    Ov_Group* newInstance(Ov_Event*, Ov_Base*) override
    {
        auto* copy = new UserGroup(label + "#" + std::to_string(instances.count + 1), 0);
        copyInstance(copy);
        return copy;
    }
    std::string label;
};

// A synchro whose condition answers from a script (0 once it ran out) and notes its hooks.
struct UserSynchro : Ov_Synchro {
    UserSynchro(std::string name, int id) : Ov_Synchro(id), label(std::move(name)) {}
    void notify(int code, Ov_Value*) override { note(label + ":" + std::to_string(code)); }
    void trace(int mode) override { note(label + ":trace " + std::to_string(mode)); }
    int arrival() override
    {
        note(label + ":arrival");
        return 1;
    }
    int condition() override
    {
        note(label + ":condition");
        return nextAnswer(conditionAnswers, 0);
    }
    std::string label;
    std::deque<int> conditionAnswers;
};

struct UserPoint : Ov_Point {
    using Ov_Point::Ov_Point;
    int accepts(Ov_Event*) override { return 1; }
};

// A node table record; a name or group longer than the field fills it unterminated.
inline NodeTableEntry nodeEntry(int id, const char* name, const char* group = "")
{
    NodeTableEntry e{};
    e.valid = 1;
    e.id = id;
    std::strncpy(e.name, name, sizeof e.name);
    std::strncpy(e.group, group, sizeof e.group);
    return e;
}

inline PointEntry pointEntry(int kind, int id, const char* owner, const char* group, int ownerType, int ownerId)
{
    PointEntry e{};
    e.valid = 1;
    e.type = kind;
    e.id = id;
    std::strncpy(e.name, owner, sizeof e.name);
    std::strncpy(e.owner, group, sizeof e.owner);
    e.kind = ownerType;
    e.definitionId = ownerId;
    return e;
}

// The generated class of a logic whose tables the test fills (each ends where its
// vector ends) and whose factories make the user nodes above; the factories of the
// other kinds make the stand-in nodes of every id.
struct TableLogic : TestLogic {
    explicit TableLogic(int id = 40) : TestLogic(id) {}
    template <class T>
    static const T* ended(std::vector<T>& table)
    {
        if (table.empty() || table.back().valid)
            table.push_back(T{});
        return table.data();
    }
    const PointEntry* pointTable() override { return ended(pointRows); }
    const NodeTableEntry* taskTable() override { return ended(taskRows); }
    const NodeTableEntry* stateTable() override { return ended(stateRows); }
    const NodeTableEntry* actionTable() override { return ended(actionRows); }
    const NodeTableEntry* delayTable() override { return ended(delayRows); }
    const NodeTableEntry* linkTable() override { return ended(linkRows); }
    const NodeTableEntry* groupTable() override { return ended(groupRows); }
    Ov_Point* newPoint(int kind, int pid, int ownerType, int ownerId) override
    {
        return new UserPoint(kind, pid, ownerType, ownerId);
    }
    Ov_Task* newTask(int nid) override
    {
        if (reusedTask)
            return reusedTask;
        return new UserTask("T" + std::to_string(nid), nid);
    }
    Ov_State* newState(int nid) override { return new UserState("S" + std::to_string(nid), nid); }
    Ov_Action* newAction(int nid) override { return new UserAction("A" + std::to_string(nid), nid); }
    Ov_Delay* newDelay(int nid) override { return new Ov_Delay(nid); }
    Ov_Link* newLink(int nid) override { return new Ov_Link(nid); }
    Ov_Group* newGroup(int nid) override { return new Ov_Group(nid); }

    std::vector<PointEntry> pointRows;
    std::vector<NodeTableEntry> taskRows, stateRows, actionRows, delayRows, linkRows, groupRows;
    Ov_Task* reusedTask = nullptr;  // answered for every task record when set
};

// The generated logic classes of the attachment tests and their factory: "Patrol"
// twice (the later one counts), "Faults" without a definition in the database.
inline const ClassEntry kTestLogicClasses[] = {
    {1, 7, "Patrol"}, {1, 8, "Faults"}, {1, 9, "Patrol"}, {1, 10, "Off"}, {1, 11, "Twice"}, {1, 12, "Pair"}, {}};

Ov_Logic* newTestLogic(int classId);
