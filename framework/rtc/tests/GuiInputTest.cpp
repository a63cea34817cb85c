/*
 * Feeds records into the shared-memory rings as the GUI would and checks where RtGuiInput sends
 * them. Doubles for the scenario, entities, network and sprites append a line to one shared list,
 * so comparing that list checks the receivers, the event kinds and the order of delivery together.
 * The later tests cover user data messages, which are read from the interface ring one per call,
 * and the focus, which is kept in RtFocus and mirrored in the update block. A test first adds its
 * entities to the definition, then calls start(), then posts records and delivers them.
 */
#include "RtFixture.h"
#include "dbmodel/EntRep.h"
#include "foundation/StringCopy.h"
#include "rtc/RtEvents.h"
#include "rtc/RtFocus.h"
#include "rtc/RtGuiInput.h"
#include "rtc/RtInterface.h"
#include "simobjects/GuiCommandTargets.h"
#include "simobjects/tests/NetworkLinkDouble.h"
#include "simobjects/SpriteLink.h"
#include "simobjects/tests/EntityDoubles.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using Strings = std::vector<std::string>;

namespace {

// Builds a record's payload by chained calls. The bytes start as zero, so a text shorter than its
// field ends by itself although text() copies no terminator.
struct Payload {
    unsigned char bytes[RtEvents::kPayloadSize] = {};
    // Offsets are not checked against the payload size. A text that fills its field has no
    // terminator: twelve letters at 0 end right before the modifier byte at 12.
    Payload& text(std::size_t at, const char* t)
    {
        std::memcpy(bytes + at, t, std::strlen(t));
        return *this;
    }
    Payload& byte(std::size_t at, unsigned char v)
    {
        bytes[at] = v;
        return *this;
    }
    Payload& i32(std::size_t at, std::int32_t v)
    {
        std::memcpy(bytes + at, &v, sizeof v);
        return *this;
    }
    Payload& f64(std::size_t at, double v)
    {
        std::memcpy(bytes + at, &v, sizeof v);
        return *this;
    }
};

// Who received what: "<receiver> <name> <kind>".
Strings& heard()
{
    static Strings log;
    return log;
}

// Logs a dispatched event as "net" and a raised one as "net raise", so a test can tell which of
// the two routes was taken.
struct NetDouble : NetworkLinkDouble {
    NetDouble() : NetworkLinkDouble(8) {}
    void dispatchEvent(Ov_Event* e, int scope) override
    {
        heard().push_back("net " + std::string(e->name) + " " + std::to_string(scope));
    }
    int raiseEvent(const char* n, int kind, const void*, int scope) override
    {
        heard().push_back("net raise " + std::string(n) + " " + std::to_string(kind) + " " + std::to_string(scope));
        return 0;
    }
    void focusEntity(Ov_Entity* e) override { heard().push_back(std::string("net focus ") + e->name()); }
    void unfocusEntity(Ov_Entity* e) override { heard().push_back(std::string("net unfocus ") + e->name()); }
    // Claims whatever record it is offered and logs the code held in its first four bytes. The
    // user data test thereby shows that 53 is offered to the network and 14 is not.
    int isFederateRecord(const unsigned char* rec) override
    {
        std::int32_t code;
        std::memcpy(&code, rec, sizeof code);
        heard().push_back("net userdata " + std::to_string(code));
        return 1;
    }
};

struct SpriteDouble : SpriteLink {
    void onEvent(Ov_Event* e, int scope) override
    {
        heard().push_back("sprites " + std::string(e->name) + " " + std::to_string(scope));
    }
    void onGuiEvent(const char* n, int kind, const void*) override
    {
        heard().push_back("sprites gui " + std::string(n) + " " + std::to_string(kind));
    }
};

// An entity that keeps the last event it received, as receivers keep their current event.
struct KeepingEntity : TestEntity {
    using TestEntity::TestEntity;
    // Gives back the reference taken in receiveEvent, so the last event kept does not outlive its
    // entity.
    ~KeepingEntity() override
    {
        if (kept)
            kept->release();
    }
    void receiveEvent(Ov_Event* e, int target) override
    {
        heard().push_back(std::string(name()) + " " + e->name + " " + std::to_string(e->value.kind) + " " +
                          std::to_string(target));
        if (kept)
            kept->release();
        kept = e;
        // The reference keeps the event alive after its sender has released it, which is what
        // allows a test to read the payload later.
        e->retain();
    }
    Ov_Event* kept = nullptr;
};

// Chooses the entity by the class name in its definition. "Entity" gives one that logs what it
// hears, "Plain" gives a real Ov_Entity whose own event handling runs, and any other name gives
// null.
struct GuiScenario : TestScenario {
    using TestScenario::TestScenario;
    Ov_Entity* newEntity(const char* cls, int type, int id) override
    {
        if (std::strcmp(cls, "Plain") == 0)
            return new Ov_Entity(id, type);  // hears events as every entity does
        return std::strcmp(cls, "Entity") == 0 ? new KeepingEntity(id, type) : nullptr;
    }
    Ov_Entity* newPlayer(int) override { return new KeepingEntity(1000, kPlayerType); }
    void onEvent(Ov_Event* e) override
    {
        heard().push_back("scenario " + std::string(e->name) + " " + std::to_string(e->value.kind));
    }
};

// Finds a single object, the model "Engine", and only once a test has set the model pointer. Every
// other kind or name gives null, as for an object that does not exist.
struct FocusTargets : GuiCommandTargets {
    Ov_Base* focusObject(Ov_Entity&, int kind, const char* n) override
    {
        asked.push_back(std::to_string(kind) + " " + n);
        return kind == RtFocus::kModelKind && std::strcmp(n, "Engine") == 0 ? model : nullptr;
    }
    Ov_Base* model = nullptr;
    Strings asked;
};

// Both requests carry the snapshot's name from byte 4 on, after a four-byte number. It is read as
// a terminated string, so the payload must hold a zero after it.
struct SnapshotDouble : RtSnapshotRequests {
    int snapshot(const unsigned char* r) override
    {
        requests.push_back("snapshot " + std::string(reinterpret_cast<const char*>(r) + 4));
        return 1;
    }
    void restore(const unsigned char* r) override
    {
        requests.push_back("restore " + std::string(reinterpret_cast<const char*>(r) + 4));
    }
    Strings requests;
};

// Logs the start of what it is handed as text. The tests find the event's name there, which shows
// that the whole record is passed and not just its payload.
struct NavDouble : RtNavigationEdits {
    void onFlightPlanCommand(const unsigned char* rec) override { seen.push_back(reinterpret_cast<const char*>(rec)); }
    void onRadioNavCommand(const unsigned char* rec) override { seen.push_back(reinterpret_cast<const char*>(rec)); }
    Strings seen;
};

class GuiInputTest : public RtFixture {
protected:
    // Also called in the middle of a test to start afresh, so it rebuilds everything a row may
    // have changed: rings, run context, log, definition and scenario.
    void SetUp() override
    {
        RtFixture::SetUp();
        ASSERT_EQ(gui.create(upd, "gui", 10), 1);
        ASSERT_EQ(sim.create(upd, "sim", 50), 1);
        ifc.attach(upd, "gui");
        resetRunContext();
        heard().clear();
        RunContext& ctx = runContext();
        ctx.controller = &ctl;
        ctx.network = &net;
        ctx.sprites = &sprites;
        ctx.guiCommands = &targets;
        focus.upd = upd;
        // Templates outlive a deactivation: a fresh definition needs a fresh scenario.
        scenario.reset();
        // The scenario points into the definition, so the old scenario is already gone when the
        // definition is replaced here.
        def = std::make_unique<AlphaDef>();
        scenario = std::make_unique<GuiScenario>(29);
        scenario->definition = &def->scn;
        ctl.currentScenario = scenario.get();
    }
    void TearDown() override
    {
        // The scenario is deactivated while the run context still names the controller, network
        // and sprites; only then is the context reset.
        scenario->deactivate(2);
        resetRunContext();
        RtFixture::TearDown();
    }
    void start()
    {
        scenario->activate(nullptr, nullptr);
        // Activation sends events of its own, and clearing the log here leaves only what the test
        // causes.
        heard().clear();
    }
    void post(const char* name, const char* target = "", const Payload& p = Payload())
    {
        ASSERT_EQ(gui.push(name, target, p.bytes, sizeof p.bytes, 0, 0), 1);
    }
    // Takes the number of records waiting at this moment as the limit and returns how many were
    // handled.
    int deliverPending() { return input.handleGuiEvents(scenario.get(), gui.ring().pending()); }
    Ov_Entity* entity(const char* n) { return scenario->findEntity(n); }
    // Takes the oldest message sent to the GUI, or gives an empty string if there is none. At most
    // 128 characters are read, with one more byte in the buffer for the terminator.
    std::string simMessage()
    {
        const unsigned char* rec = sim.pop();
        if (!rec)
            return "";
        char text[129];
        shm::readText(rec, RtEvents::kPayload, 128, text);
        return text;
    }

