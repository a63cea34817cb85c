// The data model's own rules: the DIS entity key, the send test with its thresholds,
// the user data of "EntityState" and the sorted list of known entities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DisEntityFixture.h"
#include "EntityState.h"
#include "foundation/UserData.h"
#include "simobjects/RunContext.h"
#include "simobjects/tests/MotionFixture.h"

namespace {

DIS::EntityID idOf(uint16_t site, uint16_t app, uint16_t entity)
{
    DIS::EntityID id;
    id.setSite(site);
    id.setApplication(app);
    id.setEntity(entity);
    return id;
}

TEST(EntityKey, FormulaWrapsInThirtyTwoBits)
{
    struct Row {
        uint16_t site, app, entity;
        int32_t key;
    };
    for (const Row& r :
         std::vector<Row>{{123, 88, 7, 1238800007},
                          {0, 1, 2, 100002},
                          {215, 0, 0, -2144967296},
                          {65535, 65535, 65535, static_cast<int32_t>((65535u * 100u + 65535u) * 100000u + 65535u)}})
        EXPECT_EQ(disEntityKey(idOf(r.site, r.app, r.entity)), r.key) << r.site << "," << r.app << "," << r.entity;
}

TEST(EntityKey, KnownEntitiesSortByKeyAndEqualKeysKeepArrivalOrder)
{
    resetRunContext();
    DisEntity a(1, "a"), b(2, "b"), c(3, "c"), d(4, "d");
    EntityState list;
    DIS::EntityStatePdu pdu;
    auto arrive = [&](Ov_Entity* e, uint16_t site, uint16_t entity) {
        pdu.setEntityID(idOf(site, 88, entity));
        EXPECT_NE(list.insert(e, pdu), nullptr);
    };
    arrive(&a, 123, 9);
    arrive(&b, 123, 9);  // same key, later
    arrive(&c, 215, 0);  // negative key sorts first
    arrive(&d, 123, 1);
    ASSERT_EQ(list.knownCount(), 4);
    EXPECT_EQ(list.knownAt(0), &c);
    EXPECT_EQ(list.knownAt(1), &d);
    EXPECT_EQ(list.knownAt(2), &a);
    EXPECT_EQ(list.knownAt(3), &b);
    EXPECT_EQ(list.findByKey(idOf(123, 88, 9)), &a);
    EXPECT_EQ(list.findByKey(idOf(215, 88, 0)), &c);
    EXPECT_EQ(list.findByKey(idOf(123, 88, 2)), nullptr);
    EXPECT_EQ(a.status.lid, 1238800009);
    EXPECT_EQ(c.status.lid, disEntityKey(idOf(215, 88, 0)));

    // The first of a key goes: the look-up finds the next arrival of it, and the list
    // closes up in key order.
    arrive(&c, 123, 1);  // c listed under a second key, behind d
    list.forget(&a);
    EXPECT_EQ(list.findByKey(idOf(123, 88, 9)), &b);
    list.forget(&c);
    EXPECT_EQ(list.findByKey(idOf(215, 88, 0)), nullptr);
    EXPECT_EQ(list.findByKey(idOf(123, 88, 1)), &d);
    ASSERT_EQ(list.knownCount(), 2);
    EXPECT_EQ(list.knownAt(0), &d);
    EXPECT_EQ(list.knownAt(1), &b);
    list.forget(&d);
    EXPECT_EQ(list.findByKey(idOf(123, 88, 1)), nullptr);
    arrive(&a, 123, 1);
    EXPECT_EQ(list.findByKey(idOf(123, 88, 1)), &a);
    EXPECT_EQ(list.knownAt(0), &a);
}

TEST(EntityKey, AnEntityWithoutTheDataModelIsListedButNotApplied)
{
    resetRunContext();
    DisEntity bare(5, "bare", false);
    EntityState list;
    DIS::EntityStatePdu pdu;
    pdu.setEntityID(idOf(1, 2, 3));
    pdu.getEntityLocation().setX(42);
    EXPECT_EQ(list.insert(&bare, pdu), nullptr);
    EXPECT_EQ(list.findByKey(idOf(1, 2, 3)), &bare);
    EXPECT_EQ(bare.position.x, 0.0);
}

// The list as it was first built: arrivals in a vector, each forget erasing from it and
// scanning it for the next arrival of a key. The list of record.
class PlainKnownList {
public:
    void add(int32_t key, Ov_Entity* e)
    {
        arrived_.emplace_back(key, e);
        first_.emplace(key, e);
    }
    void forget(const Ov_Entity* e)
    {
        for (auto it = arrived_.begin(); it != arrived_.end();) {
            if (it->second != e) {
                ++it;
                continue;
            }
            const int32_t key = it->first;
            it = arrived_.erase(it);
            if (auto first = first_.find(key); first != first_.end() && first->second == e) {
                const auto next = std::find_if(arrived_.begin(), arrived_.end(),
                                               [key, e](const Known& k) { return k.first == key && k.second != e; });
                if (next != arrived_.end())
                    first->second = next->second;
                else
                    first_.erase(first);
            }
        }
    }
    Ov_Entity* firstOf(int32_t key) const
    {
        const auto f = first_.find(key);
        return f == first_.end() ? nullptr : f->second;
    }
    std::vector<Ov_Entity*> inKeyOrder() const
    {
        std::vector<Known> sorted = arrived_;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Known& a, const Known& b) { return a.first < b.first; });
        std::vector<Ov_Entity*> out;
        for (const Known& k : sorted)
            out.push_back(k.second);
        return out;
    }

