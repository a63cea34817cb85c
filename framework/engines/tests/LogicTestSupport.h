/*
 * Gives tests of the logic engine a shared journal, nodes that answer from scripts, and a small
 * world built around one logic. A node's override writes a line such as "T:cycle" and then takes
 * its answer from the front of its own queue, so the journal shows the order in which the engine
 * called. LogicWorld resets the run context and empties the journal, makes nodes with their
 * definitions and hands them to the logic, and tick() drives one engine step. A test fills the
 * queues before it ticks, then compares the journal, whole or filtered by linesOf.
 */
#pragma once
// A test logic class and scripted nodes: every node notes what the engine asks of it in
// one journal and answers from its script, so a test reads the engine's order of work.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbmodel/PointRep.h"
#include "dbmodel/UsrInterface.h"
#include "engines/Ov_Logic.h"
#include "logicdefs/ActnRep.h"
#include "logicdefs/DelayRep.h"
#include "logicdefs/LinkRep.h"
#include "logicdefs/LogkRep.h"
#include "logicdefs/TaskRep.h"
#include "logicdefs/WatchRep.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/Ov_Behavior.h"
#include "simobjects/RunContext.h"

inline std::vector<std::string>& journal()
{
    // One vector serves every source file that includes this header, and it outlives a single
    // test. The caller gets a reference, so it must copy the lines if it wants to keep them past
    // the next clear().
    static std::vector<std::string> lines;
    return lines;
}

inline void note(const std::string& line) { journal().push_back(line); }

// The next scripted answer, or the default once the script ran out.
inline int nextAnswer(std::deque<int>& script, int otherwise)
{
    // Answers are used up: a TestTask scripted with {0, 1} answers 0, then 1, then its default 0
    // from there on.
    if (script.empty())
        return otherwise;
    // The value is read first because pop_front() returns nothing and destroys the element.
    const int r = script.front();
    script.pop_front();
    return r;
}

// What every scripted node notes: activation, end (answering the code unless told
// otherwise), trace and its print line.
template <class Node>
struct Scripted : Node {
    // The label is the only thing that tells nodes apart in the journal, so two nodes of one test
    // need different labels.
    Scripted(const char* name, int id) : Node(id), label(name) {}
    void notify(int code, Ov_Value*) override { note(label + ":" + std::to_string(code)); }
    // This replaces the node's own activate() and doesn't call it; only the current event is set.
    void activate(Ov_Event* event, Ov_Base*) override
    {
        note(label + ":activate");
        // The base depends on the template parameter, so without this-> the compiler would not
        // look for the member there.
        this->setCurrentEvent(event);
    }
    int deactivate(int code) override
    {
        note(label + ":end " + std::to_string(code));
        return endAnswer >= 0 ? endAnswer : code;
    }
    void trace(int mode) override { note(label + ":trace " + std::to_string(mode)); }
    void print(FILE* file) override { std::fprintf(file, "        %s\n", label.c_str()); }

    std::string label;
    // Any negative value means "answer the code"; 0 is a real answer, so deactivate(1) with
    // endAnswer 0 returns 0.
    int endAnswer = -1;
};

struct TestTask : Scripted<Ov_Task> {
    using Scripted::Scripted;
    int cycle() override
    {
        note(label + ":cycle");
        return nextAnswer(answers, 0);
    }
    void reset() override { note(label + ":reset"); }
    std::deque<int> answers;
};

struct TestAction : Scripted<Ov_Action> {
    using Scripted::Scripted;
    int run() override
    {
        note(label + ":run");
        // The hook runs after the note and before the answer is taken: lines it causes follow
        // "A:run", and it can still change the answer of this very run.
        if (onRun)
            onRun();
        return nextAnswer(answers, 1);
    }
    std::deque<int> answers;
    std::function<void()> onRun;
};

struct TestChoice : Scripted<Ov_Choice> {
    using Scripted::Scripted;
    int evaluate() override
    {
        note(label + ":evaluate");
        return nextAnswer(answers, 1);
    }
    std::deque<int> answers;
};

struct TestSplitter : Scripted<Ov_Splitter> {
    using Scripted::Scripted;
    int fire() override
    {
        note(label + ":fire");
        return nextAnswer(answers, 1);
    }
    std::deque<int> answers;
};

// Only fire() leaves a line here; condition() and accepts() answer from plain fields, so how often
// they are asked doesn't show in the journal.
struct TestDelay : Scripted<Ov_Delay> {
    using Scripted::Scripted;
    int fire() override
    {
        note(label + ":fire");
        return nextAnswer(answers, 1);
    }
    int condition() override { return holds; }
    int accepts(Ov_Event*) override { return accept; }
    std::deque<int> answers;
    int holds = 0;
    int accept = 1;
};

