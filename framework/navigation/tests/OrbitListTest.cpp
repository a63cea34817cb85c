// The orbit list: order, update, purge, names, conversions and the orbit section.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OrbitTestSupport.h"
#include "RNavTestSupport.h"
#include "navigation/OrbitList.h"
#include "navigation/OrbitTLE.h"

using namespace rnavtest;
using namespace orbittest;

namespace {

// A list that deletes what it holds when the test ends, as its container does.
struct OwnedList : OrbitList {
    // The derived destructor body runs while the OrbitList part is still whole, so deleteAll can
    // free the records. A plain OrbitList in these tests is emptied by an explicit deleteAll
    // instead.
    ~OwnedList() override { deleteAll(); }
};

std::vector<std::string> names(const OrbitList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.at(i)->name);
    return out;
}

}  // namespace

// The third argument of create picks the class: 1 makes an element set, 0 an element orbit. Five
// records are mixed so that update meets records it can track, records it cannot, and one without
// a model.
TEST(OrbitList, UpdateKeepsEveryRecordAndTracksThoseItCan)
{
    OwnedList list;
    OrbitRep* b = list.create(0, 0, 0, "b");
    OrbitRep* tle1 = list.create(0, 0, 1, "C1");
    OrbitRep* tle2 = list.create(0, 0, 1, "C2");
    OrbitRep* a = list.create(0, 0, 0, "a");
    OrbitRep* unchecked = list.create(0, 0, 0, "d");
    // Created as b, C1, C2, a, d and listed with the capitals first, so the order follows
    // character codes and not the alphabet regardless of case.
    EXPECT_EQ(names(list), (std::vector<std::string>{"C1", "C2", "a", "b", "d"})) << "sorted by name";
    EXPECT_EQ(a->epoch, 2451545.0);
    EXPECT_EQ(a->owner, &list);
    EXPECT_GE(a->id, 0);
    a->check();
    b->check();
    EXPECT_EQ(list.checkAll(), 1);  // element orbits ready; element sets answer 1 too
    // Dropping the model after checkAll leaves "d" an element orbit that cannot be tracked. The
    // update below therefore answers 2, for "a" and "b" alone, while all five records stay.
    unchecked->releaseModel();

    // Two failing element sets in a row, then records that still get their tracks.
    EXPECT_EQ(list.update(2459000.5), 2);
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(tle1->track.count, 0);
    EXPECT_EQ(tle2->track.count, 0);
    EXPECT_GT(a->track.count, 0);
    EXPECT_GT(b->track.count, 0);
    EXPECT_EQ(unchecked->track.count, 0);
    // A scenario without a start date: no tracks, no record lost.
    EXPECT_EQ(list.update(0), 0);
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(a->track.count, 0);

    const std::string saved = writeToString([&](FILE* f) { list.write(f); });
    EXPECT_EQ(saved.substr(0, 2), "5\n") << "the element sets are written back";
}

// The two marked records are neighbours on purpose: a loop that deletes index 1 and then moves on
// to index 2 would step over "c". markAll leaves removeMark alone, since "a" and "d" survive the
// purge.
TEST(OrbitList, PurgeDeletesMarkedRecordsInARow)
{
    OwnedList list;
    for (const char* n : {"a", "b", "c", "d"})
        list.create(0, 0, 0, n);
    list.at(1)->removeMark = 1;
    list.at(2)->removeMark = 1;
    list.markAll();
    list.visitMarked(3);
    EXPECT_EQ(list.count(), 4) << "the visit of marked records changes nothing";
    list.purge();
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "d"}));
}