private:
    using Known = std::pair<int32_t, Ov_Entity*>;
    std::vector<Known> arrived_;
    std::map<int32_t, Ov_Entity*> first_;
};

// The receiver's list and the list of record through the same arrivals and removals:
// after every step the same entities in key order, the same first of every key, and the
// look-up's data model that entity's own (a first that changed does not keep the data
// model of the one before).
class KnownTwins {
public:
    static constexpr int kEntities = 8, kKeys = 5;
    KnownTwins()
    {
        for (int i = 0; i < kEntities; ++i)
            entities_.push_back(std::make_unique<DisEntity>(i + 1, "tank", i != 3));  // 3 has no data model
    }
    static DIS::EntityID id(int key)
    {
        return idOf(static_cast<uint16_t>(key % 2 ? 215 : 123), 88, static_cast<uint16_t>(key));
    }
    void add(int entity, int key)
    {
        DIS::EntityStatePdu pdu;
        pdu.setEntityID(id(key));
        list_.insert(entities_[entity].get(), pdu);
        plain_.add(disEntityKey(id(key)), entities_[entity].get());
    }
    void forget(int entity)
    {
        list_.forget(entities_[entity].get());
        plain_.forget(entities_[entity].get());
    }
    void expectSame(const std::string& step)
    {
        SCOPED_TRACE(step);
        const std::vector<Ov_Entity*> order = plain_.inKeyOrder();
        ASSERT_EQ(list_.knownCount(), static_cast<int>(order.size()));
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(list_.knownAt(static_cast<int>(i)), order[i]) << i;
        for (int k = 0; k < kKeys; ++k) {
            Ov_Entity* first = plain_.firstOf(disEntityKey(id(k)));
            EXPECT_EQ(list_.findByKey(id(k)), first) << "key " << k;
            Ov_Entity* found = nullptr;
            EntityState* model = nullptr;
            EXPECT_EQ(list_.findWithModel(id(k), found, model), first != nullptr) << "key " << k;
            EXPECT_EQ(found, first) << "key " << k;
            EXPECT_EQ(model, first ? EntityState::of(first, "EntityState") : nullptr) << "key " << k;
        }
    }

private:
    std::vector<std::unique_ptr<DisEntity>> entities_;
    EntityState list_;
    PlainKnownList plain_;
};