// Unlike the delay, the link notes condition() too, and its unscripted fire() answers 3 rather
// than 1.
struct TestLink : Scripted<Ov_Link> {
    using Scripted::Scripted;
    int fire() override
    {
        note(label + ":fire");
        return nextAnswer(answers, 3);
    }
    int condition() override
    {
        note(label + ":condition");
        return holds;
    }
    int accepts(Ov_Event*) override { return 1; }
    std::deque<int> answers;
    int holds = 0;
};

struct TestWatcher : Scripted<Ov_Watcher> {
    using Scripted::Scripted;
    int condition() override { return holds; }
    int holds = 0;
};

struct TestSynchro : Scripted<Ov_Synchro> {
    using Scripted::Scripted;
    int condition() override { return holds; }
    int fire() override
    {
        note(label + ":fire");
        return nextAnswer(answers, 1);
    }
    int delaySeconds() const override { return delay; }
    std::deque<int> answers;
    int holds = 0;
    int delay = 0;
};

struct TestGroup : Scripted<Ov_Group> {
    using Scripted::Scripted;
    void reset() override { note(label + ":reset"); }
};

struct TestState : Scripted<Ov_State> {
    using Scripted::Scripted;
};

// A waiting point whose acceptance and condition the test sets.
struct TestPoint : Ov_Point {
    using Ov_Point::Ov_Point;
    int accepts(Ov_Event* event) override
    {
        // A null event is recorded as an empty name, which is also the value before the first
        // call; only the latest name is kept.
        seen = event ? event->name : "";
        // The hook may get a null event. It runs before accept is read, so it can decide the
        // answer to this call.
        if (onAccept)
            onAccept(event);
        return accept;
    }
    int testCondition() override { return holds; }
    int accept = 1;
    int holds = 0;
    std::string seen;
    std::function<void(Ov_Event*)> onAccept;
};

// The generated class of a logic: it notes its life-cycle codes, user cycle and hooks,
// keeps the user data it was given and reports two user variables.
struct TestLogic : Ov_Logic {
    explicit TestLogic(int id = 40) : Ov_Logic(id) {}
    void notify(int code, Ov_Value*) override
    {
        codes.push_back(code);
        note("logic:" + std::to_string(code));
    }
    int userCycle() override
    {
        // Cycles are counted, not noted, so they don't fill the journal; userResult is repeated
        // until the test changes it.
        ++userCycles;
        return userResult;
    }
    void userReset() override { note("logic:userReset"); }
    void preReset() override { note("logic:preReset"); }
    void setUserData(UsrInterface* ui) override
    {
        if (!ui)
            return;
        given.push_back(ui->name);
        // The clone belongs to kept, and a later call frees the earlier one. Names are recorded
        // whether or not clones are kept.
        if (keepGiven)
            kept.reset(ui->clone());
    }
    void getUserData(const char* text) override
    {
        // A null text skips only this call; the two variables are reported either way.
        if (text)
            putUserData(83, text);
        beginUserData("Patrol_Lgk");
        putUserValue("12", "speed");
        putUserValue("on", "mode");
        endUserData();
    }
    std::vector<int> codes;
    int userResult = 0;
    int userCycles = 0;
    std::vector<std::string> given;
    bool keepGiven = false;
    std::unique_ptr<UsrInterface> kept;
};

// The behaviour that runs a logic, noting what the logic asks of it.
struct TestBehaviour : Ov_Behavior {
    TestBehaviour() : Ov_Behavior(15, 77) {}
    void markActive() override
    {
        // The note comes before the base call, so any lines that call causes follow it; unlike the
        // scripted nodes, the behaviour still does its real work.
        note("behaviour:active");
        Ov_Behavior::markActive();
    }
    int deactivate(int code) override
    {
        note("behaviour:end " + std::to_string(code));
        return Ov_Behavior::deactivate(code);
    }
};

// The controller's GUI messages.
struct MessageLog final : ControllerLink {
    // Both texts are copied into strings, so the caller's buffers may go afterwards; neither
    // pointer may be null.
    void postMessage(const char* title, const char* text) override { messages.push_back({title, text}); }
    void postSim(const char*, const void*, int) override {}
    struct Message {
        std::string title, text;
    };
    std::vector<Message> messages;
};

