/*
 * Checks how a choice and a splitter follow their two arrows, by the order of the traces and
 * events they leave in the journal. A test leads the arrows in the node's definition, binds the
 * logic, hands the node to a wait list and ticks. The journal is cleared just before the ticks, so
 * that the lines compared come from the passes alone. An arrow led to null is an end of branch: it
 * ends the parent group, or the logic when there is none.
 */
#include <gtest/gtest.h>

#include <string>

#include "NodeWorld.h"

namespace {

TEST(ChoiceNode, TheConditionTakesAnArrowFromEitherList)
{
    struct Row {
        const char* label;
        int answer;
        bool yesEnds;  // the yes arrow is an end of branch instead of leading to Y
        Lines expected;
        int aborts;
    } rows[] = {
        {"1 takes yes", 1, false, {"C:trace 2", "logic:event Yes", "Y:114", "C:trace -1"}, 0},
        {"0 takes no", 0, false, {"C:trace 3", "logic:event No", "N:114", "C:trace -1"}, 0},
        {"2 takes no and aborts", 2, false, {"C:trace 3", "logic:event No", "N:114", "C:trace -1"}, 1},
        {"5 takes none", 5, false, {"C:trace -1"}, 0},
        {"a top-level end of branch aborts without reaction", 1, true, {"C:trace 2", "C:trace -1"}, 1},
    };
    // Every row runs through both lists, since a choice can be handled from the condition list or
    // the Immediate List and has to give the same result.
    for (bool immediate : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.label) + (immediate ? ", immediate" : ", condition list"));
            NodeWorld w;
            UserChoice* c = w.choice("C", 9);
            UserTask* y = w.task("Y", 5);
            UserTask* n = w.task("N", 7);
            NodeWorld::lead(c->definition->yes, row.yesEnds ? nullptr : y, "Yes");
            NodeWorld::lead(c->definition->no, n, "No");
            w.logic.bind();
            c->conditionAnswers = {row.answer};
            if (immediate) {
                w.logic.waitImmediate(c);
            } else {
                c->activate(nullptr, nullptr);
                EXPECT_TRUE(w.logic.condWait.contains(c));
                EXPECT_TRUE(notesOf({"C:trace"}).empty()) << "no trace when activated";
            }
            journal().clear();
            w.tick();
            w.tick();
            // The choice's own lines all count, the successors' only by their code 114, so
            // whatever else Y and N note does not matter.
            Lines seen = notesOf({"C:", "logic:event", "Y:114", "N:114"});
            // The Immediate List ends the choice a second time.
            if (immediate && !seen.empty() && seen.back() == "C:trace -1")
                seen.pop_back();
            // For the answer 5 the immediate run notes "C:trace -1" twice; with one dropped, both
            // lists leave the single line of the row.
            EXPECT_EQ(seen, row.expected);
            EXPECT_EQ(w.logic.abortFlag, row.aborts);
            EXPECT_FALSE(w.logic.condWait.contains(c));
        }
    }
}

TEST(ChoiceNode, AnEndOfBranchInAGroupEndsTheGroup)
{
    NodeWorld w;
    UserChoice* c = w.choice("C", 9);
    NotedGroup g(60);
    c->parent = &g;
    NodeWorld::lead(c->definition->no, nullptr, "No");
    w.logic.bind();
    // No answer is queued, so the condition falls back to its default, which takes the no arrow
    // and with it the end of the branch.
    c->activate(nullptr, nullptr);
    journal().clear();
    w.tick();
    w.tick();
    EXPECT_EQ(notesOf({"G:"}), Lines{"G:end 1"});
    EXPECT_EQ(w.logic.abortFlag, 0);
}

TEST(SplitterNode, WaitsItsWholeSecondsOrTheNextCycle)
{
    struct Row {
        const char* label;
        int delay;
        bool immediate;
        double startAt;
        int firesInTick;  // the tick, from 1, whose pass fires it
    } rows[] = {
        {"no delay: the next Cycle pass", 0, false, 10.4, 1},
        {"no delay from the Immediate List: the same cycle", 0, true, 10.4, 1},
        {"3 s at 10.4 s: the first pass at 13 s", 3, false, 10.4, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        NodeWorld w;
        UserSplitter* s = w.splitter("P", 11);
        UserTask* a = w.task("A", 5);
        UserTask* b = w.task("B", 7);
        NodeWorld::lead(s->definition->first, a, "First");
        NodeWorld::lead(s->definition->second, b, "Second");
        s->definition->delay = row.delay;
        w.logic.bind();
        runContext().simTime = row.startAt;
        if (row.immediate)
            w.logic.waitImmediate(s);
        else
            s->activate(nullptr, nullptr);
        journal().clear();
        int fired = 0;
        for (int i = 1; i <= 10 && !fired; ++i) {
            // Tick 1 runs at the start time itself and the rest follow every half second: from
            // 10.4 that makes 12.9 in tick 6 and 13.4 in tick 7, the first at or past 13.
            runContext().simTime = row.startAt + 0.5 * (i - 1);
            w.tick();
            if (!notesOf({"logic:event First"}).empty())
                fired = i;
        }
        EXPECT_EQ(fired, row.firesInTick);
        // The splitter serves its arrows one after the other: A has its 114 before the Second
        // event is logged.
        EXPECT_EQ(notesOf({"P:trace 1", "logic:event", "A:114", "B:114"}),
                  (Lines{"logic:event First", "P:trace 1", "A:114", "logic:event Second", "B:114"}));
    }
}

TEST(SplitterNode, BothArrowsEndingTheBranchEndTheLogicOrTheParentOnce)
{
    for (bool inGroup : {false, true}) {
        SCOPED_TRACE(inGroup ? "in a group" : "top level");
        NodeWorld w;
        UserSplitter* s = w.splitter("P", 11);
        NotedGroup g(60);
        if (inGroup)
            s->parent = &g;
        NodeWorld::lead(s->definition->first, nullptr, "First");
        NodeWorld::lead(s->definition->second, nullptr, "Second");
        w.logic.bind();
        s->activate(nullptr, nullptr);
        journal().clear();
        // At top level the tick itself answers the abort; in a group the logic runs on and the
        // parent gets one end for the two arrows.
        EXPECT_EQ(w.tick(), inGroup ? 0 : kExitAbort);
        EXPECT_EQ(notesOf({"G:"}), inGroup ? Lines{"G:end 1"} : Lines{});
        EXPECT_EQ(notesOf({"logic:event"}), (Lines{"logic:event First", "logic:event Second"}));
    }
}

}  // namespace