    RtEvents gui{&gate}, sim{&gate};
    RtInterface ifc{&gate};
    RtGuiInput input{gui, ifc, sim};
    RtFocus focus;
    FakeController ctl;
    // Declared before the scenario so that it is destroyed after it, since the scenario refers to
    // it.
    std::unique_ptr<AlphaDef> def;
    std::unique_ptr<GuiScenario> scenario;
    NetDouble net;
    SpriteDouble sprites;
    FocusTargets targets;
};

}  // namespace

// Byte 12 of a key payload marks shift and byte 13 control; with both set, Home becomes
// "CTRL-SHIFT-Home". Keys arrive as kind 1005, "__Mouse" as 1007 and all other names as 1002. Keys
// and mouse are raised to the network and sprites, while ordinary events are dispatched to them
// with scopes 8 and 20. A named target that exists is the sole receiver; one that does not exist
// makes the event go to everyone.
TEST_F(GuiInputTest, RecordsBecomeEventsByName)
{
    struct Row {
        const char* name;
        const char* event;
        const char* target;
        bool truck;
        Payload payload;
        Strings heard;
        const char* printed;
    } rows[] = {
        {"shifted key",
         "__Keyboard",
         "",
         false,
         Payload().text(0, "F1").byte(12, 1),
         {"scenario SHIFT-F1 1005", "Player SHIFT-F1 1005 7", "E1 SHIFT-F1 1005 7", "E2 SHIFT-F1 1005 7",
          "net raise SHIFT-F1 1005 8", "sprites gui SHIFT-F1 1005"},
         "Keyboard: <SHIFT-F1>\n"},
        {"control and shift",
         "__Keyboard",
         "",
         false,
         Payload().text(0, "Home").byte(12, 1).byte(13, 1),
         {"scenario CTRL-SHIFT-Home 1005", "Player CTRL-SHIFT-Home 1005 7", "E1 CTRL-SHIFT-Home 1005 7",
          "E2 CTRL-SHIFT-Home 1005 7", "net raise CTRL-SHIFT-Home 1005 8", "sprites gui CTRL-SHIFT-Home 1005"},
         "Keyboard: <CTRL-SHIFT-Home>\n"},
        {"key name filling its field",
         "__Keyboard",
         "",
         false,
         Payload().text(0, "ABCDEFGHIJKL"),
         {"scenario ABCDEFGHIJKL 1005", "Player ABCDEFGHIJKL 1005 7", "E1 ABCDEFGHIJKL 1005 7",
          "E2 ABCDEFGHIJKL 1005 7", "net raise ABCDEFGHIJKL 1005 8", "sprites gui ABCDEFGHIJKL 1005"},
         "Keyboard: <ABCDEFGHIJKL>\n"},
        {"mouse",
         "__Mouse",
         "",
         false,
         Payload(),
         {"scenario _MouseDown 1007", "Player _MouseDown 1007 7", "E1 _MouseDown 1007 7", "E2 _MouseDown 1007 7",
          "net raise _MouseDown 1007 8", "sprites gui _MouseDown 1007"},
         ""},
        {"mouse up is an ordinary event",
         "__MouseUp",
         "",
         false,
         Payload(),
         {"scenario __MouseUp 1002", "Player __MouseUp 1002 7", "E1 __MouseUp 1002 7", "E2 __MouseUp 1002 7",
          "net __MouseUp 8", "sprites __MouseUp 20"},
         ""},
        {"event for an entity that exists", "GoHome", "Truck1", true, Payload(), {"Truck1 GoHome 1002 6"}, ""},
        {"event for an entity that does not exist",
         "GoHome",
         "Truck1",
         false,
         Payload(),
         {"scenario GoHome 1002", "Player GoHome 1002 7", "E1 GoHome 1002 7", "E2 GoHome 1002 7", "net GoHome 8",
          "sprites GoHome 20"},
         ""},
        {"event text with an argument", "GoHome now", "Truck1", true, Payload(), {"Truck1 GoHome 1002 6"}, ""},
    };
    for (const Row& r : rows) {
        if (r.truck)
            def->addEntity("Truck1", 15, 1);
        start();
        post(r.event, r.target, r.payload);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(deliverPending(), 1) << r.name;
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), r.printed) << r.name;
        EXPECT_EQ(heard(), r.heard) << r.name;
        // Each row needs its own definition. Without this, the Truck1 added for one row would
        // still exist in the next, which expects the same target to be missing.
        TearDown();
        SetUp();
    }
}

