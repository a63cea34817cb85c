// Old file versions, one hand-made fixture per gate, read into the values each layout
// carries.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "LogicTestSupport.h"

using namespace lgtest;

namespace {

struct LogicGate {
    int version;
    int disabled;    // the flag exists from 26 on
    int x, y;        // from 38 on the logic keeps its own place
    int hasExtraUi;  // from 58
    int states;      // above 63
    int texts;       // from 66
    int watchers;    // from 76
};

}  // namespace

TEST(LegacyLayout, LogicGates)
{
    const std::vector<LogicGate> gates = {
        {14, 0, 100, 100, 0, 0, 0, 0}, {15, 0, 100, 100, 0, 0, 0, 0}, {25, 0, 100, 100, 0, 0, 0, 0},
        {26, 1, 100, 100, 0, 0, 0, 0}, {37, 1, 100, 100, 0, 0, 0, 0}, {38, 1, 250, 300, 0, 0, 0, 0},
        {57, 1, 250, 300, 0, 0, 0, 0}, {58, 1, 250, 300, 1, 0, 0, 0}, {63, 1, 250, 300, 1, 0, 0, 0},
        {64, 1, 250, 300, 1, 1, 0, 0}, {65, 1, 250, 300, 1, 1, 0, 0}, {66, 1, 250, 300, 1, 1, 1, 0},
        {75, 1, 250, 300, 1, 1, 1, 0}, {76, 1, 250, 300, 1, 1, 1, 1},
    };
    for (const LogicGate& gate : gates) {
        SCOPED_TRACE(gate.version);
        IdCounter ids;
        LogkRep logic;
        logic.disabled = 7;  // a file without the flag leaves the logic enabled
        readLogicFixture("legacy/logic_" + std::to_string(gate.version) + ".txt", logic);
        EXPECT_STREQ(logic.name, ("L" + std::to_string(gate.version)).c_str());
        EXPECT_EQ(logic.optionWord, 3);
        EXPECT_EQ(logic.disabled, gate.disabled);
        EXPECT_EQ(logic.isEnabled(), gate.disabled ? 0 : 1);
        EXPECT_EQ(logic.endReaction.kind, 34);
        EXPECT_STREQ(logic.endReaction.eventName(), "Ended");
        EXPECT_EQ(logic.x, gate.x);
        EXPECT_EQ(logic.y, gate.y);
        EXPECT_EQ(logic.userInterface->getGroup("Extra") != nullptr, gate.hasExtraUi == 1);
        // The interface always takes the logic's name after a read.
        EXPECT_STREQ(logic.userInterface->name, logic.name);
        EXPECT_EQ(logic.states.count(), gate.states);
        if (gate.states) {
            EXPECT_STREQ(logic.states.at(0)->name, "Idle");
            EXPECT_EQ(logic.states.at(0)->logic, &logic);
        }
        ASSERT_EQ(logic.texts.count, gate.texts);
        if (gate.texts) {
            EXPECT_EQ(logic.texts.items[0]->x, 40);
            EXPECT_EQ(logic.texts.items[0]->logic, &logic);
        }
        ASSERT_EQ(logic.watchers.count(), gate.watchers);
        if (gate.watchers) {
            auto* guard = static_cast<WatchRep*>(logic.watchers.at(0));
            EXPECT_EQ(guard->x, 60);
            EXPECT_EQ(guard->disabled, 1);
            EXPECT_EQ(guard->isEnabled(), 0);
            EXPECT_FLOAT_EQ(guard->rate.rate, 30.0f);
        }
    }
}

TEST(LegacyLayout, LogicsWithoutAPlaceOfTheirOwnAreStackedInFileOrder)
{
    // A version-37 record carries no place: logic i lies at (100, 100 + 50 i).
    std::string body = readAll(fixturePath("legacy/logic_37.txt"));
    body = body.substr(body.find('\n') + 1);
    body = body.substr(0, body.rfind("END"));
    std::string second = body;
    second.replace(second.find("L37"), 3, "M37");
    IdCounter ids;
    MemoryFile in("2\n" + body + second + "END\n");
    LogkList list;
    ASSERT_EQ(list.read(in.get(), 37, nullptr), 1);
    ASSERT_EQ(list.count(), 2);
    EXPECT_STREQ(list.at(1)->name, "M37");
    EXPECT_EQ(list.at(0)->x, 100);
    EXPECT_EQ(list.at(0)->y, 100);
    EXPECT_EQ(list.at(1)->y, 150);
}

TEST(LegacyLayout, TaskOptionWordFrom207)
{
    for (int version : {206, 207}) {
        SCOPED_TRACE(version);
        TaskRep task(0, 0, "");
        readRecordFixture("legacy/task_" + std::to_string(version) + ".txt", task);
        EXPECT_STREQ(task.name, ("T" + std::to_string(version)).c_str());
        EXPECT_EQ(task.optionWord, version == 206 ? 1 : 4);
        EXPECT_FLOAT_EQ(task.rate.rate, 4.0f);
        EXPECT_EQ(task.w, 60);
        EXPECT_EQ(task.arrow, nullptr);
    }
}