TEST(OrbitList, LookupsNamesAndConversions)
{
    OwnedList list;
    OrbitRep* sat = list.create(0, 0, 0, "Sat");
    OrbitRep* tle = list.create(5, 5, 1, "Tle");
    EXPECT_EQ(list.find("Sat"), sat);
    EXPECT_EQ(list.find("sat"), nullptr) << "case-sensitive";
    EXPECT_EQ(list.findById(tle->id), tle);
    EXPECT_EQ(list.findByKindId(131, sat->id), sat);
    EXPECT_EQ(list.getAll(119), nullptr);
    // The array belongs to the caller but its records still belong to the list. It is freed first
    // at the end of the test, and the list then deletes the records.
    std::unique_ptr<KArray<BaseObj>> all(list.getAll(131));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->count, 2);
    EXPECT_EQ(list.add(sat), sat);
    EXPECT_EQ(list.count(), 2) << "a record already present is not added again";

    // This record is outside the list, so its name clashes with the listed "Sat" and must be
    // varied. Once it is called "New" there is no clash and the name comes back unchanged.
    OrbitRep fresh(nullptr, 0, 0, "Sat");
    const std::string made = list.uniqueName(&fresh);
    EXPECT_EQ(made.substr(0, 3), "Sat");
    EXPECT_NE(made, "Sat");
    EXPECT_EQ(list.find(made.c_str()), nullptr);
    fresh.setName("New");
    EXPECT_STREQ(list.uniqueName(&fresh), "New");

    sat->listener = tle;
    EXPECT_EQ(list.findByListener(tle), sat);
    EXPECT_EQ(list.findByListener(sat), nullptr);
    sat->listener = nullptr;

    list.hideAll();
    EXPECT_EQ(sat->visible, 0);
    list.showAll();
    EXPECT_EQ(tle->visible, 1);

    // Selected element sets become element orbits in place.
    tle->select(1);
    EXPECT_EQ(list.getSelected(131), tle);
    const int changes = list.orbits.changes;
    list.convertSelectedTle();
    EXPECT_EQ(list.orbits.changes, changes + 1);
    // An object cannot change its class, so the conversion puts another object at the same index.
    // The pointer tle must not be used from here on.
    OrbitRep* converted = list.at(1);
    EXPECT_EQ(dynamic_cast<OrbitTLE*>(converted), nullptr);
    EXPECT_EQ(converted->isTle, 0);
    EXPECT_STREQ(converted->name, "Tle");
    EXPECT_EQ(converted->x, 5);
}

TEST(OrbitList, SectionsOfOlderVersionsAndDamage)
{
    // Before 420 the section has no kind lines and every record is an element set.
    const std::string old = "1\n" + basePart("Old", 3, 418) + "1\t1\t1\t0\t0\n1@X\n" +
                            "1\t2\t3\t0.1\t28\t9000\n0\t0\t18\t20000\t20000\t288\n0\n";
    OwnedList list;
    FILE* f = memoryStream(old);
    ASSERT_EQ(list.read(f, 418), 1);
    std::fclose(f);
    ASSERT_EQ(list.count(), 1);
    EXPECT_NE(dynamic_cast<OrbitTLE*>(list.at(0)), nullptr);
    // The constructor sets isTle to 1 but this read leaves 0, so the class and the flag disagree.
    // Only the class tells that this is an element set.
    EXPECT_EQ(list.at(0)->isTle, 0) << "whatever the record held";
    // Written at the current version the record is still an element set.
    const std::string current = writeToString([&](FILE* out) { list.write(out); });
    // The flag is still 0 in the list just written, so the kind that brings back an OrbitTLE here
    // cannot have come from isTle.
    OwnedList again;
    f = memoryStream(current);
    ASSERT_EQ(again.read(f, 687), 1);
    std::fclose(f);
    EXPECT_NE(dynamic_cast<OrbitTLE*>(again.at(0)), nullptr);
    EXPECT_EQ(writeToString([&](FILE* out) { again.write(out); }), current);

    OwnedList rep;
    rep.create(0, 0, 0, "A")->check();
    const std::string good = writeToString([&](FILE* out) { rep.write(out); });
    struct Case {
        const char* name;
        std::string text;
    };
    std::string overCounted = good;
    // Replacing one character works because the count has one digit. The reader then looks for a
    // second and third record that the text does not hold.
    overCounted[0] = '3';
    for (const Case& c : std::vector<Case>{{"over-counted", overCounted},
                                           {"cut in a record", good.substr(0, good.size() / 2)},
                                           {"no list flag", good.substr(0, good.size() - 2)},
                                           {"no count", ""},
                                           {"negative count", "-1\n0\n"}}) {
        SCOPED_TRACE(c.name);
        // A new list for each case: records read before the failure are freed with it and cannot
        // leak into the next case.
        OwnedList back;
        f = memoryStream(c.text);
        EXPECT_EQ(back.read(f, 687), 0);
        std::fclose(f);
    }
}