TEST(KnownEntities, ForgetLeavesWhatThePlainListLeaves)
{
    resetRunContext();
    // A step: entity e arrives under key k, or (k < 0) e is forgotten.
    struct Step {
        int entity, key;
    };
    struct Row {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Row> rows = {
        {"the first of a key goes, the next arrival of it follows", {{0, 1}, {1, 1}, {2, 1}, {0, -1}, {1, -1}}},
        {"a later arrival of a key goes, the first stays", {{0, 1}, {1, 1}, {2, 1}, {1, -1}, {2, -1}, {0, -1}}},
        {"one entity twice under one key", {{0, 2}, {1, 2}, {0, 2}, {0, -1}, {1, -1}}},
        {"one entity under two keys, first of one, behind the first of the other",
         {{1, 0}, {0, 3}, {0, 0}, {2, 3}, {0, -1}, {1, -1}, {2, -1}}},
        {"the first goes and its entity is next too", {{4, 4}, {4, 4}, {5, 4}, {4, -1}}},
        {"an entity never heard of, and one forgotten twice", {{0, 0}, {6, -1}, {0, -1}, {0, -1}}},
        {"forgotten and heard of again: behind the others", {{0, 1}, {1, 1}, {0, -1}, {0, 1}, {1, -1}, {0, -1}}},
        {"the entity without a data model first, then followed", {{3, 2}, {5, 2}, {3, -1}, {3, 2}, {5, -1}}},
        {"all go, the list packs, and new ones come",
         {{0, 0},  {1, 1},  {2, 2}, {3, 3}, {4, 4},  {5, 0},  {6, 1},  {7, 2},  {0, -1}, {2, -1}, {4, -1},
          {6, -1}, {1, -1}, {0, 1}, {2, 1}, {3, -1}, {5, -1}, {7, -1}, {0, -1}, {2, -1}, {1, 4}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KnownTwins twins;
        for (size_t i = 0; i < row.steps.size(); ++i) {
            const Step& s = row.steps[i];
            if (s.key < 0)
                twins.forget(s.entity);
            else
                twins.add(s.entity, s.key);
            twins.expectSame("step " + std::to_string(i));
            if (::testing::Test::HasFailure())
                return;
        }
    }
    // A long mixed run, so that the list packs often with listings of every kind among
    // the forgotten ones.
    KnownTwins twins;
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int i = 0; i < 3000 && !::testing::Test::HasFailure(); ++i) {
        const int entity = static_cast<int>(next(KnownTwins::kEntities));
        if (next(5) < 3)
            twins.add(entity, static_cast<int>(next(KnownTwins::kKeys)));
        else
            twins.forget(entity);
        twins.expectSame("mixed step " + std::to_string(i));
    }
}

// A received state puts the entity where it says; between states the entity's own
// motion moves it on by the received speed and heading and keeps the received altitude
// (its altitude is not the one its catalogue entry started at, 0 here).
TEST(EntityStateApply, TheMotionKeepsTheReceivedAltitudeUntilTheNextState)
{
    struct Row {
        const char* name;
        double z;
    };
    const Row rows[] = {{"above the start", 100}, {"below the start", -20}, {"geocentric", 4.5e6}};
    for (const Row& r : rows) {
        resetRunContext();
        DisEntity e(9);
        DIS::EntityStatePdu pdu;
        pdu.getEntityLocation().setX(30);
        pdu.getEntityLocation().setY(60);
        pdu.getEntityLocation().setZ(r.z);
        pdu.getEntityLinearVelocity().setY(3);  // 3 m/s along heading 0
        e.state->apply(pdu);
        EXPECT_EQ(e.position.z, r.z) << r.name;
        for (int i = 0; i < 30; ++i) {
            runContext().simTime += 1.0 / 30;
            e.dyn.cycle();
        }
        EXPECT_EQ(e.position.z, r.z) << r.name;
        EXPECT_NEAR(e.position.x, 30, 1e-9) << r.name;
        EXPECT_GT(e.position.y, 60.5) << r.name;
    }
}

// Each test twice: through the entity, and through the getters the sender takes from
// the entity's class.
class NeedsUpdate : public testing::TestWithParam<bool> {
protected:
    int due() { return GetParam() ? e.state->needsUpdate(&e, EntityState::Getters::of(&e)) : e.state->needsUpdate(); }
    void SetUp() override { resetRunContext(); }
    // A send stores the last state as sendState does.
    void markSent()
    {
        EntityState& s = *e.state;
        s.lastPosition = e.position;
        s.lastSpeed = e.getSpeed();
        s.lastHeading = e.getHeading();
        s.lastPitch = e.getPitch();
        s.lastRoll = e.getRoll();
        s.lastSendTime = static_cast<float>(runContext().simTime);
    }
    DisEntity e{7};
};

TEST_P(NeedsUpdate, AllThresholdsOffNeverSends)
{
    EntityState& s = *e.state;
    s.d_pos = s.d_spd = s.d_agl = s.d_sec = 0;
    e.position = WCoord{5000, 5000, 10, 0};
    runContext().simTime = 1000;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(due(), 0);
}

TEST_P(NeedsUpdate, EachThresholdAloneAfterAReset)
{
    // The reset values make the first test find a change on each switched-on test.
    struct Row {
        const char* name;
        float pos, spd, agl, sec;
        int expected;
    };
    for (const Row& r : std::vector<Row>{{"position", 0.5f, 0, 0, 0, 1},
                                         {"speed", 0, 0.5f, 0, 0, 1},
                                         {"angle", 0, 0, 0.5f, 0, 1},
                                         {"time at 0 s", 0, 0, 0, 5, 0}}) {
        EntityState& s = *e.state;
        s.notify(kNotifyEnter, nullptr);
        s.d_pos = r.pos;
        s.d_spd = r.spd;
        s.d_agl = r.agl;
        s.d_sec = r.sec;
        e.position = WCoord{3, 0, 0, 0};
        EXPECT_EQ(due(), r.expected) << r.name;
    }
}

TEST_P(NeedsUpdate, StopAfterASpeedChangeSendsTwiceThenStops)
{
    EntityState& s = *e.state;
    s.d_pos = s.d_agl = s.d_sec = 0;
    e.dyn.resetSpeed(3.0);
    markSent();
    e.dyn.resetSpeed(0.0);
    EXPECT_EQ(due(), 1);  // by the speed test; the flag is set
    markSent();
    EXPECT_EQ(due(), 1);  // still 0 m/s: once more, the flag cleared
    markSent();
    EXPECT_EQ(due(), 0);
    EXPECT_EQ(due(), 0);
}

TEST_P(NeedsUpdate, HeadingAcrossPlusMinusPiIsNotFolded)
{
    EntityState& s = *e.state;
    s.d_pos = s.d_spd = s.d_sec = 0;
    s.d_agl = 357.0f;
    e.dyn.resetHeading(179.0 / 57.29577951308232);
    markSent();
    e.dyn.resetHeading(-179.0 / 57.29577951308232);
    EXPECT_EQ(due(), 1);  // 358° > 357°
    s.d_agl = 359.0f;
    EXPECT_EQ(due(), 0);
}

TEST_P(NeedsUpdate, AThresholdEqualInSinglePrecisionIsNotDue)
{
    EntityState& s = *e.state;
    s.d_spd = s.d_agl = 0;
    s.d_pos = 0.1f;
    s.d_sec = 0.1f;
    markSent();
    e.position.x += 0.1;  // 0.1 as a double is 0.1f once narrowed
    EXPECT_EQ(due(), 0);
    e.position.x += 0.001;
    EXPECT_EQ(due(), 1);
    e.position.x -= 0.001;
    runContext().simTime = 0.1;
    EXPECT_EQ(due(), 0);
    runContext().simTime = 0.2;
    EXPECT_EQ(due(), 1);
}

TEST_P(NeedsUpdate, GeodeticLastPositionMeasuresOverTheGlobe)
{
    EntityState& s = *e.state;
    s.d_spd = s.d_agl = s.d_sec = 0;
    s.d_pos = 100;
    e.position = WCoord{10, 20, 0, 2};
    markSent();
    e.position.x = 10.0005;  // about 55 m north: under the threshold as metres
    EXPECT_EQ(due(), 0);
    e.position.x = 10.002;  // about 220 m
    EXPECT_EQ(due(), 1);
}

INSTANTIATE_TEST_SUITE_P(ThroughTheEntityOrItsClassGetters, NeedsUpdate, testing::Bool());

// The sender's walk reads the thresholds and the last state sent of every entity every
// tick: they take two lines, the first ending with the last pitch.
TEST(EntityStateLayout, TheThresholdsAndTheLastStateSentLieOnTwoLines)
{
    const auto s = std::make_unique<EntityState>();
    const auto line = [](const void* at) { return reinterpret_cast<std::uintptr_t>(at) / 64; };
    const std::uintptr_t first = line(&s->d_pos);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&s->d_pos) % 64, 0u);
    EXPECT_EQ(line(reinterpret_cast<const char*>(&s->lastPitch) + sizeof s->lastPitch - 1), first);
    EXPECT_EQ(line(&s->lastRoll), first + 1);
    EXPECT_EQ(line(&s->motionLines[4]), first + 1);
}

