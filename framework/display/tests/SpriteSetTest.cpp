// Sprite sets and the HMI definition's set list: names, ids, binding, finds, bounds,
// the current list, alignment and the runtime-file section's refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TestSprites.h"
#include "display/HmiSprites.h"
#include "display/MouseEvent.h"

namespace {

// Stands in as the factory that readRunFile asks for a set by name. It knows "Knobs" alone, and
// its null for other names is what the refusal case relies on.
SpriteMgr* makePlain(const char* name) { return std::string(name) == "Knobs" ? new PlainSet : nullptr; }

// Gives back readRunFile's own answer, 1 for a section that was read and 0 for a refused one. The
// stream is closed before the caller looks at the sets.
int readSection(HmiSprites& hmi, const std::string& text)
{
    FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    const int ok = hmi.readRunFile(f);
    std::fclose(f);
    return ok;
}

}  // namespace

TEST(SpriteSet, UniqueNames)
{
    struct Case {
        std::vector<const char*> taken;
        const char* text;
        const char* unique;
    };
    // A free name is returned as it is. A taken one has its number counted up until it is free:
    // "Knob2" gives "Knob3", not "Knob21". A name of digits alone is not counted up to "13" but
    // gets a digit appended, so "12" gives "122".
    const Case cases[] = {
        {{"Knob", "Knob1", "Knob2"}, "Knob", "Knob3"},
        {{"Knob", "Knob1", "Knob2"}, "Lamp", "Lamp"},
        {{"Knob", "Knob1", "Knob2"}, "Knob2", "Knob3"},
        {{"Knob"}, "Knob", "Knob1"},
        {{"12"}, "12", "122"},
    };
    for (const Case& c : cases) {
        PlainSet set;
        for (const char* n : c.taken)
            set.add(n);
        EXPECT_STREQ(set.uniqueName(c.text), c.unique) << c.text;
    }
}

TEST(SpriteSet, IdsFollowTheListAndBindKeepsTheFirstOfTwoNames)
{
    PlainSet set;
    set.add("A");
    set.add("B");
    set.add("C");
    // Ids are places counted from 1, so removing B moves C from id 3 to id 2.
    set.removeByName("B");
    ASSERT_EQ(set.sprites.count, 2);
    EXPECT_EQ(set.sprites.items[0]->id, 1);
    EXPECT_EQ(set.sprites.items[1]->id, 2);
    EXPECT_STREQ(set.sprites.items[1]->name, "C");

    PlainSet twins;
    SquareSprite* first = twins.add("Twin");
    // Adding does not refuse a repeated name; it is bind that drops the later sprite.
    twins.add("Twin");
    twins.bind();
    ASSERT_EQ(twins.sprites.count, 1);
    EXPECT_EQ(twins.sprites.items[0], first);
    EXPECT_EQ(first->binds, 1);
    EXPECT_EQ(first->refreshes, 1);
    EXPECT_EQ(first->owner, &twins);

    // A clone takes a free name.
    SquareSprite* clone = static_cast<SquareSprite*>(set.addClone(set.sprites.items[0], 3, 4));
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->name, "A1");
    EXPECT_EQ(clone->id, 3);
    // canCloneAt answers from this flag, and addClone must then return null.
    first->cloneable = 0;
    EXPECT_EQ(twins.addClone(first, 0, 0), nullptr);
    // The list goes from A, C, A1 to A, A1, C. C is now last, so moving it down answers 0.
    EXPECT_EQ(set.moveUp(clone), 1);
    EXPECT_EQ(set.sprites.items[1], clone);
    EXPECT_EQ(set.moveDown(set.sprites.items[2]), 0);
}

TEST(SpriteSet, FindsBoundsAndTests)
{
    HmiSprites hmi;
    auto* knobs = new PlainSet("Knobs", SP_Knob);
    auto* lamps = new PlainSet("Lamp", SP_Lamp);
    hmi.sets->add(knobs);
    hmi.sets->add(lamps);
    // The s is added to the name asked for and never taken away: "Knob" finds "Knobs", but "Lamps"
    // does not find "Lamp".
    EXPECT_EQ(hmi.findSet("Knob"), knobs) << "with an s";
    EXPECT_EQ(hmi.findSet("Lamp"), lamps);
    EXPECT_EQ(hmi.findSet("Lamps"), nullptr);
    EXPECT_EQ(hmi.findSetByKind(SP_Lamp), lamps);

    SpriteBounds empty;
    // With no sprites the box stays inside out, its minimums above its maximums, so a caller can
    // tell it from a real one.
    hmi.bounds(&empty);
    EXPECT_EQ(empty.xmin, 99999);
    EXPECT_EQ(empty.ymax, -99999);
    EXPECT_EQ(empty.xmax, -99999);
    EXPECT_EQ(empty.ymin, 99999);

    SquareSprite* k = knobs->add("K");
    // K at (20, 0) covers x 15 to 25 and y -5 to 5; L at (0, -30) covers x -5 to 5 and y -35 to
    // -25. The union is x -5 to 25 and y -35 to 5.
    k->x = 20;
    SquareSprite* l = lamps->add("L");
    l->y = -30;
    SpriteBounds b;
    hmi.bounds(&b);
    EXPECT_EQ(b.xmin, -5);
    EXPECT_EQ(b.xmax, 25);
    EXPECT_EQ(b.ymin, -35);
    EXPECT_EQ(b.ymax, 5);
    EXPECT_EQ(hmi.findSprite(SP_Lamp, "L"), l);
    EXPECT_EQ(hmi.findSprite(SP_Lamp, "K"), nullptr);
    EXPECT_EQ(hmi.findSpriteByKindName(SP_Knob, "K"), k);
    // Each set numbers its own sprites, so K and L both have id 1 and the kind decides between
    // them.
    EXPECT_EQ(hmi.findSpriteByKindId(SP_Lamp, 1), l);
    EXPECT_EQ(hmi.totalSprites(), 2);
    EXPECT_EQ(hmi.countNonEmptySets(), 2);
    EXPECT_EQ(hmi.spritesOfSet(SP_Knob)->count, 1);
    EXPECT_EQ(knobs->anyPointTestA(0, 0), 0);
    k->hit = 1;
    EXPECT_EQ(knobs->anyPointTestA(0, 0), 1);
    EXPECT_EQ(knobs->firstHit(MouseEvent{}), k);
}