namespace {

struct DelayGate {
    const char* file;
    int timing;  // the trigger's mode words after the read
    int event;
    int condition;
    int reference;  // the time reference
    int x;          // the box x: the version-25 line carries it
    const char* triggerName;
    const char* code1;  // the third snippet's code moves into the trigger up to 70
    const char* snippet3;
};

}  // namespace

TEST(LegacyLayout, DelayFlagsAndTriggerForms)
{
    const std::vector<DelayGate> gates = {
        // C and D give fixed timing 13; B before A as time reference; the box from the line.
        {"delay_25.txt", 13, 0, 0, 2, 5, "", nullptr, nullptr},
        // The line starts with the radius; C alone gives random timing 17; A when B is 0.
        {"delay_26.txt", 17, 0, 0, 3, 0, "", nullptr, nullptr},
        {"delay_64.txt", 0, 14, 0, 0, 0, "", nullptr, nullptr},
        // The trigger name token from 65; F gives condition mode 15.
        {"delay_65.txt", 0, 0, 15, 0, 0, "Tn", nullptr, nullptr},
        {"delay_68.txt", 0, 0, 0, 2, 0, "Tn", nullptr, nullptr},
        // From 69 the trigger record carries the reference; its modes give way to the flags.
        {"delay_69.txt", 13, 0, 0, 4, 0, "", nullptr, nullptr},
        {"delay_70.txt", 13, 0, 0, 2, 0, "", "x=1;", nullptr},
        {"delay_71.txt", 0, 14, 0, 2, 0, "", nullptr, "x=1;"},
        // From 72 the record's own modes stand.
        {"delay_72.txt", 12, 18, 15, 2, 0, "", nullptr, nullptr},
    };
    for (const DelayGate& gate : gates) {
        SCOPED_TRACE(gate.file);
        DelayRep delay(0, 0, "");
        readRecordFixture(std::string("legacy/") + gate.file, delay);
        EXPECT_EQ(delay.radius, 7);
        EXPECT_EQ(delay.trigger.switchA, gate.timing);
        EXPECT_EQ(delay.trigger.switchB, gate.event);
        EXPECT_EQ(delay.trigger.switchC, gate.condition);
        EXPECT_EQ(delay.trigger.selector, gate.reference);
        EXPECT_EQ(delay.x, gate.x);
        EXPECT_STREQ(delay.trigger.name, gate.triggerName);
        EXPECT_STREQ(delay.trigger.code1.getText(), gate.code1 ? gate.code1 : "");
        EXPECT_STREQ(delay.snippet(3).getText(), gate.snippet3 ? gate.snippet3 : "");
        EXPECT_EQ(delay.trigger.link, &delay);
        ASSERT_NE(delay.arrow, nullptr);
        EXPECT_EQ(delay.arrow->anchor, 2);
    }
    // The old form's time tokens and names fill the trigger.
    DelayRep delay(0, 0, "");
    readRecordFixture("legacy/delay_26.txt", delay);
    EXPECT_STREQ(delay.trigger.timeA, "00:00:04");
    EXPECT_STREQ(delay.trigger.timeC, "00:00:06");
    EXPECT_STREQ(delay.trigger.condition, "Evt,Other");
}

namespace {

struct LinkGate {
    const char* file;
    int timing;
    int event;
    int condition;
    int reactionKind;  // the reaction from 26
    const char* triggerName;
    const char* code1;
};

}  // namespace

TEST(LegacyLayout, LinkOldTriggerKinds)
{
    const std::vector<LinkGate> gates = {
        {"link_25.txt", 12, 0, 0, 0, "", nullptr},
        {"link_26.txt", 0, 0, 15, 34, "", nullptr},
        {"link_64.txt", 0, 14, 0, 34, "", nullptr},
        // The trigger name token follows the reaction; the third snippet's code moves.
        {"link_65.txt", 0, 16, 0, 34, "Tn", "c;"},
        {"link_70.txt", 13, 0, 0, 34, "Tn", nullptr},
        // An old kind 13 with the time-kind flag 0 is a random time.
        {"link_71.txt", 17, 0, 0, 34, "", nullptr},
        {"link_72.txt", 13, 0, 15, 34, "", nullptr},
    };
    for (const LinkGate& gate : gates) {
        SCOPED_TRACE(gate.file);
        LinkRep link(nullptr, 0, nullptr, 0, "");
        readRecordFixture(std::string("legacy/") + gate.file, link);
        EXPECT_EQ(link.labelX, 5);
        EXPECT_EQ(link.labelY, 6);
        EXPECT_EQ(link.trigger.switchA, gate.timing);
        EXPECT_EQ(link.trigger.switchB, gate.event);
        EXPECT_EQ(link.trigger.switchC, gate.condition);
        EXPECT_EQ(link.trigger.selector, 2);
        EXPECT_EQ(link.reaction.kind, gate.reactionKind);
        EXPECT_STREQ(link.trigger.name, gate.triggerName);
        EXPECT_STREQ(link.trigger.code1.getText(), gate.code1 ? gate.code1 : "");
        EXPECT_STREQ(link.snippet(3).getText(), "");
        EXPECT_EQ(link.ends.start.x, 10);
    }
    LinkRep link(nullptr, 0, nullptr, 0, "");
    readRecordFixture("legacy/link_72.txt", link);
    EXPECT_STREQ(link.ends.sourceName, "A");
    EXPECT_EQ(link.ends.sourceKind, 5);
    EXPECT_STREQ(link.ends.targetName, "B");
    EXPECT_EQ(link.ends.targetKind, 70);
    LinkRep old(nullptr, 0, nullptr, 0, "");
    readRecordFixture("legacy/link_70.txt", old);
    EXPECT_STREQ(old.trigger.timeC, "00:00:07");
    EXPECT_STREQ(old.trigger.condition, "Go,Stop");
}