// A class's own getter is the one the taken getters call.
TEST(NeedsUpdateGetters, TheGettersTakenFromAClassAreItsOwn)
{
    resetRunContext();
    struct Level : DisEntity {
        using DisEntity::DisEntity;
        float getHeading() override { return 1.0f; }
        float getRoll() override { return -0.5f; }
    } e{7};
    EntityState& s = *e.state;
    s.d_pos = s.d_spd = s.d_sec = 0;
    s.d_agl = 0.5f;
    e.dyn.resetHeading(2.0);
    s.lastHeading = 1.0f;
    s.lastPitch = 0.0f;
    s.lastRoll = -0.5f;
    const EntityState::Getters g = EntityState::Getters::of(&e);
    EXPECT_EQ(s.needsUpdate(&e, g), 0);
    EXPECT_EQ(s.needsUpdate(), 0);
    if (g.heading) {
        EXPECT_EQ(g.heading(&e), 1.0f);
        EXPECT_EQ(g.roll(&e), -0.5f);
        EXPECT_EQ(g.speed(&e), e.getSpeed());
    }
    e.dyn.resetPitch(0.5);
    EXPECT_EQ(s.needsUpdate(&e, g), 1);
    EXPECT_EQ(s.needsUpdate(), 1);
}

// A user-data source of one group, or of none.
struct Source : UserDataSource, UserDataGroup {
    std::map<std::string, std::string> values;
    bool hasGroup = true;
    UserDataGroup* getGroup(const char* name) override
    {
        return hasGroup && std::string(name) == "EntityState" ? this : nullptr;
    }
    const char* interfaceName() const override { return "tankUI"; }
    const char* getValue(const char* key) override
    {
        auto it = values.find(key);
        return it == values.end() ? "" : it->second.c_str();
    }
};

