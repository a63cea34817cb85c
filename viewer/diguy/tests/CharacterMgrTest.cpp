// The character list on the recording SDK: creation and names, refusals, removal,
// orientation, goto paths and speeds, actions, and the copy-back from the SDK.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CharacterTestSupport.h"
#include "foundation/Random.h"

using namespace charactertest;

namespace {

using Calls = std::vector<std::string>;

// Each test builds a character message as raw bytes, hands it to the manager through send(), and
// checks up to three results: the printed text, the calls the SDK recorded, and the stored record.
// takeCalls() empties the call record as it returns it, so an expectation covers just the calls
// made since the last take. make() creates a character and drops the calls this caused. SetUp()
// runs per test and sets the path counter to 1, while the tables that loop over rows call clear()
// themselves and let that counter run on.
class Characters : public OnRecordingSdk {
protected:
    // A character made for the number, the SDK record emptied.
    void make(std::uint16_t entity, const std::string& type = "soldier")
    {
        send(textMsg(entity, 1, type));
        sdk.calls.clear();
    }
};

TEST_F(Characters, CreatesNameAndPlaceCharactersInOrder)
{
    std::string out = send(textMsg(7, 1, "soldier"));
    out += send(textMsg(8, 1, "civilian"));
    out += send(textMsg(9, 1, "soldier"));
    // The two spaces after "rename" are an empty old name: a new record has none yet, so its first
    // naming prints nothing before the arrow.
    EXPECT_EQ(out, "DI-Guy rename  -> guy-1\nDI-Guy created character: guy-1 (soldier)\n"
                   "DI-Guy rename  -> guy-2\nDI-Guy created character: guy-2 (civilian)\n"
                   "DI-Guy rename  -> guy-3\nDI-Guy created character: guy-3 (soldier)\n");
    EXPECT_EQ(takeCalls(),
              (Calls{"create_character(guy-1, soldier, null, null, null)", "set_position(-1000, -1000, -1000)",
                     "create_character(guy-2, civilian, null, null, null)", "set_position(-1000, -1000, -1000)",
                     "create_character(guy-3, soldier, null, null, null)", "set_position(-1000, -1000, -1000)"}));
    ASSERT_EQ(mgr.list().count, 3);
    const rtCharacter& first = *mgr.list().items[0];
    EXPECT_EQ(first.entity, 7);
    EXPECT_STREQ(first.type, "soldier");
    EXPECT_EQ(first.speed, 0.0f);
    EXPECT_EQ(first.position.x, 0.0);  // the SDK's -1000 is not stored
    EXPECT_EQ(first.position.ctype, 0);
    EXPECT_EQ(first.position.zone, 24);

    // guy-1 goes; the count is 2 again, so the next one is a second guy-3.
    EXPECT_EQ(send(textMsg(7, 99, "")), "DI-Guy remove guy-1\n");
    send(textMsg(10, 1, "soldier"));
    // Removal closes the gap, so entity 8 moves to index 0, entity 9 to index 1 and the new one
    // lands at 2. Indexes shift and names can repeat; the entity number is what find() goes by.
    EXPECT_STREQ(mgr.list().items[2]->name, "guy-3");
    EXPECT_STREQ(mgr.list().items[0]->name, "guy-2");
    EXPECT_EQ(mgr.find(10), mgr.list().items[2]);
}

TEST_F(Characters, RepeatedCreateRefusalsAndRemovals)
{
    make(7);
    EXPECT_EQ(send(textMsg(7, 1, "civilian")), "DiGuy entity id 7 already exist!\n");
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_EQ(mgr.list().count, 1);

    // A type the SDK refuses still leaves a record in the list. It holds number 8 and the name
    // guy-2 but has no SDK character behind it, so the actions below must cope with that.
    sdk.refusedTypes = {"dragon"};
    EXPECT_EQ(send(textMsg(8, 1, "dragon")),
              "DI-Guy rename  -> guy-2\nDI-Guy failed to create character: guy-2 (dragon)\n");
    takeCalls();
    ASSERT_NE(mgr.find(8), nullptr);
    // Every later action finds the record and makes no SDK call.
    const Bytes later[] = {textMsg(8, 2, "wave", 1.0f), vectorMsg(8, 3, 1, 2, 3), vectorMsg(8, 4, 0.5f, 0, 0),
                           head(8, 5, 2.0f, 16),        textMsg(8, 8, "bob"),     textMsg(8, 9, "walk:1,1", -2),
                           textMsg(8, 10, "desert"),    textMsg(8, 99, "")};
    // The removal (99) has to stay last in the array. Placed earlier, it would turn the rows after
    // it into messages for an unknown number, which are ignored for a different reason.
    for (const Bytes& b : later)
        send(b);
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_EQ(mgr.find(8), nullptr);  // removed, silently
    EXPECT_EQ(mgr.list().count, 1);

    // An unknown number, or a second remove, does nothing.
    EXPECT_EQ(send(textMsg(42, 99, "")), "");
    EXPECT_EQ(send(textMsg(7, 99, "")), "DI-Guy remove guy-1\n");
    EXPECT_EQ(takeCalls(), Calls{"destroy_character(guy-1)"});
    EXPECT_EQ(send(textMsg(7, 99, "")), "");
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(Characters, UnknownNumbersAndCodesChangeNothing)
{
    make(7);
    // Two kinds of row are mixed here. Entities 8 and 9 do not exist, so valid actions find no
    // record; entity 7 exists, but codes 11, 0, 6 and 7 do nothing to it. The 18-byte heads have
    // room for the second entity number at offset 16, here 0.
    const Bytes rows[] = {textMsg(8, 2, "wave"), vectorMsg(8, 3, 1, 2, 3), textMsg(7, 11, "x"), textMsg(7, 0, "x"),
                          head(7, 6, 0, 18),     head(7, 7, 0, 18),        textMsg(9, 8, "bob")};
    for (const Bytes& b : rows)
        EXPECT_EQ(send(b), "");
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_STREQ(mgr.find(7)->name, "guy-1");
}

struct OrientationCase {
    const char* name;
    float heading, pitch, roll;
    double yaw;
    double tolerance;
};

TEST_F(Characters, OrientationTurnsCompassHeadingIntoYaw)
{
    make(7);
    // Yaw is 90 minus the heading in degrees, wrapped at 180. As a float, -M_PI / 2 is slightly
    // beyond -90 degrees, so 90 + 90.0000025 passes 180 and wraps to about -180. One float step
    // toward zero gives about 179.999996, which must not wrap.
    const float justAbove = std::nextafter(float(-M_PI / 2), 0.0f);
    const OrientationCase rows[] = {
        {"north", 0, 0, 0, 90, 0},
        {"east", float(M_PI / 2), 0, 0, 0, 1e-4},
        {"south", float(M_PI), 0, 0, -90, 1e-4},
        {"west", float(-M_PI / 2), 0, 0, -180, 1e-4},
        {"just east of west", justAbove, 0, 0, 180, 1e-3},
        {"pitch and roll in degrees", 0, 0.5f, -0.25f, 90, 0},
    };
    for (const OrientationCase& r : rows) {
        SCOPED_TRACE(r.name);
        send(vectorMsg(7, 4, r.heading, r.pitch, r.roll));
        const rtCharacter& c = *mgr.find(7);
        EXPECT_NEAR(c.yaw, r.yaw, r.tolerance);
        EXPECT_LE(c.yaw, 180.0);
        // The lower bound works out at -181, which leaves room for the west row at about -180.
        EXPECT_GT(c.yaw, -270.0 + 89.0);
        // The factor is 180 / pi. The float is widened before multiplying, so the stored angle has
        // to match to double precision.
        EXPECT_DOUBLE_EQ(c.pitch, double(r.pitch) * 57.29577951308232);
        EXPECT_DOUBLE_EQ(c.roll, double(r.roll) * 57.29577951308232);
    }
    send(vectorMsg(7, 4, justAbove, 0, 0));
    EXPECT_LT(mgr.find(7)->yaw, 180.0);
    takeCalls();
    EXPECT_EQ(send(vectorMsg(7, 4, 0, 0.5f, 0)), "guy-1 new orientation (90.0,28.6,0.0)\n");
    // The record keeps doubles, but the SDK call takes floats in the order yaw, pitch, roll.
    // Heading 0 gives yaw 90, and 0.5 rad is 28.6479 degrees, printed above as 28.6.
    EXPECT_EQ(takeCalls(), Calls{"set_orientation(90, " + recordNumber(float(0.5 * 57.29577951308232)) + ", 0)"});
}

TEST_F(Characters, PositionSpeedRenameAndAppearance)
{
    make(7);
    EXPECT_EQ(send(vectorMsg(7, 3, 10.5f, -4, 2)), "");
    // 1.25 is exact in binary, so printing one decimal is a tie that rounds to the even digit:
    // 1.2, not 1.3. The stored and passed speed stays 1.25.
    EXPECT_EQ(send(head(7, 5, 1.25f, 16)), "guy-1 new speed (1.2)\n");
    EXPECT_EQ(send(textMsg(7, 8, "alpha")), "DI-Guy rename guy-1 -> alpha\n");
    EXPECT_EQ(send(textMsg(7, 10, "desert")), "DI-Guy appearance desert\n");
    EXPECT_EQ(takeCalls(), (Calls{"set_position_double(10.5, -4, 2)", "set_speed(1.25)", "set_name(alpha)",
                                  "set_appearance(desert)"}));
    const rtCharacter& c = *mgr.find(7);
    EXPECT_EQ(c.position.x, 10.5);
    EXPECT_EQ(c.position.z, 2.0);
    EXPECT_EQ(c.speed, 1.25f);
    EXPECT_STREQ(c.name, "alpha");
    EXPECT_STREQ(c.appearance, "desert");
}

// A peer's number that is not one changes neither the character nor what the SDK holds.
TEST_F(Characters, ValuesThatAreNotNumbersChangeNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* name;
        Bytes message;
    };
    const Row rows[] = {
        {"position x NaN", vectorMsg(7, 3, nan, 0, 0)},
        {"position z infinite", vectorMsg(7, 3, 0, 0, -inf)},
        {"heading NaN", vectorMsg(7, 4, nan, 0, 0)},
        {"roll infinite", vectorMsg(7, 4, 0, 0, inf)},
        {"speed NaN", head(7, 5, nan, 16)},
        {"goto to x NaN", textMsg(7, 9, "walk:nan,5", -1)},
        {"goto to y infinite", textMsg(7, 9, "walk:5,inf", -1)},
        {"goto at speed NaN", textMsg(7, 9, "walk:4,4", nan)},
        {"action at speed infinite", textMsg(7, 2, "wave", inf)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Entity 7 must go before make(), or the create would be refused as a duplicate and the
        // row would run on the record left by the previous one.
        mgr.clear(-1);
        make(7);
        send(vectorMsg(7, 3, 1, 2, 3));
        send(vectorMsg(7, 4, 0, 0, 0));
        send(head(7, 5, 1.25f, 16));
        takeCalls();
        send(r.message);
        const rtCharacter& c = *mgr.find(7);
        EXPECT_EQ(c.position.x, 1);
        EXPECT_EQ(c.position.z, 3);
        EXPECT_EQ(c.yaw, 90);
        EXPECT_EQ(c.roll, 0);
        EXPECT_EQ(c.speed, 1.25f);
        // Calls are allowed here, since a goto or action may still go ahead with other values.
        // What fails the row is a nan or inf among the recorded arguments.
        for (const std::string& call : takeCalls())
            EXPECT_TRUE(call.find("nan") == std::string::npos && call.find("inf") == std::string::npos) << call;
    }
}

struct GotoCase {
    const char* name;
    std::string text;
    float value;
    std::string motion;
    float tx, ty;
    // The range is needed because value -2 draws a random speed for walk and jog. Rows with a
    // fixed outcome set both ends equal.
    float minSpeed, maxSpeed;  // the speed passed on and stored
};

TEST_F(Characters, GotoTable)
{
    const GotoCase rows[] = {
        {"walk picks 1.0 to 1.5", "walk:100,50", -2, "walk", 100, 50, 1.0f, 1.5f},
        {"a given speed is used and stored", "walk:100,50", 2.0f, "walk", 100, 50, 2.0f, 2.0f},
        {"motion names are case-blind", "WALK:0,0", -2, "WALK", 0, 0, 1.0f, 1.5f},
        {"jog picks 2.5 to 3.0", "jog:-3.5,7.25", -2, "jog", -3.5f, 7.25f, 2.5f, 3.0f},
        {"an unknown motion stands", "crawl:5,5", -2, "crawl", 5, 5, 0, 0},
        {"stop stands", "stop:5,5", -1.5f, "stop", 5, 5, 0, 0},
        {"no colon: empty motion, target at the origin", "5,5", -2, "", 0, 0, 0, 0},
        {"no comma: both coordinates 0", "walk:12", 3, "walk", 0, 0, 3, 3},
        {"words for numbers read as 0", "walk:x,y", 3, "walk", 0, 0, 3, 3},
    };
    // The path counter is global and clear() does not reset it, so the nine rows use paths 1 to 9
    // and the counter ends at 10.
    int pathNumber = 1;
    for (const GotoCase& r : rows) {
        SCOPED_TRACE(r.name);
        mgr.clear(-1);
        make(7);
        send(vectorMsg(7, 3, 1, 2, 3));
        // float(M_PI / 2) is not exactly a right angle, so the stored yaw is a tiny nonzero
        // number. The expected waypoint text is therefore built from c.yaw and not written as 0.
        send(vectorMsg(7, 4, float(M_PI / 2), 0, 0));  // yaw 0
        takeCalls();
        const std::string out = send(textMsg(7, 9, r.text, r.value));
        const rtCharacter& c = *mgr.find(7);
        EXPECT_GE(c.speed, r.minSpeed);
        EXPECT_LE(c.speed, r.maxSpeed);
        const std::string p = std::to_string(pathNumber);
        // Read after the goto, when both waypoints have been destroyed. The recording scenario's
        // list still has them as its last two entries, the start first and the target second.
        const std::string wp0 = "wp" + std::to_string(scenario->waypoints.size() - 2);
        const std::string wp1 = "wp" + std::to_string(scenario->waypoints.size() - 1);
        // The start waypoint is the character's position and yaw. The target takes x and y from
        // the text and z, here 3, from the character, as the message carries no height. The
        // waypoints are destroyed last because the path is built from them.
        EXPECT_EQ(takeCalls(),
                  (Calls{"create_waypoint(1, 2, 3, " + recordNumber(float(c.yaw)) + ", 0, 0, -16384, -16384)",
                         "create_waypoint(" + recordNumber(r.tx) + ", " + recordNumber(r.ty) +
                             ", 3, 0, 0, 0, -16384, -16384)",
                         "create_simple_path(" + p + ", " + wp0 + ", " + wp1 + ", null, " + r.motion + ", stand)",
                         "set_speed(" + recordNumber(c.speed) + ")", "force_path(" + p + ", 0.5)",
                         "destroy_waypoint(" + wp0 + ")", "destroy_waypoint(" + wp1 + ")"}));
        char value[64];
        snprintf(value, sizeof value, "%f", double(r.value));
        // rfind() with position 0 tests for a prefix, so output after the position line is not
        // compared.
        EXPECT_EQ(out.rfind("Di-Guy goto <" + r.text + "> at " + value + "\n[" + p + "] guy-1 path " + p +
                                " (1.000000,2.000000,3.000000)\n",
                            0),
                  0u)
            << out;
        EXPECT_NE(c.path, nullptr);
        ++pathNumber;
    }
    EXPECT_EQ(gDiguyPathCounter, pathNumber);
}

TEST_F(Characters, GotoWithMinusOneUsesTheStoredSpeed)
{
    make(7);
    send(head(7, 5, 1.75f, 16));
    takeCalls();
    // The value -1 means "keep the speed": the 1.75 set by action 5 goes to the SDK, and -1 itself
    // is not stored.
    send(textMsg(7, 9, "walk:4,4", -1));
    const Calls calls = takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "set_speed(1.75)"), calls.end());
    EXPECT_EQ(mgr.find(7)->speed, 1.75f);
}