// A GUI record named like the runtime's own announcement of a new entity: its bytes reach
// the generated code's event callback as no object at all, never as an entity.
TEST_F(GuiInputTest, AGuiEventNamedLikeAnAnnouncementPassesNoObjectToTheCallback)
{
    start();
    std::FILE* f = std::fopen(ORV_FIXTURES_DIR "/gui_event_new_ent.bin", "rb");
    ASSERT_NE(f, nullptr);
    // Fills the ring's slot directly with a stored record, bypassing push(). The record counts as
    // pending only after commit(), so the bytes must be complete by then.
    unsigned char* slot = gui.ring().reserve();
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(std::fread(slot, 1, RtEvents::kRecordSize, f), RtEvents::kRecordSize);
    std::fclose(f);
    gui.ring().commit();
    ctl.callbacks.clear();
    ctl.callbackObjects.clear();
    EXPECT_EQ(deliverPending(), 1);
    ASSERT_EQ(ctl.callbacks, (std::vector<std::string>{"_NewEnt"}));
    EXPECT_EQ(ctl.callbackObjects, (std::vector<void*>{nullptr}));

    // The runtime's own events with an object still hand it on.
    Ov_Entity* e1 = entity("E1");
    // An event made by the program itself carries a real object, and the callback must get that
    // same pointer. The test holds the reference from creation and releases it once the delivery
    // is over.
    auto* own = new Ov_Event("Picked", kValueObject, e1, nullptr);
    ctl.callbackObjects.clear();
    scenario->receiveEvent(own, 7);
    own->release();
    EXPECT_EQ(ctl.callbackObjects, (std::vector<void*>{e1}));
}

