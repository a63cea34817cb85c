/*
 * Checks formations whose slots are built from a pattern of points: slot 0 holds the leader and
 * the others hold followers placed relative to it. A formation needs its pattern set and a
 * notification before it has slots, then a leader, then joining members. The later tests cover
 * copying, taking over another layout, and a list that creates formations from patterns and drops
 * disabled ones and copies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "RunTimeDoubles.h"
#include "dbmodel/FormPattern.h"
#include "simobjects/Ov_Formation.h"

namespace {
// Allocates the point on the heap for handing to a pattern; the tests do not delete it themselves.
FormPoint* pointAt(float x, float y, float z)
{
    auto* p = new FormPoint;
    p->x = x;
    p->y = y;
    p->z = z;
    return p;
}

// A pattern of four points: the leader, then 50 m ahead, left and right.
struct Layout {
    // The pattern, definitions and entities are declared ahead of the formation that points at
    // them, so they are destroyed after it.
    FormPattern pattern{0, 0, "Diamond"};
    TestDef leadDef{14, "Lead"};
    TestDef wingDef{14, "Wing"};
    RecEntity lead{&leadDef, "lead"};
    RecEntity a{&wingDef, "a"};
    RecEntity b{&wingDef, "b"};
    RecEntity c{&wingDef, "c"};
    RecEntity d{&wingDef, "d"};
    Ov_Formation formation{5};
    Layout()
    {
        pattern.addPoint(pointAt(0, 0, 0));
        pattern.addPoint(pointAt(0, 50, 0));
        pattern.addPoint(pointAt(-20, 0, 0));
        pattern.addPoint(pointAt(20, 0, 0));
        formation.definition = &pattern;
        // Builds the slots from the definition, so it has to come after the points are added and
        // the definition is set.
        formation.notify(111, nullptr);
    }
};

Ov_Formation* makeFormation(Ov_Pattern*, int id) { return new Ov_Formation(id); }
}  // namespace

TEST(Formation, SlotsJoinLeaveAndSwap)
{
    Layout l;
    ASSERT_EQ(l.formation.slots.count, 4);
    EXPECT_EQ(l.formation.isEmpty(), 1);
    // With no followers there is nobody to wait for, so an empty formation counts as arrived.
    EXPECT_EQ(l.formation.allArrived(), 1);
    EXPECT_EQ(l.formation.setLeader(&l.lead, 0), 1);
    // join answers the slot index it filled, 1 to 3 here. Since slot 0 belongs to the leader, 0 is
    // free to mean that there was no room, as for the fourth follower.
    EXPECT_EQ(l.formation.join(&l.a), 1);
    EXPECT_EQ(l.formation.join(&l.b), 2);
    EXPECT_EQ(l.formation.join(&l.c), 3);
    EXPECT_EQ(l.formation.join(&l.d), 0);
    EXPECT_EQ(l.formation.hasFreeSlot(), 0);
    EXPECT_EQ(l.formation.isEmpty(), 0);
    // Counted from one, unlike the answer of join: b sits in slot 2 and gives 3. An entity that is
    // not a member gives 0.
    EXPECT_EQ(l.formation.indexOf(&l.b), 3);
    EXPECT_EQ(l.formation.slotOf(&l.d), nullptr);
    // The name compared is that of the leader's definition, "Lead", not the entity's own "lead".
    EXPECT_EQ(l.formation.isLeader("Lead"), 1);
    EXPECT_EQ(l.formation.isLeader("lead"), 0);

    EXPECT_EQ(l.formation.allArrived(), 0);
    // Starts at 1 because the leader's own flag is not needed for the formation to count as
    // arrived.
    for (int i = 1; i < 4; ++i)
        l.formation.slots.items[i]->arrived = 1;
    EXPECT_EQ(l.formation.allArrived(), 1);

    // Slot 0 cannot be swapped, so both members stay where they were. The same goes for index 4
    // below, one past the last slot.
    l.formation.swapMembers(0, 2);
    EXPECT_EQ(l.formation.slots.items[0]->member, &l.lead);
    EXPECT_EQ(l.formation.slots.items[2]->member, &l.b);
    l.formation.swapMembers(1, 3);
    EXPECT_EQ(l.formation.slots.items[1]->member, &l.c);
    EXPECT_EQ(l.formation.slots.items[1]->arrived, 1);  // the flag stays with the slot
    l.formation.swapMembers(1, 4);
    EXPECT_EQ(l.formation.slots.items[1]->member, &l.c);

    // leave answers the slot index that was emptied and clears its arrived flag, so a later member
    // does not inherit it.
    EXPECT_EQ(l.formation.leave(&l.b), 2);
    EXPECT_EQ(l.formation.slots.items[2]->arrived, 0);
    EXPECT_EQ(l.formation.leave(&l.d), 0);
    EXPECT_EQ(l.formation.leave(&l.lead), 0);  // the leader's index, as for a stranger

    // The delivery record is shared, so earlier entries have to go before counting.
    deliveries().clear();
    l.formation.join(&l.b);
    l.formation.raiseToMembers("_Go");
    int got = 0;
    for (const Delivery& delivery : deliveries())
        got += delivery.name == "_Go";
    // All four slots are filled, but the leader is not sent the event.
    EXPECT_EQ(got, 3);
}

TEST(Formation, PlacesFollowTheLeader)
{
    Layout l;
    l.lead.position = WCoord(100, 200, 30, 0);
    // Heading pi/2 points along +x, so the point 50 m ahead lands at x 100 + 50 = 150 while y
    // stays 200.
    ASSERT_EQ(l.formation.setLeader(&l.lead, static_cast<float>(M_PI / 2)), 1);
    const WCoord& ahead = l.formation.slots.items[1]->place;
    EXPECT_NEAR(ahead.x, 150, 1e-3);
    EXPECT_NEAR(ahead.y, 200, 1e-3);
    EXPECT_NEAR(ahead.z, 30, 1e-3);
    EXPECT_DOUBLE_EQ(l.formation.slots.items[0]->place.x, 100);

    // The second argument scales the layout: 50 m becomes 100 m, giving x 200. The point 20 m to
    // the left becomes 40 m, giving y 200 + 40 = 240.
    l.formation.updatePositions(static_cast<float>(M_PI / 2), 2);
    EXPECT_NEAR(l.formation.slots.items[1]->place.x, 200, 1e-3);
    // Left of the leader (heading -pi/2 from it) turned by pi/2: 40 m behind.
    EXPECT_NEAR(l.formation.slots.items[2]->place.y, 240, 1e-3);

    // Without a definition there are no slots, so a leader is refused.
    Ov_Formation none(3);
    EXPECT_EQ(none.setLeader(&l.lead, 0), 0);
    l.formation.slots.items[0]->member = nullptr;
    l.formation.slots.items[1]->place = WCoord();
    l.formation.updatePositions(0, 1);
    EXPECT_DOUBLE_EQ(l.formation.slots.items[1]->place.y, 0);  // no leader: nothing moves
}

TEST(Formation, CopiesLayoutsAndDeletedMembers)
{
    Layout l;
    l.formation.setLeader(&l.lead, 0);
    l.formation.join(&l.a);
    l.formation.join(&l.b);
    l.formation.join(&l.c);
    l.formation.slots.items[2]->arrived = 1;
    // The copy keeps the id, the slots and their arrived flags but starts without members, and is
    // marked as a copy.
    Ov_Formation copy(l.formation);
    EXPECT_EQ(copy.id, 5);
    EXPECT_EQ(copy.isCopy, 1);
    ASSERT_EQ(copy.slots.count, 4);
    EXPECT_EQ(copy.slots.items[1]->member, nullptr);
    EXPECT_EQ(copy.slots.items[2]->arrived, 1);

    FormPattern pair(0, 0, "Pair");
    pair.addPoint(pointAt(0, 0, 0));
    pair.addPoint(pointAt(0, -10, 0));
    Ov_Formation small(9);
    small.definition = &pair;
    small.notify(111, nullptr);
    // Members keep their slot index under the new layout. Going from four slots to two keeps the
    // leader and a, while b and c lose their places.
    l.formation.takeLayout(small);
    EXPECT_EQ(l.formation.definition, &pair);
    ASSERT_EQ(l.formation.slots.count, 2);
    EXPECT_EQ(l.formation.slots.items[0]->member, &l.lead);
    EXPECT_EQ(l.formation.slots.items[1]->member, &l.a);
    EXPECT_EQ(l.formation.indexOf(&l.c), 0);  // beyond the new slots: dropped

    // An entity that goes away leaves every formation, the leader's slot included.
    Ov_FormationList list;
    list.formations.add(new Ov_Formation(l.formation));
    // The copy came without members, so the leader is put in by hand to give forgetMember
    // something to clear.
    list.formations.items[0]->slots.items[0]->member = &l.lead;
    EXPECT_EQ(list.findByMember(&l.lead), list.formations.items[0]);
    list.forgetMember(&l.lead);
    EXPECT_EQ(list.findByMember(&l.lead), nullptr);
    EXPECT_EQ(list.findByLeaderName("Lead"), nullptr);
}

TEST(Formation, ListCreatesUpdatesAndDropsCopies)
{
    Layout l;
    FormPattern line(0, 0, "Line");
    // A formation made by the list takes its id from its pattern, so the ids must be set before
    // creation.
    line.id = 31;
    line.addPoint(pointAt(0, 0, 0));
    line.addPoint(pointAt(0, -10, 0));
    l.pattern.id = 30;

    Ov_FormationList list;
    list.createFormation(nullptr, &l.pattern);  // no factory: nothing
    EXPECT_EQ(list.formations.count, 0);
    list.factory = makeFormation;
    list.createFormation(nullptr, &l.pattern);
    // The same pattern a second time adds nothing: three calls leave two formations.
    list.createFormation(nullptr, &l.pattern);
    list.createFormation(nullptr, &line);
    ASSERT_EQ(list.formations.count, 2);
    Ov_Formation* diamond = list.findByName("Diamond");
    ASSERT_NE(diamond, nullptr);
    EXPECT_EQ(diamond->id, 30);
    EXPECT_EQ(diamond->list, &list);
    EXPECT_EQ(diamond->slots.count, 4);
    EXPECT_EQ(list.findById(31), list.findByName("Line"));

    // Disabled: with only a leader it goes, with a follower it stays.
    diamond->setLeader(&l.lead, 0);
    Ov_Formation* lineRun = list.findByName("Line");
    lineRun->setLeader(&l.lead, 0);
    lineRun->join(&l.a);
    // Disabling does not remove anything yet; update() does that and spares a formation that still
    // has followers.
    diamond->disable();
    lineRun->disable();
    list.update();
    ASSERT_EQ(list.formations.count, 1);
    EXPECT_EQ(list.formations.items[0], lineRun);

    list.formations.add(new Ov_Formation(*lineRun));
    list.formations.add(new Ov_Formation(*lineRun));
    EXPECT_EQ(list.formations.count, 3);
    // Goes by the copy mark, not by id or name, which the copies share with the running formation.
    list.removeCopies();
    ASSERT_EQ(list.formations.count, 1);
    EXPECT_EQ(list.formations.items[0], lineRun);

    list.notifyAll(122, nullptr);  // a start empties the slots and enables
    EXPECT_EQ(lineRun->disabled, 0);
    EXPECT_EQ(lineRun->indexOf(&l.a), 0);
}