TEST_F(Characters, GotoOrActionWhileOnAPathLeavesItFirst)
{
    make(7);
    send(textMsg(7, 9, "walk:4,4", 1));
    takeCalls();
    send(textMsg(7, 9, "jog:8,8", 2));
    Calls calls = takeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "leave_path");

    EXPECT_EQ(send(textMsg(7, 2, "wave", -1)), "Di-Guy action <wave> at -1.000000\n");
    // The -1 is printed as received, but the SDK gets 2, the speed the jog goto stored. Leaving
    // the path also clears the record's path pointer.
    EXPECT_EQ(takeCalls(), (Calls{"leave_path", "force_action(wave, 2, 1, 0.5, 0, 0)"}));
    EXPECT_EQ(mgr.find(7)->path, nullptr);
    // No path now: nothing to leave; a value other than -1 is stored.
    send(textMsg(7, 2, "kneel", 0.5f));
    EXPECT_EQ(takeCalls(), (Calls{"force_action(kneel, 0.5, 1, 0.5, 0, 0)"}));
    EXPECT_EQ(mgr.find(7)->speed, 0.5f);
}

TEST(RandomRange, DrawsFromTheFifteenBitGenerator)
{
    struct Row {
        int draw;
        // A draw is scaled by 32767, so both ends of the range can be reached. The middle row
        // gives 1 + 0.5 * 16384 / 32767, about 1.250008.
        float expected;
    } rows[] = {{0, 1.0f}, {32767, 1.5f}, {16384, 1.0f + 0.5f * 16384.0f / 32767.0f}};
    for (const Row& r : rows) {
        // The lambda captures nothing and can read this variable only because it is static.
        static int next;
        next = r.draw;
        randSetSource([] { return next; });
        EXPECT_FLOAT_EQ(randomRange(1.0f, 1.5f), r.expected) << r.draw;
    }
    // The source outlives this test, so it is reset here; otherwise later draws would keep using
    // the fixed number.
    randSetSource(nullptr);
}