TEST_F(GuiInputTest, RecordsArrivingDuringATickWaitForTheNext)
{
    start();
    post("One");
    post("Two");
    // The limit is taken before "Three" is posted, so two records are handled and one stays for
    // the next call.
    const int pending = gui.ring().pending();
    post("Three");  // arrives while the tick runs
    EXPECT_EQ(input.handleGuiEvents(scenario.get(), pending), 2);
    EXPECT_EQ(gui.ring().pending(), 1);
    heard().clear();
    EXPECT_EQ(deliverPending(), 1);
    EXPECT_EQ(heard().front(), "scenario Three 1002");
    EXPECT_EQ(deliverPending(), 0);
}

TEST_F(GuiInputTest, AKeptEventStillReadsItsOwnPayloadAfterTheSlotIsReused)
{
    def->addEntity("Truck1", 15, 1);
    start();
    post("Load", "Truck1", Payload().text(0, "cargo A"));
    deliverPending();
    auto* truck = static_cast<KeepingEntity*>(entity("Truck1"));
    ASSERT_NE(truck->kept, nullptr);
    // The GUI writes the next records over every slot.
    for (int i = 0; i < 12; ++i) {
        // Twelve pushes go round a ring created with 10 slots, so the slot that held "cargo A" is
        // written again. Popping after each push keeps the ring from filling up.
        post("Other", "", Payload().text(0, "overwritten"));
        gui.pop();
    }
    EXPECT_STREQ(static_cast<const char*>(truck->kept->value.pointer), "cargo A");
}

