// The number index of the entity manager: it must answer exactly what a scan of the
// list in creation order answers, through creation, removal, re-creation, shared
// numbers and clearing.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "core/EntityIndex.h"

using namespace coretest;

namespace {

rtEntity* scan(const std::vector<rtEntity*>& list, std::uint32_t number)
{
    for (rtEntity* e : list)
        if (e->number == number)
            return e;
    return nullptr;
}

// Random creations and removals over a small number space, so that numbers are shared,
// probe runs collide and removals shift runs, checked after every step against a scan.
TEST(EntityIndex, AnswersAsTheScanDoes)
{
    std::vector<std::unique_ptr<rtEntity>> pool;
    std::vector<rtEntity*> list;
    rtEntityIndex index;
    std::uint32_t seed = 12345;
    auto random = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    const std::uint32_t numbers = 300;
    for (int step = 0; step < 3000; ++step) {
        const std::uint32_t op = random(10);
        if (op < 6 || list.empty()) {
            auto e = std::make_unique<rtEntity>();
            // Now and then the largest numbers, the unset 0xFFFFFFFF among them.
            e->number = random(20) == 0 ? 0xFFFFFFFFu - random(3) : random(numbers);
            list.push_back(e.get());
            index.insert(e.get());
            pool.push_back(std::move(e));
        } else if (op < 9) {
            const std::size_t at = random(static_cast<std::uint32_t>(list.size()));
            rtEntity* gone = list[at];
            index.erase(gone, list.data(), static_cast<int>(list.size()));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (step % 7 == 0) {
            index.rebuild(list.data(), static_cast<int>(list.size()));
        }
        ASSERT_EQ(index.size(), static_cast<int>(list.size())) << step;
        for (std::uint32_t n = 0; n < numbers + 20; ++n)
            ASSERT_EQ(index.find(n), scan(list, n)) << "step " << step << " number " << n;
        for (std::uint32_t n = 0xFFFFFFFFu - 3; n != 0; ++n)
            ASSERT_EQ(index.find(n), scan(list, n)) << "step " << step << " number " << n;
    }
    // Emptied one by one, it answers nothing and takes entities again.
    while (!list.empty()) {
        index.erase(list.back(), list.data(), static_cast<int>(list.size()));
        list.pop_back();
    }
    EXPECT_EQ(index.size(), 0);
    for (std::uint32_t n = 0; n < numbers; ++n)
        ASSERT_EQ(index.find(n), nullptr) << n;
    index.insert(pool.front().get());
    EXPECT_EQ(index.find(pool.front()->number), pool.front().get());
    testing::internal::CaptureStdout();  // entities say when they go
    pool.clear();
    testing::internal::GetCapturedStdout();
}

TEST(EntityIndex, EmptyAndUnknown)
{
    rtEntityIndex index;
    EXPECT_EQ(index.find(0), nullptr);
    EXPECT_EQ(index.find(0xFFFFFFFFu), nullptr);
    index.erase(nullptr, nullptr, 0);
    index.rebuild(nullptr, 0);
    EXPECT_EQ(index.size(), 0);
}

std::string quiet(const std::function<void()>& f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

const std::array<int, 7> kHelo = {1, 2, 225, 20, 2, 10, 0};

TEST(EntityMgr, LookUpThroughCreateRemoveAndRecreate)
{
    World w;
    addMapEntry(w.db, kHelo, w.box);
    rtEntity *first = nullptr, *twin = nullptr, *again = nullptr;
    quiet([&] {
        for (std::uint16_t n = 1; n <= 500; ++n)
            w.mgr.createFromLan(LanEntity(n, "e", "box").msg());
        first = w.mgr.find(7);
        // A second entity of a number already held (a direct creation does not check).
        twin = w.mgr.createFromDis(pdu(7, kHelo, "twin"));
    });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(w.mgr.find(7), first);  // the earlier one answers
    EXPECT_EQ(w.mgr.find(0), nullptr);
    EXPECT_EQ(w.mgr.find(501), nullptr);
    EXPECT_EQ(w.mgr.find(0xFFFFFFFFu), nullptr);

    quiet([&] { w.mgr.removeFromLan(LanEntity(7, "e", "box").msg()); });
    EXPECT_EQ(w.mgr.find(7), twin);
    quiet([&] { w.mgr.removeFromLan(LanEntity(7, "e", "box").msg()); });
    EXPECT_EQ(w.mgr.find(7), nullptr);
    quiet([&] { again = w.mgr.createFromLan(LanEntity(7, "again", "box").msg()); });
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(w.mgr.find(7), again);
    for (std::uint32_t n = 1; n <= 500; ++n)
        ASSERT_NE(w.mgr.find(n), nullptr) << n;
    EXPECT_EQ(w.mgr.entities.count, 500);

    // A removal of an entity the manager does not hold changes nothing.
    rtEntity stranger;
    stranger.number = 8;
    w.mgr.remove(&stranger);
    w.mgr.remove(nullptr);
    EXPECT_EQ(w.mgr.entities.count, 500);
    EXPECT_NE(w.mgr.find(8), nullptr);
}

TEST(EntityMgr, ClearAndListEmptiedFromOutside)
{
    World w;
    w.box->showName = 1;  // labels too
    // A child of the entity group that is no entity's stays, in its place.
    osg::ref_ptr<osg::Node> foreign = new osg::Group;
    w.scene.entities->addChild(foreign);
    quiet([&] {
        for (std::uint16_t n = 1; n <= 50; ++n) {
            w.mgr.createFromLan(LanEntity(n, "e", "box").msg());
            w.mgr.updateState(LanState(n, n, 0, 0).msg());
        }
        w.mgr.tick(0.1f);
        w.mgr.find(3)->dock(w.mgr.find(40));  // rides on a later entity
        w.mgr.find(45)->dock(w.mgr.find(2));  // rides on an earlier one
    });
    ASSERT_EQ(w.scene.entities->getNumChildren(), 49u);
    ASSERT_EQ(w.scene.labels->getNumChildren(), 50u);

    const std::string out = quiet([&] { w.mgr.clear(); });
    EXPECT_NE(out.find("Deleting entity e\n"), std::string::npos);
    ASSERT_EQ(w.scene.entities->getNumChildren(), 1u);
    EXPECT_EQ(w.scene.entities->getChild(0), foreign.get());
    EXPECT_EQ(w.scene.labels->getNumChildren(), 0u);
    EXPECT_EQ(w.scene.forgotten.size(), 50u);
    // Cleared entities stay listed and found until the list lets them go.
    EXPECT_EQ(w.mgr.entities.count, 50);
    EXPECT_NE(w.mgr.find(45), nullptr);

    quiet([&] { w.mgr.entities.clear(1); });
    EXPECT_EQ(w.mgr.find(45), nullptr);
    rtEntity* back = nullptr;
    quiet([&] { back = w.mgr.createFromLan(LanEntity(45, "back", "box").msg()); });
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w.mgr.find(45), back);
    EXPECT_EQ(w.mgr.find(1), nullptr);
}

}  // namespace