TEST(EntityStateUserData, ReadsEveryKeyAndKeepsUnsetOnes)
{
    EntityState s;
    Source src;
    src.values = {{"kind", "3"},      {"domain", "2"},  {"country", "300"}, {"specific", "4"},
                  {"dreckon", "rvw"}, {"d_pos", "2.5"}, {"d_sec", "0"},     {"trace", "On"}};
    s.readUserData(&src);
    EXPECT_EQ(s.kind, 3);
    EXPECT_EQ(s.domain, 2);
    EXPECT_EQ(s.country, 300);
    EXPECT_EQ(s.category, 1);  // empty text: unchanged
    EXPECT_EQ(s.specific, 4);
    EXPECT_EQ(s.deadReckoning, 4);
    EXPECT_FLOAT_EQ(s.d_pos, 2.5f);
    EXPECT_FLOAT_EQ(s.d_spd, 0.5f);
    EXPECT_FLOAT_EQ(s.d_sec, 0.0f);
    EXPECT_EQ(s.trace, 1);

    src.values = {{"dreckon", "WARP"}, {"trace", "nope"}};
    s.readUserData(&src);
    EXPECT_EQ(s.deadReckoning, 4);  // an unknown name keeps the value
    EXPECT_EQ(s.trace, 0);
}

TEST(EntityStateUserData, TheReportReadsBackIntoTheSameValues)
{
    EntityState a;
    a.kind = 3;
    a.country = 300;
    a.extra = 7;
    a.deadReckoning = 8;
    a.d_pos = 2.25f;
    a.d_sec = 0;
    a.trace = 1;
    EntityState b;
    {
        ReportCapture q;
        a.getUserData(nullptr);
        UsrInterface back(nullptr, "back");
        parseReport(q, &back, false);
        b.setUserData(&back);
    }
    EXPECT_EQ(b.kind, 3);
    EXPECT_EQ(b.country, 300);
    EXPECT_EQ(b.extra, 7);
    EXPECT_EQ(b.deadReckoning, 8);
    EXPECT_FLOAT_EQ(b.d_pos, 2.25f);
    EXPECT_FLOAT_EQ(b.d_sec, 0.0f);
    EXPECT_EQ(b.trace, 1);

    // A value without a name leaves "dreckon" out of the report.
    a.deadReckoning = 12;
    ReportCapture q;
    a.getUserData(nullptr);
    UsrInterface back(nullptr, "back");
    parseReport(q, &back, false);
    ASSERT_NE(back.getGroup("EntityState"), nullptr);
    EXPECT_EQ(back.getGroup("EntityState")->findVariable("dreckon"), nullptr);
    EXPECT_NE(back.getGroup("EntityState")->findVariable("d_agl"), nullptr);
}

TEST(EntityStateUserData, DeadReckoningNamesBothWays)
{
    const char* names[] = {"STATIC", "FPW", "RPW", "RVW", "FVW", "FPB", "RPB", "RVB", "FVB"};
    for (int v = 1; v <= 9; ++v) {
        EXPECT_STREQ(deadReckoningName(v), names[v - 1]);
        std::string lower = names[v - 1];
        for (char& c : lower)
            c = static_cast<char>(std::tolower(c));
        EXPECT_EQ(deadReckoningValue(lower.c_str()), v);
    }
    for (int v : {0, 10, -1})
        EXPECT_EQ(deadReckoningName(v), nullptr) << v;
}

TEST(EntityStateUserData, AMissingGroupPrintsItsLineAndChangesNothing)
{
    EntityState s;
    Source src;
    src.hasGroup = false;
    src.values = {{"kind", "9"}};
    testing::internal::CaptureStdout();
    s.readUserData(&src);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error EntityState::setUserData() with tankUI!\n");
    EXPECT_EQ(s.kind, 1);
}

}  // namespace