// "_EntUpdatePos" carries a point (x, y, z) that the entity moves to: from a GUI record,
// whose payload sits inside its event wherever the event's layout puts it, and from a
// sender's bytes at any offset.
TEST_F(GuiInputTest, AnEntityMovesToTheEventsPointWhereverItsBytesSit)
{
    def->addEntity("Rover", 16, 1);
    EntRep* rover = def->scn.entities.items[def->scn.entities.count - 1];
    // The move is carried out by Ov_Entity's own event handling, which KeepingEntity replaces with
    // logging. The class name must be set before start(), when the entity is made from its
    // definition.
    rover->className = strDup("Plain");
    start();
    Ov_Entity* e = entity("Rover");
    ASSERT_NE(e, nullptr);
    auto at = [&] { return std::vector<double>{e->getPosition()->x, e->getPosition()->y, e->getPosition()->z}; };

    post("_EntUpdatePos", "Rover", Payload().f64(0, 1250.5).f64(8, -310.25).f64(16, 42.125));
    EXPECT_EQ(deliverPending(), 1);
    EXPECT_EQ(at(), (std::vector<double>{1250.5, -310.25, 42.125}));

    // The buffer is aligned to 8, so offsets 0 to 7 really produce every misalignment of a double.
    // The last point ends at byte 7 + 24 = 31 of 32.
    alignas(8) unsigned char bytes[8 + 3 * sizeof(double)];
    for (std::size_t offset = 0; offset < 8; ++offset) {
        // The point differs for each offset, so a position left over from the previous pass cannot
        // satisfy the check.
        const double point[3] = {100.5 + offset, -200.25 - offset, 3.5 * offset};
        std::memcpy(bytes + offset, point, sizeof point);
        auto* event = new Ov_Event("_EntUpdatePos", kValueBorrowed, bytes + offset, nullptr);
        e->receiveEvent(event, RtGuiInput::kEntity);
        event->release();
        EXPECT_EQ(at(), (std::vector<double>{point[0], point[1], point[2]})) << "offset " << offset;
    }
}

TEST_F(GuiInputTest, SnapshotRestoreAndNavigationEditsArePassedOnUnchanged)
{
    start();
    // No snapshot store: the GUI is told.
    post("__Snapshot", "", Payload().i32(0, 5).text(4, "snapA"));
    post("__Restore", "", Payload().text(4, "snapB"));
    post("__FlightPlan");
    deliverPending();
    // Each request without a store leaves one message for the GUI. The flight plan without a
    // navigation handler is dropped, and none of the three records becomes an event.
    EXPECT_EQ(simMessage(), "Cannot Snapshot on: snapA!\n");
    EXPECT_EQ(simMessage(), "Cannot Restore from: snapB!\n");
    EXPECT_TRUE(heard().empty());

    SnapshotDouble store;
    NavDouble nav;
    input.snapshots = &store;
    input.navigation = &nav;
    post("__Snapshot", "", Payload().i32(0, 5).text(4, "snapA"));
    post("__Restore", "", Payload().text(4, "snapB"));
    post("__FlightPlan");
    post("__RNav");
    deliverPending();
    EXPECT_EQ(store.requests, (Strings{"snapshot snapA", "restore snapB"}));
    EXPECT_EQ(nav.seen, (Strings{"__FlightPlan", "__RNav"}));
    EXPECT_TRUE(heard().empty());
    // With a store that accepts the requests, no failure text is sent.
    EXPECT_EQ(simMessage(), "");
}