TEST_F(Characters, RefreshCopiesBackAfterMoreThanHalfASecond)
{
    make(7);
    sdk.refusedTypes = {"ghost"};
    send(textMsg(8, 1, "ghost"));
    RecordingCharacter& fake = *scenario->characters[0];
    fake.x = 5, fake.y = 6, fake.z = 7, fake.yaw = 45, fake.pitch = 1, fake.roll = 2, fake.speed = 1.2f;
    takeCalls();

    mgr.refresh(0.5f);  // exactly 0.5: not yet
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_EQ(mgr.find(7)->position.x, 0.0);
    // The timer now holds 0.501, above the limit. Three calls show that only guy-1 was read, as
    // the refused ghost has no SDK character.
    mgr.refresh(0.001f);
    EXPECT_EQ(takeCalls(), (Calls{"get_position_double", "get_orientation", "get_speed"}));
    const rtCharacter& c = *mgr.find(7);
    EXPECT_EQ(c.position.x, 5.0);
    EXPECT_EQ(c.position.z, 7.0);
    EXPECT_EQ(c.position.ctype, 0);
    EXPECT_EQ(c.yaw, 45.0);
    EXPECT_EQ(c.roll, 2.0);
    EXPECT_EQ(c.speed, 1.2f);
    EXPECT_EQ(c.timer, 0.0f);
    EXPECT_EQ(mgr.find(8)->timer, 0.0f);  // no character: skipped

    for (int i = 0; i < 15; ++i)
        mgr.refresh(1.0f / 30);  // 0.5 s in f32 steps: not above it
    // The timer restarted from 0 after the last copy, so this sixteenth step takes it to about
    // 0.533 and brings one more set of three reads.
    mgr.refresh(1.0f / 30);
    EXPECT_EQ(takeCalls().size(), 3u);
}

TEST_F(Characters, ClearMakesNoSdkCall)
{
    make(7);
    make(8);
    // Unlike action 99, clear() empties the list without destroy_character calls. Naming goes by
    // the count, so the next character is guy-1 again.
    mgr.clear(-1);
    EXPECT_EQ(mgr.list().count, 0);
    EXPECT_TRUE(takeCalls().empty());
    make(9);
    EXPECT_STREQ(mgr.find(9)->name, "guy-1");
    mgr.clear(2);
    EXPECT_EQ(mgr.list().count, 0);
}

}  // namespace
