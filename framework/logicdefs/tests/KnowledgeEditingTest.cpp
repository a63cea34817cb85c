// The editor's operations on the knowledge bases, their contexts and rules, and copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KnowledgeTestSupport.h"

using namespace lgtest;
using namespace kntest;

namespace {

// A knowledge base "K" with contexts "Patrol" and "alert", each with both points and two
// rules, and one text box.
std::unique_ptr<KnowRep> makeKnowledge()
{
    // The record belongs to no list, so it gets its id here by hand and the caller owns it.
    auto know = std::make_unique<KnowRep>("K");
    know->assignId();
    // The names go in against their sorted order. Capitals come first in the context list, so
    // Patrol ends up at index 0 and alert at index 1, which the tests below rely on.
    for (const char* name : {"alert", "Patrol"}) {
        auto* context = static_cast<CntxtRep*>(know->newItem(29, 100, 100, name));
        context->createPoint(2);
        context->createPoint(3);
        context->newItem(30, "first");
        context->newItem(30, "second");
    }
    static_cast<TextRep*>(know->newItem(71, 40, 60, nullptr))->setText("note");
    // This makes the interface group that carries the record's name, here "K".
    know->userInterface->addGroupsOf(know.get());
    return know;
}

}  // namespace

TEST(KnowledgeEditing, NewRecordLiesBelowTheLowestOne)
{
    struct Case {
        std::vector<int> ys;  // the records already listed
        int y;
    };
    // The new record goes 100 below the greatest y, but not above 150. With 30 alone, 130 would be
    // too high up, so it gets 150; with 30, 400 and 120 the greatest is 400, which gives 500
    // wherever it stands in the list.
    for (const Case& c : std::vector<Case>{{{}, 150}, {{30}, 150}, {{400}, 500}, {{30, 400, 120}, 500}}) {
        SCOPED_TRACE(c.y);
        IdCounter ids;
        KnowList list;
        for (size_t i = 0; i < c.ys.size(); ++i)
            list.addNew(("K" + std::to_string(i)).c_str())->y = c.ys[i];
        KnowRep* know = list.addNew("New");
        ASSERT_NE(know, nullptr);
        EXPECT_EQ(know->x, 100);
        EXPECT_EQ(know->y, c.y);
        EXPECT_GT(know->id, 0);
        EXPECT_EQ(know->owner, &list);
        EXPECT_EQ(list.findKnowledge("New"), know);
    }
}