TEST_F(GuiInputTest, RelaysReachTheirTargets)
{
    start();
    // Target 0 reaches everyone and 7 the scenario with its entities; 8, 9 and 27 reach the
    // network and 20 the sprites. Target 6 means a single entity, and as none is named here nobody
    // hears the event.
    struct Row {
        int target;
        Strings heard;
    } rows[] = {
        {0,
         {"scenario Ping 0", "Player Ping 0 7", "E1 Ping 0 7", "E2 Ping 0 7", "net raise Ping 0 0",
          "sprites gui Ping 0"}},
        {7, {"scenario Ping 0", "Player Ping 0 7", "E1 Ping 0 7", "E2 Ping 0 7"}},
        {8, {"net raise Ping 0 8"}},
        {9, {"net raise Ping 3 9"}},
        {27, {"net raise Ping 3 27"}},
        {20, {"sprites gui Ping 0"}},
        {6, {}},
    };
    for (const Row& r : rows) {
        heard().clear();
        // Only 9 and 27 are raised with kind 3, so the log also shows that the kind is handed on
        // and not replaced.
        input.raiseEvent(scenario.get(), "Ping", r.target == 9 || r.target == 27 ? 3 : 0, nullptr, r.target);
        EXPECT_EQ(heard(), r.heard) << "raise to " << r.target;
    }
    // Without kind and value, the networks only for 0 and 8.
    heard().clear();
    input.raiseEvent(scenario.get(), "Ping", 9);
    EXPECT_TRUE(heard().empty());

    auto* e = new Ov_Event("Pong", 0, nullptr, nullptr);
    heard().clear();
    // Dispatching to everyone gives the network scope 8 and the sprites 20, whereas raising to
    // everyone above gave the network scope 0.
    input.dispatchEvent(scenario.get(), e, 0);
    EXPECT_EQ(heard(), (Strings{"scenario Pong 0", "Player Pong 0 7", "E1 Pong 0 7", "E2 Pong 0 7", "net Pong 8",
                                "sprites Pong 20"}));
    heard().clear();
    input.dispatchEvent(scenario.get(), e, 20);
    EXPECT_EQ(heard(), Strings{"sprites Pong 20"});
    e->release();
}

TEST_F(GuiInputTest, OneUserDataMessagePerCallAFailedOneDiscardedThroughItsEnd)
{
    start();
    // Static so that the handler below can use it without a capture. It outlives the test and is
    // therefore emptied first.
    static Strings handled;
    handled.clear();
    // Fails the first message without reading it; reads the second to its end.
    input.scenarioUserData = [](Ov_Scenario*, const UsrRecord& first, UsrRecordSource& rest) {
        char name[kUsrRecTextSize];
        handled.push_back(first.name(name));
        if (std::strcmp(name, "Bad") == 0)
            return 0;
        // Stops after taking the end record, so a message that was handled leaves nothing of
        // itself in the ring.
        for (UsrRecord r; rest.next(r) && r.code() != kUsrEnd;)
            handled.push_back(r.name(name));
        return 1;
    };
    ifc.push(14, "Bad", "", "");
    ifc.push(84, "speed", "3", "");
    ifc.push(0, "", "", "");
    ifc.push(14, "Good", "", "");
    ifc.push(84, "heading", "1", "");
    ifc.push(0, "", "", "");
    ifc.push(53, "Fed", "", "");
    ifc.push(0, "", "", "");
    ASSERT_EQ(ifc.messageCount(), 3);
    input.handleInterface(scenario.get());
    // The handler refused "Bad" without reading on, so its "speed" record and its end were skipped
    // for it. Otherwise the next call would start in the middle of that message.
    EXPECT_EQ(handled, Strings{"Bad"});
    EXPECT_EQ(ifc.messageCount(), 2);
    input.handleInterface(scenario.get());
    EXPECT_EQ(handled, (Strings{"Bad", "Good", "heading"}));
    input.handleInterface(scenario.get());
    EXPECT_EQ(heard(), Strings{"net userdata 53"});
    EXPECT_EQ(ifc.messageCount(), 0);
    EXPECT_EQ(ifc.ring().pending(), 1);  // the network message's end, which the network reads itself
    input.handleInterface(scenario.get());
    EXPECT_EQ(ifc.ring().pending(), 1);  // no message counted: nothing read
}