// A logic "Patrol" with nodes made on demand, each with a definition of its own; the
// tick count and the simulation time are the test's.
struct LogicWorld {
    LogicWorld()
    {
        resetRunContext();
        journal().clear();
        def.disabled = 0;
        logic.definition = &def;
    }
    ~LogicWorld() { resetRunContext(); }

    template <class N, class R>
    N* node(const char* name, int id, const char* group = nullptr)
    {
        auto rep = std::make_unique<R>(0, 0, name);
        rep->id = id;
        if (group)
            rep->setDescription(group);
        auto* n = new N(name, id);
        n->definition = rep.get();
        n->logic = &logic;
        // Entity and scenario are taken over when the node is made, so a test that sets them on
        // the logic must do so before it makes its nodes.
        n->entity = logic.entity;
        n->scenario = logic.scenario;
        // Moving the pointer doesn't move the definition, so n->definition stays valid while the
        // world holds reps.
        reps.push_back(std::move(rep));
        logic.addNode(n);
        return n;
    }
    TestTask* task(const char* name, int id) { return node<TestTask, TaskRep>(name, id); }
    TestDelay* delay(const char* name, int id, const char* triggers = "")
    {
        auto* d = node<TestDelay, DelayRep>(name, id);
        // snprintf cuts a text too long for the fixed array and still ends it with a zero.
        std::snprintf(d->definition->trigger.name, sizeof d->definition->trigger.name, "%s", triggers);
        return d;
    }
    TestLink* link(const char* name, int id, const char* triggers = "")
    {
        // LinkRep takes five arguments here, not the three that node() passes, so the link is put
        // together by hand.
        auto rep = std::make_unique<LinkRep>(nullptr, 0, nullptr, 0, name);
        rep->id = id;
        std::snprintf(rep->trigger.name, sizeof rep->trigger.name, "%s", triggers);
        auto* l = new TestLink(name, id);
        l->definition = rep.get();
        l->logic = &logic;
        reps.push_back(std::move(rep));
        logic.addNode(l);
        return l;
    }
    template <class N>
    N* plain(const char* name, int id)
    {
        // Sets no definition, so this suits node types whose definition the test doesn't need.
        auto* n = new N(name, id);
        n->logic = &logic;
        logic.addNode(n);
        return n;
    }
    // An entry (2) or exit (3) point of a node definition, waiting on the trigger names.
    TestPoint* point(int kind, int id, BaseObj* owner, const char* triggers = "")
    {
        auto rep = std::make_unique<PointRep>(0, 0, kind, owner);
        rep->id = id;
        rep->owner = owner;
        std::snprintf(rep->trigger.name, sizeof rep->trigger.name, "%s", triggers);
        // Without an owner the point gets owner kind 0 and owner id 0.
        auto* p = new TestPoint(kind, id, owner ? owner->kind : 0, owner ? owner->id : 0);
        p->definition = rep.get();
        p->logic = &logic;
        p->engine = &logic;
        // Two owners are in play: the definition's is the node definition passed in, the point's
        // own is the logic.
        p->pointOwner = &logic;
        p->ownerKind = kPointOwnerLogic;
        p->entity = logic.entity;
        p->scenario = logic.scenario;
        pointReps.push_back(std::move(rep));
        logic.addNode(p);
        return p;
    }
    // One engine step in the next tick.
    int tick(int cycleNumber)
    {
        // The count goes up before the engine runs, so the step already sees the new tick.
        ++runContext().tickCount;
        return logic.runCycle(cycleNumber);
    }
    // The argument is worked out before the count goes up: at tickCount 4 this calls tick(5),
    // which raises the count to 5, so both numbers agree.
    int tick() { return tick(runContext().tickCount + 1); }

    // Declared before the logic, so it is destroyed after it and logic.definition stays valid
    // throughout.
    LogkRep def{"Patrol"};
    TestLogic logic;
    std::vector<std::unique_ptr<BaseObj>> reps;
    std::vector<std::unique_ptr<PointRep>> pointReps;
};

// The journal lines that begin with one of the labels, in order.
inline std::vector<std::string> linesOf(std::initializer_list<const char*> labels)
{
    // The colon is part of the match: "T" finds "T:cycle" but not "T2:cycle". A line is added once
    // per matching label, so labels should not repeat.
    std::vector<std::string> out;
    for (const std::string& line : journal())
        for (const char* label : labels)
            if (line.rfind(std::string(label) + ":", 0) == 0)
                out.push_back(line);
    return out;
}

using Lines = std::vector<std::string>;