TEST(KnowledgeEditing, TakenNameTriesTheCandidatesInOrder)
{
    struct Case {
        std::vector<const char*> taken;
        const char* wanted;
        std::string given;  // "%d" stands for the new record's id
    };
    // The wanted name comes first, then its stem with a number, then "Know_" with the id, and last
    // the wanted name with the id. The final case has both "12" and "Know_42" taken and so ends at
    // "12_42".
    const std::vector<Case> cases = {
        {{}, "Fire", "Fire"},
        {{"Fire"}, "Fire", "Fire2"},
        // A name of digits only has no stem to count up: the id names the record.
        {{"12"}, "12", "Know_%d"},
        {{"12", "Know_%d"}, "12", "12_%d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        IdCounter ids(500);
        KnowList list;
        auto* know = new KnowRep(c.wanted);
        // A fixed id makes the names built from it predictable: "%d" in the table becomes 42.
        know->id = 42;
        auto expand = [](std::string text) {
            const size_t at = text.find("%d");
            return at == std::string::npos ? text : text.replace(at, 2, "42");
        };
        for (const char* name : c.taken)
            list.add(new KnowRep(expand(name).c_str()));
        // Asking for the name does not take it. Adding the record afterwards has to arrive at the
        // same answer and store it in the record.
        EXPECT_EQ(list.uniqueName(know), expand(c.given));
        ASSERT_EQ(list.add(know), know);
        EXPECT_EQ(expand(c.given), know->name);
        EXPECT_EQ(list.findKnowledge(know->name), know);
    }
}

TEST(KnowledgeEditing, RenamingTheRecordRenamesItsInterfaceGroup)
{
    IdCounter ids;
    KnowList list;
    KnowRep* know = list.addNew("Sentry");
    list.addNew("Other");
    know->userInterface->addGroupsOf(know);
    // The refused rename must leave Sentry as it was, since the next line looks it up under that
    // name.
    EXPECT_EQ(list.rename("Sentry", "Other"), 0);
    ASSERT_EQ(list.rename("Sentry", "Guard"), 1);
    EXPECT_STREQ(know->name, "Guard");
    EXPECT_NE(know->userInterface->getGroup("Guard"), nullptr);
    EXPECT_EQ(know->userInterface->getGroup("Sentry"), nullptr);
    // By name Guard comes before Other, where Sentry came after it, so the list has to be in order
    // again after a rename.
    EXPECT_STREQ(list.at(0)->name, "Guard");
    // A name no record has answers 1 and changes nothing.
    EXPECT_EQ(list.rename("Nobody", "Else"), 1);
    EXPECT_EQ(list.findKnowledge("Else"), nullptr);
}

TEST(KnowledgeEditing, ItemsByKind)
{
    IdCounter ids;
    std::unique_ptr<KnowRep> know = makeKnowledge();
    CntxtRep* patrol = know->contexts.at(0);
    EXPECT_STREQ(patrol->name, "Patrol");
    EXPECT_EQ(know->findByName(29, "alert"), know->contexts.at(1));
    EXPECT_EQ(know->findByName(71, "Info"), know->texts.items[0]);
    // A rule is found through its context, not through the knowledge base, and the knowledge base
    // does not find itself by its own kind and name either.
    EXPECT_EQ(know->findByName(30, "first"), nullptr);
    EXPECT_EQ(know->findByName(28, "K"), nullptr);
    // Points have no list in the knowledge base; the search reaches them through their contexts.
    EXPECT_EQ(know->findByKindId(2, patrol->entryPoint->id), patrol->entryPoint);
    EXPECT_EQ(know->findByKindId(71, know->texts.items[0]->id), know->texts.items[0]);
    EXPECT_EQ(know->count(29), 2);
    EXPECT_EQ(know->count(71), 1);
    // Two contexts and one text box make 3. Points and rules are left out of the total.
    EXPECT_EQ(know->count(kAnyKind), 3);
    EXPECT_EQ(know->count(30), 0);
    KArray<BaseObj>* all = know->getAll(kAnyKind);
    ASSERT_EQ(all->count, 3);
    // The combined list is sorted across kinds, again with capitals first: Info, Patrol, alert.
    EXPECT_STREQ(all->items[0]->name, "Info");
    EXPECT_STREQ(all->items[2]->name, "alert");
    // A kind that the holder does not keep gives null and no record.
    EXPECT_EQ(know->newItem(5, 0, 0, "Task"), nullptr);
    EXPECT_EQ(patrol->newItem(5, "Task"), nullptr);
    // A context and a text box from elsewhere join the record and become its own.
    auto* moved = new CntxtRep(0, 0, "Middle");
    ASSERT_EQ(know->insertItem(moved), moved);
    EXPECT_EQ(moved->knowledge, know.get());
    EXPECT_STREQ(know->contexts.at(0)->name, "Middle");
    auto* text = new TextRep(1, 2);
    ASSERT_EQ(know->insertItem(text), text);
    EXPECT_EQ(text->knowledge, know.get());
    EXPECT_EQ(know->count(71), 2);
}

TEST(KnowledgeEditing, ContextNamesAreFreeWithinItsKnowledgeBase)
{
    IdCounter ids;
    std::unique_ptr<KnowRep> know = makeKnowledge();
    std::unique_ptr<KnowRep> other = makeKnowledge();
    other->newItem(29, 0, 0, "Elsewhere");
    CntxtRep* patrol = know->contexts.at(0);
    EXPECT_EQ(patrol->isNameFreeInOwner("alert"), 0);
    EXPECT_EQ(patrol->isNameFreeInOwner("Elsewhere"), 1);
    // A context does not collide with itself, so its own name counts as free. "Elsewhere" is free
    // too, because only the other knowledge base uses it.
    EXPECT_EQ(patrol->isNameFreeInOwner("Patrol"), 1);
    EXPECT_EQ(patrol->rename("alert", 1), 0);
    EXPECT_STREQ(patrol->name, "Patrol");
    ASSERT_EQ(patrol->rename("Walk", 1), 1);
    // The entry point carries the name of its context and has to change with it.
    EXPECT_STREQ(patrol->entryPoint->name, "Walk");
    EXPECT_EQ(know->texts.items[0]->isNameFreeInOwner("Info"), 1);
    auto* second = static_cast<TextRep*>(know->newItem(71, 0, 0, nullptr));
    // The first text box is called Info. The name is free for that box itself, as checked above,
    // but not for a second one beside it.
    EXPECT_EQ(second->isNameFreeInOwner("Info"), 0);
}

TEST(KnowledgeEditing, DeletedItemsLeaveTheirListsAndThePointsGoThroughTheirContext)
{
    IdCounter ids;
    std::unique_ptr<KnowRep> know = makeKnowledge();
    CntxtRep* patrol = know->contexts.at(0);
    // This fills the work list with pointers to the contexts and the text box. Deleting an item
    // must take it out of there as well, or the list would keep a dangling pointer.
    know->getAll(kAnyKind);
    know->deleteItem(patrol->entryPoint);
    EXPECT_EQ(patrol->entryPoint, nullptr);
    // Deleting one point clears only its own pointer in the context; the other stays until it is
    // deleted itself.
    ASSERT_NE(patrol->exitPoint, nullptr);
    know->deleteItem(patrol->exitPoint);
    EXPECT_EQ(patrol->exitPoint, nullptr);
    know->deleteItem(patrol);
    EXPECT_EQ(know->count(29), 1);
    // The context is already deleted here, so patrol serves only as an address to look for.
    EXPECT_EQ(know->workList1.contains(patrol), 0);
    know->deleteItem(know->texts.items[0]);
    EXPECT_EQ(know->count(71), 0);
    EXPECT_EQ(know->count(kAnyKind), 1);
}

TEST(KnowledgeEditing, RulesOfAContext)
{
    IdCounter ids;
    CntxtRep context(0, 0, "C");
    RuleRep* first = context.newItem(30, "first");
    RuleRep* second = context.newItem(30, "second");
    auto* third = new RuleRep(nullptr, "third");
    ASSERT_EQ(context.addRule(third), 1);
    // The same rule cannot be listed twice: the second call answers 0 and the count below stays at
    // 3.
    EXPECT_EQ(context.addRule(third), 0);
    EXPECT_EQ(third->owner, &context);
    EXPECT_EQ(first->owner, &context);
    EXPECT_GT(second->id, first->id);
    ASSERT_EQ(context.ruleCount(), 3);

    EXPECT_EQ(context.visitRules(30, nullptr), 3);
    // The first pass marks each rule it visits through auxWord, so a second pass finds nothing
    // left to visit.
    EXPECT_EQ(context.visitRules(30, nullptr), 0);
    EXPECT_EQ(first->auxWord, 1);

    // Mode 0 only takes the rule out; the caller keeps it.
    ASSERT_EQ(context.removeRule(second, 0), 1);
    EXPECT_EQ(second->owner, nullptr);
    delete second;
    EXPECT_EQ(context.removeRule(second, -1), 0);
    // With second taken out, first is at index 0 and third behind it. Removing index 0 moves third
    // to the front.
    ASSERT_EQ(context.removeRuleAt(0, -1), 1);
    ASSERT_EQ(context.ruleCount(), 1);
    EXPECT_EQ(context.ruleAt(0), third);
    // An index past the end answers 0 and removes nothing; one rule is left at this point.
    EXPECT_EQ(context.removeRuleAt(4, -1), 0);
    EXPECT_EQ(context.removeRule(third, 2), 1);
    EXPECT_EQ(context.ruleCount(), 0);
}

TEST(KnowledgeEditing, ContextAnchorsAnswerWithinFiveInOrder)
{
    struct Case {
        int px, py;
        int anchor;
    };
    CntxtRep context(100, 200, "C");
    context.w = 60;
    context.h = 30;
    // The answers are not the array indices plus one. 1 is the context's own corner, 2 and 3 are
    // the first two array entries, 4 is computed from the size, and 5 and 6 are the last two
    // entries.
    context.anchors[0] = {130, 200};
    context.anchors[1] = {160, 200};
    context.anchors[2] = {100, 230};
    context.anchors[3] = {104, 234};
    // The distance is measured on each axis and 5 still counts: (105, 195) is 5 away both ways and
    // hits, (106, 200) misses. Anchor 4 lies at 60 / 6 + 30 = 40 below y 200, so at (100, 240).
    // (108, 238) is 8 away from anchor 5 in both directions and only 4 from anchor 6.
    const std::vector<Case> cases = {
        {100, 200, 1},
        {105, 195, 1},
        {106, 200, -1},
        {130, 204, 2},
        {160, 200, 3},
        // Anchor 4 lies w / 6 + h below the corner.
        {100, 240, 4},
        // Anchors 5 and 6 both answer here: the first in order wins.
        {102, 232, 5},
        {108, 238, 6},
        {300, 300, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
        EXPECT_EQ(context.hitAnchor(c.px, c.py), c.anchor);
    }
}

TEST(KnowledgeEditing, CloneOwnsCopiesOfEverythingAndOutlivesItsSource)
{
    IdCounter ids;
    std::unique_ptr<KnowRep> source = makeKnowledge();
    source->x = 200;
    source->y = 300;
    source->disabled = 1;
    source->headerWord = 9;
    source->endReaction.kind = 34;
    source->endReaction.setName("Done");
    std::unique_ptr<KnowRep> copy(static_cast<KnowRep*>(source->clone()));
    // Copied records carry -1 until they are given an id, so they cannot be mistaken for their
    // sources by id.
    EXPECT_EQ(copy->id, -1);
    // The copy is moved by 10 on both axes: 200 becomes 210 and 300 becomes 310.
    EXPECT_EQ(copy->x, 210);
    EXPECT_EQ(copy->y, 310);
    EXPECT_EQ(copy->disabled, 1);
    EXPECT_EQ(copy->headerWord, 9);
    EXPECT_STREQ(copy->endReaction.eventName(), "Done");
    // Pointers back to the knowledge base must lead to the copy, in the record itself and in
    // everything below it. One left on the source would dangle after the reset further down.
    EXPECT_EQ(copy->knowledge, copy.get());
    // The work list is scratch space that points at the source's items, so it starts empty instead
    // of being copied.
    EXPECT_EQ(copy->workList1.count, 0);
    ASSERT_EQ(copy->contexts.count(), 2);
    for (int i = 0; i < 2; ++i) {
        CntxtRep* context = copy->contexts.at(i);
        EXPECT_NE(context, source->contexts.at(i));
        EXPECT_EQ(context->id, -1);
        EXPECT_EQ(context->knowledge, copy.get());
        ASSERT_NE(context->entryPoint, nullptr);
        EXPECT_EQ(context->entryPoint->owner, context);
        EXPECT_EQ(context->entryPoint->knowledge, copy.get());
        ASSERT_EQ(context->ruleCount(), 2);
        EXPECT_EQ(context->ruleAt(1)->owner, context);
        EXPECT_EQ(context->ruleAt(1)->id, -1);
    }
    ASSERT_EQ(copy->texts.count, 1);
    EXPECT_NE(copy->texts.items[0], source->texts.items[0]);
    EXPECT_EQ(copy->texts.items[0]->knowledge, copy.get());
    EXPECT_NE(copy->userInterface.get(), source->userInterface.get());
    EXPECT_EQ(copy->userInterface->owner, copy.get());
    EXPECT_NE(copy->userInterface->getGroup("K"), nullptr);

    // Written once while the source still exists, as the text to compare with after the source is
    // gone.
    const std::string before = writeToString([&](FILE* f) { copy->write(f); });
    source.reset();
    // Everything the copy holds is its own: it is written the same without its source.
    EXPECT_EQ(writeToString([&](FILE* f) { copy->write(f); }), before);
    // Linking and deleting follow the pointers between the items and their owners, which a plain
    // write need not do, so both are run without the source as well.
    copy->relink();
    copy->deleteItem(copy->contexts.at(0)->entryPoint);
}