TEST_F(GuiInputTest, TheScenarioHandsAnEntitysMessageToItAndAFailureThatReadItsEndKeepsTheNext)
{
    start();
    // E1 reads the end record as the head of its update and fails.
    ifc.push(14, "", "E1", "");
    ifc.push(0, "", "", "");
    ifc.push(14, "", "Nobody", "");
    ifc.push(84, "speed", "3", "");
    ifc.push(0, "", "", "");
    input.handleInterface(scenario.get());
    // Five records were pushed and the first message used up two. Since its end had already been
    // read by E1, discarding up to another end would have swallowed the second message; its three
    // records are still here.
    EXPECT_EQ(ifc.ring().pending(), 3);
    EXPECT_EQ(ifc.messageCount(), 1);
    input.handleInterface(scenario.get());
    // No entity is called "Nobody", so the message is dropped through its end record.
    EXPECT_EQ(ifc.ring().pending(), 0);
    EXPECT_EQ(ifc.messageCount(), 0);
}

// The entities come in the order E1, E2, E3. Next from E3 wraps to E1 and previous from E1 wraps
// to E3, while with no focus both directions choose E1.
TEST_F(GuiInputTest, FocusNextAndPreviousWrapAround)
{
    start();
    struct Row {
        const char* from;  // null: no focus
        bool next;
        const char* to;
    } rows[] = {
        {nullptr, true, "E1"}, {nullptr, false, "E1"}, {"E1", true, "E2"},
        {"E3", true, "E1"},    {"E1", false, "E3"},    {"E2", false, "E1"},
    };
    for (const Row& r : rows) {
        focus.focus(scenario.get(), r.from ? entity(r.from) : nullptr, RtFocus::kEntityKind, nullptr);
        if (r.next)
            focus.focusNext(scenario.get());
        else
            focus.focusPrevious(scenario.get());
        ASSERT_NE(focus.entity(), nullptr);
        EXPECT_STREQ(focus.entity()->name(), r.to) << (r.from ? r.from : "none") << (r.next ? " next" : " previous");
        // The focus is held in three places that must agree: RtFocus, the name in the update block
        // for the GUI, and the run context.
        char shown[UpdBlock::kNameSize];
        upd.focusEntity(shown);
        EXPECT_STREQ(shown, r.to);
        EXPECT_EQ(runContext().focusedEntity, focus.entity());
    }
    // An empty list changes nothing.
    GuiScenario empty(30);
    focus.focusNext(&empty);
    EXPECT_STREQ(focus.entity()->name(), "E1");
}