TEST(SpriteSet, CurrentListOrdersAndAlignment)
{
    HmiSprites hmi;
    auto* set = new PlainSet;
    hmi.sets->add(set);
    KArray<Sprite> shown;
    hmi.currentList = &shown;
    SquareSprite* a = set->add("A");
    SquareSprite* b = set->add("B");
    SquareSprite* c = set->add("C");
    a->order = 1;
    b->order = 0;
    // B is added after A but has the lower order, 0 against 1, so it must be placed first.
    hmi.addToCurrent(a);
    hmi.addToCurrent(b);
    ASSERT_EQ(shown.count, 2);
    EXPECT_EQ(shown.items[0], b);
    hmi.addToCurrent(c);
    EXPECT_EQ(c->order, 4);
    EXPECT_EQ(shown.items[2], c);
    // Adding a sprite that is already in the list changes nothing.
    hmi.addToCurrent(c);
    EXPECT_EQ(shown.count, 3);
    // Linking replaces the orders 0, 1 and 4 by the places 0, 1 and 2.
    hmi.link();
    EXPECT_EQ(b->order, 0);
    EXPECT_EQ(a->order, 1);
    EXPECT_EQ(c->order, 2);

    EXPECT_EQ(hmi.align(5), 0) << "nothing selected";
    hmi.selection.add(a);
    a->x = 7;
    EXPECT_EQ(hmi.align(5), 1);
    EXPECT_FLOAT_EQ(a->x, 7) << "one sprite moves nothing";
    // The first sprite selected is the reference. Mode 5 gives B the x of A, 7, and leaves its y
    // at 3; mode 6 gives it the y of A, 0. The answer is the number of sprites selected.
    hmi.selection.add(b);
    b->y = 3;
    EXPECT_EQ(hmi.align(5), 2);
    EXPECT_FLOAT_EQ(b->x, 7);
    EXPECT_FLOAT_EQ(b->y, 3);
    EXPECT_EQ(hmi.align(6), 2);
    EXPECT_FLOAT_EQ(b->y, 0);

    // The selection still points to A, so it is emptied before A is deleted.
    hmi.selection.removeAll();
    // The link made the first panel's list current.
    EXPECT_EQ(hmi.currentList, &hmi.panels.items[0]->sprites);
    hmi.currentList = &shown;
    hmi.deleteSprite(a);
    EXPECT_EQ(shown.count, 2);
    // A is looked up by name, as its pointer must not be used after deleteSprite.
    EXPECT_EQ(set->findSpriteByName("A"), nullptr);
    // shown is destroyed before hmi, being declared later, so hmi must not keep pointing to it.
    hmi.currentList = nullptr;
}

TEST(SpriteSection, RefusesWhatItCannotRead)
{
    struct Case {
        const char* what;
        std::string text;
        int ok;
        int sets;
    };
    const std::string longName(80, 'k');
    // A section is a count, then for each set its name and two integers. A refused text must leave
    // no set behind, even when the factory knows the name and only the integers are missing.
    const Case cases[] = {
        {"a count of 0", "0\n", 1, 0},
        {"a known set", "1\nKnobs\n0\n0\n", 1, 1},
        {"a set the factory does not make", "1\nGauges\n0\n0\n", 0, 0},
        {"a set name of 80 characters", "1\n" + longName + "\n0\n0\n", 0, 0},
        {"a negative count", "-1\n", 0, 0},
        {"a missing header", "1\nKnobs\n", 0, 0},
        {"no count", "", 0, 0},
    };
    for (const Case& c : cases) {
        HmiSprites hmi;
        hmi.newSpriteSet = makePlain;
        EXPECT_EQ(readSection(hmi, c.text), c.ok) << c.what;
        EXPECT_EQ(hmi.sets->count, c.sets) << c.what;
    }

    // A section of no sets leaves the sets there, emptied.
    HmiSprites hmi;
    auto* set = new PlainSet;
    set->add("K");
    hmi.sets->add(set);
    EXPECT_EQ(readSection(hmi, "0\n"), 1);
    EXPECT_EQ(hmi.sets->count, 1);
    EXPECT_EQ(set->sprites.count, 0);
}

TEST(SpriteSet, ASetThatDropsASpriteOfARepeatedNameNumbersTheRestByPlace)
{
    // Reading numbers a set's sprites by their place: a set whose binding drops one does
    // the same, or its next save would give ids that the save after it changes.
    PlainSet set;
    // The second A is dropped, so C moves from fourth to third place and its id from 4 to 3.
    for (const char* name : {"A", "B", "A", "C"})
        set.add(name);
    set.bind();
    ASSERT_EQ(set.sprites.count, 3);
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(set.sprites.items[i]->name, names[i]);
        EXPECT_EQ(set.sprites.items[i]->id, i + 1) << names[i];
    }
}