TEST(LegacyLayout, SplitterDelayForms)
{
    struct Gate {
        const char* file;
        int delay;
        int x;
        int w;
    };
    for (const Gate& gate : std::vector<Gate>{{"split_25.txt", 0, 5, 7},
                                              {"split_26.txt", 10, 0, 0},
                                              {"split_413.txt", 90, 0, 0},
                                              {"split_414.txt", 45, 0, 0}}) {
        SCOPED_TRACE(gate.file);
        SplitRep split(0, 0, "");
        readRecordFixture(std::string("legacy/") + gate.file, split);
        EXPECT_EQ(split.delay, gate.delay);
        EXPECT_EQ(split.secondWord, 3);
        EXPECT_EQ(split.x, gate.x);
        EXPECT_EQ(split.w, gate.w);
        ASSERT_NE(split.first, nullptr);
        ASSERT_NE(split.second, nullptr);
        EXPECT_EQ(split.first->id, 80);
        EXPECT_EQ(split.second->id, 82);
    }
}

TEST(LegacyLayout, GroupFlagFrom42)
{
    for (int version : {41, 42}) {
        SCOPED_TRACE(version);
        GroupRep group(0, 0, "");
        group.multipleInstances = 7;  // a file without the flag leaves it 0
        readRecordFixture("legacy/group_" + std::to_string(version) + ".txt", group);
        EXPECT_STREQ(group.name, ("G" + std::to_string(version)).c_str());
        EXPECT_EQ(group.multipleInstances, version == 41 ? 0 : 1);
        ASSERT_EQ(group.pending.size(), 2u);
        EXPECT_EQ(group.pending[1].type, 70);
        EXPECT_EQ(group.pending[1].name, "St");
        // The line after the members is the node's own part.
        ASSERT_NE(group.arrow, nullptr);
        EXPECT_EQ(group.arrow->id, 80);
        EXPECT_EQ(group.x, 5);
        EXPECT_EQ(group.h, 8);
    }
}

TEST(LegacyLayout, SynchroForms)
{
    struct Gate {
        int version;
        int delay;
        int scope;        // the arrival reaction's target scope: the line up to 14 carries it, and
                          // the reaction of files up to 64 counts its scopes one lower
        int arrivalKind;  // the reaction reads itself from 15 on
        bool presetExit;  // the record has an exit point before it reads
        bool exitAfter;
    };
    const std::vector<Gate> gates = {
        {14, 7, 3, 0, false, false},    {15, 0, 7, 34, false, false},   {25, 0, 7, 34, false, false},
        {26, 10, 7, 34, false, false},  {27, 10, 7, 34, true, true},    {28, 10, 7, 34, false, true},
        {413, 90, 6, 34, false, false}, {414, 45, 6, 34, false, false},
    };
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.version);
        SyncRep synchro(0, 0, "");
        PointRep* preset = gate.presetExit ? static_cast<PointRep*>(synchro.createPoint(3)) : nullptr;
        readRecordFixture("legacy/sync_" + std::to_string(gate.version) + ".txt", synchro);
        EXPECT_STREQ(synchro.name, ("Sync" + std::to_string(gate.version)).c_str());
        EXPECT_EQ(synchro.delay, gate.delay);
        EXPECT_EQ(synchro.storedWord, 9);
        EXPECT_EQ(synchro.x, 5);
        EXPECT_EQ(synchro.w, 40);
        EXPECT_EQ(synchro.opX, 11);
        EXPECT_EQ(synchro.arrival.type, gate.scope);
        EXPECT_EQ(synchro.arrival.kind, gate.arrivalKind);
        EXPECT_STREQ(synchro.arrival.eventName(), "Hit");
        ASSERT_NE(synchro.arrow, nullptr);
        EXPECT_EQ(synchro.arrow->id, 80);
        ASSERT_EQ(synchro.pending.size(), 2u);
        EXPECT_EQ(synchro.pending[0].name, "T");
        EXPECT_EQ(synchro.pending[0].description, "") << "\"***\" stands for no description";
        EXPECT_EQ(synchro.pending[1].description, "G1");
        EXPECT_EQ(synchro.exitPt != nullptr, gate.exitAfter);
        if (preset) {
            EXPECT_EQ(synchro.exitPt, preset) << "a file without the line leaves the exit point alone";
        } else if (synchro.exitPt) {
            EXPECT_STREQ(synchro.exitPt->pendingOwnerName(), "Sync28");
        }
    }
}