TEST_F(GuiInputTest, FocusMovesTheMarksEventsAndBlockFields)
{
    start();
    // Focusing marks the entity's definition as selected through a count, which must return to 0
    // when the focus moves on.
    focus.focus(scenario.get(), entity("E1"), 4, nullptr);
    EXPECT_EQ(entity("E1")->definition->selectCount, 1);
    EXPECT_EQ(focus.kind(), 4);
    EXPECT_EQ(upd.focusRequest(), -1);
    heard().clear();
    focus.focus(scenario.get(), entity("E2"), RtFocus::kEntityKind, nullptr);
    EXPECT_EQ(entity("E1")->definition->selectCount, 0);
    // The old entity's release is announced in full, down to the network, before the new focus is.
    // Both events go to the scenario and all its entities, not only to the two concerned.
    EXPECT_EQ(heard(), (Strings{"scenario ENTITY_UNFOCUS 1004", "Player ENTITY_UNFOCUS 1004 7",
                                "E1 ENTITY_UNFOCUS 1004 7", "E2 ENTITY_UNFOCUS 1004 7", "net unfocus E1",
                                "scenario ENTITY_FOCUS 1004", "Player ENTITY_FOCUS 1004 7", "E1 ENTITY_FOCUS 1004 7",
                                "E2 ENTITY_FOCUS 1004 7", "net focus E2"}));
    // Releasing another entity keeps the focus; null or the focused one releases it.
    focus.release(scenario.get(), entity("E1"));
    EXPECT_EQ(focus.entity(), entity("E2"));
    focus.release(scenario.get(), entity("E2"));
    EXPECT_EQ(focus.entity(), nullptr);
    EXPECT_EQ(focus.kind(), RtFocus::kNone);
    EXPECT_EQ(upd.bytes()[UpdBlock::kFocusEntity], 0);
    EXPECT_EQ(runContext().focusedEntity, nullptr);

    // The id 12 belongs to E2. No model is set in this test, so "Engine" is not found and the
    // focus falls back to the entity itself with no object; id 0 releases the focus.
    focus.focusById(scenario.get(), 12, 38, "Engine");
    EXPECT_EQ(focus.entity(), entity("E2"));
    EXPECT_EQ(focus.kind(), RtFocus::kEntityKind);
    EXPECT_EQ(focus.object(), nullptr);
    focus.focusById(scenario.get(), 0, 0, nullptr);
    EXPECT_EQ(focus.entity(), nullptr);
}

TEST_F(GuiInputTest, TheGuisFocusRequestIsAppliedOnceWhileTheMonitorIsAttached)
{
    start();
    NetDouble model;  // any run-time object stands for the model
    targets.model = &model;
    // Each row starts from a focus on E2 and a fresh request in the update block. An object that
    // is not found still moves the focus to the entity, but an unknown entity clears it.
    struct Row {
        const char* name;
        const char* entity;
        int kind;
        const char* object;
        bool monitor;
        const char* focused;  // null: none
        bool found;
    } rows[] = {
        {"model by name", "E2", 38, "Engine", true, "E2", true},
        {"logic not found", "E2", 1, "Patrol", true, "E2", false},
        {"no object", "E1", 14, "", true, "E1", false},
        {"unknown entity releases", "Nobody", 14, "", true, nullptr, false},
        {"monitor detached waits", "E1", 14, "", false, "E2", false},
    };
    for (const Row& r : rows) {
        focus.focus(scenario.get(), entity("E2"), 14, nullptr);
        upd.setFocusEntity(r.entity);
        upd.setFocusObject(r.object);
        upd.setFocusKind(r.kind);
        upd.setFocusRequest(1);
        focus.applyRequest(scenario.get(), r.monitor);
        // An applied request is reset to 0 so that it is not carried out again. With the monitor
        // detached it stays at 1 and the focus remains on E2.
        EXPECT_EQ(upd.focusRequest(), r.monitor ? 0 : 1) << r.name;
        if (r.focused) {
            ASSERT_NE(focus.entity(), nullptr) << r.name;
            EXPECT_STREQ(focus.entity()->name(), r.focused) << r.name;
        } else {
            EXPECT_EQ(focus.entity(), nullptr) << r.name;
        }
        if (r.monitor) {
            EXPECT_EQ(focus.object(), r.found ? &model : nullptr) << r.name;
        }
    }
}

TEST_F(GuiInputTest, AFocusedEntityThatLeftTheScenarioIsOnlyForgotten)
{
    start();
    focus.focus(scenario.get(), entity("E1"), 14, nullptr);
    // Once the entity has left the scenario, releasing it must not announce anything: the pointer
    // is dropped and neither the entities nor the network hear an unfocus.
    entity("E1")->remove();
    heard().clear();
    focus.release(scenario.get(), nullptr);
    EXPECT_EQ(focus.entity(), nullptr);
    EXPECT_TRUE(heard().empty());
}
