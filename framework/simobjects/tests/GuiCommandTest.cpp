/*
 * Sends GUI commands into an activated scenario as events with a binary payload and checks what
 * the dispatcher does with them. An event runs through the scenario's receiveEvent, which
 * dispatches the command and then passes the event on to the user hook and the entities. Effects
 * show up in the entities, their pool records, the controller's messages, or the calls noted by a
 * double that stands in for the command targets. Two tests take that double away to exercise the
 * default targets. The fixture shares the run context with the code under test, so it is reset
 * around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "EntityDoubles.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/PlanDef.h"
#include "dbmodel/PlanPoint.h"
#include "simobjects/Ov_Plan.h"
#include "simobjects/Ov_PlanPoint.h"
#include "simobjects/UsrMessage.h"
#include "simobjects/GuiCommandDispatcher.h"
#include "simobjects/GuiCommandTargets.h"
#include "simobjects/GuiEvent.h"
#include "simobjects/GuiPayload.h"

using Strings = std::vector<std::string>;
using namespace guicmd;

namespace {

// A command payload written field by field, as the GUI writes it.
struct Payload {
    // Zeroed, so a number that is not written reads 0 and a text that is not written reads empty.
    uint8_t bytes[GuiPayload::kSize] = {};
    Payload& i32(size_t at, int32_t v)
    {
        // Copied bytewise because an offset need not be aligned for the type. Returning the object
        // lets the fields be chained.
        std::memcpy(bytes + at, &v, sizeof v);
        return *this;
    }
    Payload& f32(size_t at, float v)
    {
        std::memcpy(bytes + at, &v, sizeof v);
        return *this;
    }
    Payload& text(size_t at, const char* t)
    {
        // Copies no terminator and relies on the zero bytes behind it. Writing a shorter text over
        // a longer one would therefore leave the old tail in place.
        std::memcpy(bytes + at, t, std::strlen(t));
        return *this;
    }
    // An entity command on a named entity.
    static Payload on(const char* entity, int code = 0, const char* second = "")
    {
        Payload p;
        // The second text has no fixed meaning: depending on the command it is a new name, an
        // object name or a number in text form.
        p.i32(kCode, code).text(kName, entity).text(kText, second);
        return p;
    }
};

// Records what the dispatcher commands outside the scenario.
struct TargetsDouble : GuiCommandTargets {
    void engine(Ov_Entity& e, Engine c, int kind, const char* n) override
    {
        // The call is flattened to one line, with the enumerator as its number, so a whole
        // sequence can be compared with a list of strings.
        calls.push_back("engine " + std::to_string(c) + " " + e.name() + " " + std::to_string(kind) + " " + n);
    }
    void makeUnit(Ov_Entity& e, int v) override
    {
        calls.push_back(std::string("make ") + e.name() + " " + std::to_string(v));
    }
    void freeUnit(Ov_Entity& e) override { calls.push_back(std::string("free ") + e.name()); }
    void joinUnit(Ov_Entity& e, Ov_Entity& u) override
    {
        calls.push_back(std::string("join ") + e.name() + " " + u.name());
    }
    void leaveUnit(Ov_Entity& e) override { calls.push_back(std::string("leave ") + e.name()); }
    void manualControl(Ov_Entity& e, const GuiPayload& p) override
    {
        calls.push_back(std::string("manual ") + e.name() + " " + std::to_string(p.i32(kCode)));
    }
    int publishPlanPoint(Ov_Entity& e, int id) override
    {
        calls.push_back(std::string("point ") + e.name() + " " + std::to_string(id));
        // Answers success, as does publishObject below, so the dispatcher sees the request as
        // served.
        return 1;
    }
    int publishObject(Ov_Entity& e, int kind, const char* n) override
    {
        calls.push_back(std::string("object ") + e.name() + " " + std::to_string(kind) + " " + n);
        return 1;
    }
    void feature(Ov_Scenario&, Feature c, int kind, const char* n, const GuiPayload&) override
    {
        calls.push_back("feature " + std::to_string(c) + " " + std::to_string(kind) + " " + n);
    }
    Strings calls;
};

// Motion that tells in which order it was commanded.
struct DynDouble : NoDyn {
    DynDouble() : NoDyn(0) {}
    void setSpeed(double v) override
    {
        // Passed on before it is noted, so the value can also be read back from the motion.
        // std::to_string prints six decimals, hence "speed 7.500000" in the expectations.
        NoDyn::setSpeed(v);
        calls.push_back("speed " + std::to_string(v));
    }
    void setHeading(double v) override
    {
        NoDyn::setHeading(v);
        calls.push_back("heading " + std::to_string(v));
    }
    Strings calls;
};

// The generated creators: copies and catalogue entities of class "Entity" only.
struct CommandScenario : TestScenario {
    using TestScenario::TestScenario;
    struct Made {
        std::string form, className, source, name;
        WCoord at;
    };
    // Declaring the two overloads below hides the inherited ones for calls on this type, so this
    // one is repeated and forwarded.
    Ov_Entity* newEntity(const char* cls, int type, int id) override { return TestScenario::newEntity(cls, type, id); }
    Ov_Entity* newEntity(const char* cls, Ov_Entity* base, const WCoord* at, const char* n) override
    {
        // Noted before the class is checked, so the list counts requests, including those that are
        // then refused with null. A null name is noted as empty, but the position must not be
        // null.
        made.push_back({"copy", cls, base->name(), n ? n : "", *at});
        if (std::strcmp(cls, "Entity") != 0)
            return nullptr;
        auto* e = new TestEntity(base, *at, n);
        return place(e, *at);
    }
    Ov_Entity* newEntity(const char* cls, const char* catalogue, const WCoord* at, const char* n) override
    {
        made.push_back({"catalogue", cls, catalogue, n ? n : "", *at});
        if (std::strcmp(cls, "Entity") != 0)
            return nullptr;
        return place(new TestEntity(catalogue, *at, n), *at);
    }
    Ov_Entity* place(TestEntity* e, const WCoord& at)
    {
        // Position and motion are set before the entity joins the list, where others can find it.
        // Made entities share one motion object, so its calls list the commands given to any of
        // them.
        e->position = at;
        e->dyn = &cloneDyn;
        entities.add(e);
        return e;
    }
    std::vector<Made> made;
    DynDouble cloneDyn;
};

struct RecordingController : FakeController {
    // Copies the name and keeps no pointer to the event, which may be released afterwards.
    void recordScenarioEvent(Ov_Event* e) override { recorded.push_back(e->name); }
    Strings recorded;
};

class GuiCommands : public ::testing::Test {
protected:
    // The controller, targets and definition have to be in place before activation. The journal is
    // cleared once more afterwards so that a test sees only its own entries. Two tests also call
    // this directly to start over within their loops.
    void SetUp() override
    {
        resetRunContext();
        journal().clear();
        runContext().controller = &ctl;
        runContext().guiCommands = &targets;
        scenario.definition = &def.scn;
        ctl.currentScenario = &scenario;
        scenario.activate(nullptr, nullptr);
        journal().clear();
    }
    void TearDown() override
    {
        // The scenario goes down while the run context still names the controller; resetting first
        // would take it away too early.
        scenario.deactivate(2);
        resetRunContext();
    }
    // Delivered as the GUI input delivers an event for no entity.
    void send(const char* command, const Payload& p = Payload())
    {
        // The payload is borrowed, not copied, so it has to outlive the event. It does, since the
        // event is released before the function returns.
        auto* e = new GuiEvent(command, kValueBorrowed, p.bytes, nullptr);
        scenario.receiveEvent(e, 7);
        e->release();
    }
    // Answers null for an unknown name. poolByte does not check for that, so it needs an entity
    // that exists.
    TestEntity* entity(const char* n) { return static_cast<TestEntity*>(scenario.findEntity(n)); }
    uint8_t poolByte(const char* n, int at) { return entity(n)->poolRecord->data()[at]; }

    // Controller and definition are declared before the scenario that points at them and so are
    // destroyed after it.
    RecordingController ctl;
    AlphaDef def;
    CommandScenario scenario{29};
    TargetsDouble targets;
};

}  // namespace

TEST_F(GuiCommands, NewEntityIsMadeFromTheCatalogueOnTheFlatPointAndEnteredOnce)
{
    send("_NewEnt",
         Payload().text(kNewName, "Scout").text(kCatalogue, "Tank").text(kClass, "Entity").f32(kX, 100).f32(kY, 200));
    ASSERT_EQ(scenario.made.size(), 1u);
    const auto& m = scenario.made[0];
    EXPECT_EQ(m.form, "catalogue");
    EXPECT_EQ(m.source, "Tank");
    EXPECT_EQ(m.name, "Scout");
    EXPECT_EQ(m.at.x, 100.0);
    EXPECT_EQ(m.at.y, 200.0);
    // The payload gives x and y but no height, so the entity is placed at 0.
    EXPECT_EQ(m.at.z, 0.0);
    EXPECT_EQ(m.at.ctype, 0);
    EXPECT_EQ(m.at.zone, 24);
    EXPECT_EQ(m.at.letter, 'N');
    TestEntity* scout = entity("Scout");
    ASSERT_NE(scout, nullptr);
    // The creator has already put the entity in the list; the enter notification must still reach
    // it exactly once.
    EXPECT_EQ(std::count(scout->codes.begin(), scout->codes.end(), kNotifyEnter), 1);

    // A class the creators do not know makes nothing, and nothing more happens.
    send("_NewEnt", Payload().text(kNewName, "Robot1").text(kCatalogue, "Tank").text(kClass, "Robot"));
    // The refused request is counted as well, which makes two, but no entity came of it.
    EXPECT_EQ(scenario.made.size(), 2u);
    EXPECT_EQ(entity("Robot1"), nullptr);
}

TEST_F(GuiCommands, CloneIsOffsetFromItsBaseAndCommandedToItsSpeedThenHeading)
{
    DynDouble baseDyn;
    baseDyn.setSpeed(7.5);
    baseDyn.setHeading(1.25);
    TestEntity* base = entity("E1");
    // The base gets a motion of its own, so its speed and heading can be told apart from the
    // commands given to the clone.
    base->dyn = &baseDyn;
    base->position = WCoord(10, 20, 5, 0);

    // No class in the payload: the base's own.
    send("_CloneEnt", Payload().text(kNewName, "E1").f32(kX, 3).f32(kY, -4));
    ASSERT_EQ(scenario.made.size(), 1u);
    const auto& m = scenario.made[0];
    EXPECT_EQ(m.form, "copy");
    EXPECT_EQ(m.className, "Entity");
    EXPECT_EQ(m.source, "E1");
    EXPECT_EQ(m.name, "");
    EXPECT_EQ(m.at.x, 13.0);
    EXPECT_EQ(m.at.y, 16.0);
    EXPECT_EQ(m.at.z, 5.0);
    // The order matters as well as the values: speed first, then heading.
    EXPECT_EQ(scenario.cloneDyn.calls, (Strings{"speed 7.500000", "heading 1.250000"}));

    // A base that is not in the entity list clones nothing.
    send("_CloneEnt", Payload().text(kNewName, "Nobody").f32(kX, 3));
    send("_CloneEnt", Payload().text(kNewName, "Player"));
    EXPECT_EQ(scenario.made.size(), 1u);
    // baseDyn is local and gone before TearDown runs, so the entity must not keep pointing at it.
    base->dyn = nullptr;
}

// An id that is not negative is tried first, and the name is used if no entity has that id. Id 12
// belongs to E2, so it wins although the name says E1; the unknown 99 falls back to the name.
TEST_F(GuiCommands, RemoveTakesTheIdFirstThenTheName)
{
    struct Row {
        const char* name;
        int32_t id;
        const char* entityName;
        const char* removed;  // null: nothing
    } rows[] = {
        {"no id, empty name", -1, "", nullptr},
        {"id wins over the name", 12, "E1", "E2"},
        {"negative id looks up the name", -1, "E1", "E1"},
        {"unknown id falls back to the name", 99, "E2", "E2"},
        {"unknown id and name", 99, "Nobody", nullptr},
    };
    for (const Row& r : rows) {
        const int before = scenario.entities.count();
        Payload p = Payload::on(r.entityName);
        send("_RemoveEnt", p.i32(kId, r.id));
        EXPECT_EQ(scenario.entities.count(), before - (r.removed ? 1 : 0)) << r.name;
        if (r.removed) {
            EXPECT_EQ(scenario.findEntity(r.removed), nullptr) << r.name;
        }
        // Rebuilds the scenario so that a row does not see the removals of the one before. The
        // loop ends with a SetUp, which pairs with the TearDown run by the framework.
        TearDown();
        SetUp();
    }
}

TEST_F(GuiCommands, FreezeAndDisableFlipTheirPoolBytesDownTheUnit)
{
    TestEntity* leader = entity("E1");
    TestEntity* member = entity("E2");
    // Linked directly rather than by a command, so the test depends on nothing but the walk down
    // the members. The link is undone at the end, before the scenario is taken down.
    leader->members.add(member);
    struct Row {
        const char* command;
        int byte;
        uint8_t value;
    } rows[] = {
        {"_FreezeEnt", 20, 1},
        {"_ReleaseEnt", 20, 0},
        {"_DisableEnt", 17, 0},
        {"_EnableEnt", 17, 1},
    };
    // The rows build on each other: freezing sets byte 20 and releasing clears it, then disabling
    // clears byte 17 and enabling sets it. E3 is not in the unit, so its byte 20 stays 0
    // throughout.
    for (const Row& r : rows) {
        send(r.command, Payload::on("E1"));
        EXPECT_EQ(poolByte("E1", r.byte), r.value) << r.command;
        EXPECT_EQ(poolByte("E2", r.byte), r.value) << r.command << " on the member";
        EXPECT_EQ(poolByte("E3", 20), 0) << r.command << " outside the unit";
    }
    leader->members.remove(member, 0);
}

TEST_F(GuiCommands, RenameAnswersTheGui)
{
    // The first text is the current name and the second the new one. The old name must stop
    // working, and a message with the command's name goes back to the GUI.
    send("_RenameEnt", Payload::on("E1", 0, "Leader"));
    EXPECT_NE(scenario.findEntity("Leader"), nullptr);
    EXPECT_EQ(scenario.findEntity("E1"), nullptr);
    ASSERT_FALSE(ctl.sims.empty());
    EXPECT_EQ(ctl.sims.back().name, "_RenameEnt");
}

// For _UnitCtrl the code picks the action: 11 and 12 make a unit, 13 frees it, 14 joins the unit
// whose id is in the argument and 15 leaves. An unknown code, entity or unit id calls nothing. For
// _RequestUpd, code 93 asks for a plan point whose id comes as text, and "12x" or an empty text is
// refused rather than read as a number.
TEST_F(GuiCommands, EntityCommandsReachTheirTargets)
{
    struct Row {
        const char* command;
        Payload payload;
        Strings calls;
    } rows[] = {
        {"_EnableBhv", Payload::on("E1", 15, "Patrol"), {"engine 0 E1 15 Patrol"}},
        {"_FreezeBhv", Payload::on("E1", 16, "Kb"), {"engine 1 E1 16 Kb"}},
        {"_ReleaseBhv", Payload::on("E1", 15, "Patrol"), {"engine 2 E1 15 Patrol"}},
        {"_StopBhv", Payload::on("E1", 39, "Radar"), {"engine 3 E1 39 Radar"}},
        {"_StartBhv", Payload::on("E2", 15, "Patrol"), {"engine 4 E2 15 Patrol"}},
        {"_RestartBhv", Payload::on("E2", 15, "Patrol"), {"engine 5 E2 15 Patrol"}},
        {"_LeaveBhv", Payload::on("E2", 15, "Patrol"), {"engine 6 E2 15 Patrol"}},
        {"_StopBhv on nobody", Payload::on("Nobody", 15, "Patrol"), {}},
        {"_UnitCtrl", Payload::on("E1", 11).i32(kArgument, 3), {"make E1 3"}},
        {"_UnitCtrl", Payload::on("E1", 12).i32(kArgument, 4), {"make E1 4"}},
        {"_UnitCtrl", Payload::on("E1", 13), {"free E1"}},
        {"_UnitCtrl", Payload::on("E1", 14).i32(kArgument, 12), {"join E1 E2"}},
        {"_UnitCtrl", Payload::on("E1", 14).i32(kArgument, 777), {}},
        {"_UnitCtrl", Payload::on("E1", 15), {"leave E1"}},
        {"_UnitCtrl", Payload::on("E1", 16), {}},
        {"_UpdateEnt", Payload::on("E2", 3), {"manual E2 3"}},
        {"_RequestUpd", Payload::on("E1", 93, "12"), {"point E1 12"}},
        {"_RequestUpd", Payload::on("E1", 93, "12x"), {}},
        {"_RequestUpd", Payload::on("E1", 93, ""), {}},
        {"_RequestUpd", Payload::on("E1", 40, "Status"), {"object E1 40 Status"}},
        {"_RequestUpd", Payload::on("Nobody", 40, "Status"), {}},
        {"_UpdateFea", Payload().i32(kFeatureKind, 1).text(kFeatureName, "Wp1"), {"feature 0 1 Wp1"}},
        {"_DeleteFea", Payload().i32(kFeatureKind, 3).text(kFeatureName, "Tr"), {"feature 1 3 Tr"}},
        {"_RemoveFea", Payload().i32(kFeatureKind, 4).text(kFeatureName, "Z"), {"feature 2 4 Z"}},
        {"_SelectFea", Payload().i32(kFeatureKind, 14).text(kFeatureName, "S"), {"feature 3 14 S"}},
        // Names match exactly, with their case.
        {"_unitctrl", Payload::on("E1", 13), {}},
        {"_UnitCtrl ", Payload::on("E1", 13), {"free E1"}},
    };
    for (const Row& r : rows) {
        targets.calls.clear();
        std::string command = r.command;
        // Cuts a label such as "_StopBhv on nobody" back to the command, so the wording behind it
        // can tell rows apart without being sent.
        if (command.find(" on ") != std::string::npos)
            command = command.substr(0, command.find(' '));
        // The row "_UnitCtrl " is sent with its trailing space and still reaches its target,
        // whereas the lower-case spelling does not.
        send(command.c_str(), r.payload);
        EXPECT_EQ(targets.calls, r.calls) << r.command;
    }
}

TEST_F(GuiCommands, UserCommandsAndUnknownNamesGoOnToTheHookAndTheEntities)
{
    for (const char* command : {"_UserCommand", "Refuel", "_GuiReadyNow"}) {
        journal().clear();
        send(command, Payload::on("E1"));
        // The order is fixed: the callback, the scenario's own hook, then the player and the
        // entities in list order.
        EXPECT_EQ(journal(), (Strings{std::string("callback:") + command, std::string("onEvent:") + command,
                                      std::string("Player:") + command, std::string("E1:") + command,
                                      std::string("E2:") + command}))
            << command;
    }
    // A known command goes on too.
    journal().clear();
    send("_FreezeEnt", Payload::on("E1"));
    // The same five stops as above: handling a command does not use up the event.
    EXPECT_EQ(journal().size(), 5u);
}

// Byte 27 of a pool record marks a position changed by the GUI. Outside batch mode the marked
// position is copied into the entity, so E1 goes to 500. In batch mode E1 keeps 1100, but the mark
// is cleared all the same.
TEST_F(GuiCommands, GuiReadyTakesThePositionsTheGuiMovedAndClearsTheMark)
{
    struct Row {
        const char* command;
        int batch;
        double x;
    } rows[] = {{"_GuiReady", 0, 500}, {"WorldWidget", 0, 500}, {"_GuiReady", 1, 1100}};
    for (const Row& r : rows) {
        ctl.batchMode = r.batch;
        EntRecordView* rec = entity("E1")->poolRecord;
        rec->setX(500);
        rec->setY(600);
        rec->data()[27] = 1;
        // Changed without setting the mark, so E2 must stay at 1200.
        entity("E2")->poolRecord->setX(900);
        send(r.command);
        EXPECT_EQ(entity("E1")->position.x, r.x) << r.command << " batch " << r.batch;
        EXPECT_EQ(rec->data()[27], 0) << r.command;
        EXPECT_EQ(entity("E2")->position.x, 1200.0) << "unmarked entities stay";
        TearDown();
        SetUp();
    }
}

TEST_F(GuiCommands, WhileRecordingEveryDispatchedEventGoesToTheRecorderFirst)
{
    send("_FreezeEnt", Payload::on("E1"));
    // The recorder is not in recording mode yet, so the first command leaves no trace.
    EXPECT_TRUE(ctl.recorded.empty());
    ctl.recorderMode = 125;
    send("_FreezeEnt", Payload::on("E1"));
    send("Refuel");
    // Raised by the scenario and not sent by the GUI, yet recorded too, because it is addressed to
    // the same target 7.
    scenario.raiseEvent("LogRecord", 0, nullptr, 7);
    // Targets the dispatcher does not run for.
    auto* e = new GuiEvent("ToEntities", kValueBorrowed, nullptr, nullptr);
    scenario.receiveEvent(e, 6);
    scenario.receiveEvent(e, 11);
    e->release();
    EXPECT_EQ(ctl.recorded, (Strings{"_FreezeEnt", "Refuel", "LogRecord"}));
}

TEST_F(GuiCommands, TextsAreReadWithinTheirFields)
{
    // Fields filled to their last byte, without terminator.
    Payload p;
    std::memset(p.bytes, 'A', sizeof p.bytes);
    // Written over the filler: the negative id forces a look-up by name, and code 13 makes
    // _UnitCtrl a command that would act if an entity were found.
    p.i32(kId, -1).i32(kCode, 13);
    const GuiPayload view(p.bytes);
    // The reader must stop at the field's size and add the terminator itself, since the
    // neighbouring bytes are filled as well.
    EXPECT_EQ(std::string(GuiText<kNameSize>(view, kName).c_str()), std::string(kNameSize, 'A'));
    EXPECT_EQ(std::string(GuiText<kTextSize>(view, kText).c_str()), std::string(kTextSize, 'A'));
    // Past the payload's end reads nothing.
    char out[64];
    // Asks for 32 characters where 4 bytes are left and gets those 4. A number needs all of its 4
    // bytes, so with 2 left it reads as 0.
    EXPECT_EQ(std::string(view.text(GuiPayload::kSize - 4, 32, out)), "AAAA");
    EXPECT_EQ(view.i32(GuiPayload::kSize - 2), 0);
    for (const char* command : {"_RemoveEnt", "_UnitCtrl", "_RenameEnt", "_NewEnt", "_CloneEnt", "_RequestUpd"})
        send(command, p);
    // No entity or class has such a name, so the commands change nothing: three entities as before
    // and no call to the targets.
    EXPECT_EQ(scenario.entities.count(), 3);
    EXPECT_TRUE(targets.calls.empty());
    // A null payload reads like an empty one.
    EXPECT_EQ(GuiPayload(nullptr).i32(0), 0);
}

// A sign is accepted if digits follow, but anything left over makes the whole text fail, as in "1
// 2" or "0x10". "99999999999" is refused because it does not fit in 32 bits.
TEST_F(GuiCommands, NumbersParseWholeOrNotAtAll)
{
    struct Row {
        const char* text;
        int ok, value;
    } rows[] = {{"12", 1, 12}, {"-3", 1, -3}, {"+7", 1, 7},   {"", 0, 0},
                {"-", 0, 0},   {"1 2", 0, 0}, {"0x10", 0, 0}, {"99999999999", 0, 0}};
    for (const Row& r : rows) {
        // Starts at 0 for each row, and a failed parse must leave 0 behind.
        int v = 0;
        EXPECT_EQ(GuiCommandDispatcher::parseNumber(r.text, &v), r.ok) << r.text;
        EXPECT_EQ(v, r.value) << r.text;
    }
}

TEST_F(GuiCommands, TheFocusFindsAnEntitysModelByName)
{
    // The default targets, not the recording double, since the look-up itself is under test.
    GuiCommandTargets plain;
    ModelRep def("Engine");
    auto* model = new Ov_Model(5);
    model->definition = &def;
    TestEntity* e = entity("E1");
    e->models.models.add(model);
    // Both have to match: the model is found under kind 38 with its definition's name, and neither
    // another name nor another kind finds it.
    EXPECT_EQ(plain.focusObject(*e, 38, "Engine"), model);
    EXPECT_EQ(plain.focusObject(*e, 38, "Radar"), nullptr);
    EXPECT_EQ(plain.focusObject(*e, 1, "Engine"), nullptr);
    // Deletes the model while its local definition still exists; by the time the scenario is taken
    // down the definition is gone.
    e->models.deleteAll();
}

TEST_F(GuiCommands, UnitCommandsFormAndDissolveRealUnits)
{
    // With no targets installed the dispatcher falls back to the default ones, so the commands
    // change real entities.
    runContext().guiCommands = nullptr;
    TestEntity* e1 = entity("E1");
    TestEntity* e2 = entity("E2");
    send("_UnitCtrl", Payload::on("E2", 11).i32(kArgument, 3));
    EXPECT_EQ(e2->isUnit(), 1);
    ASSERT_FALSE(ctl.sims.empty());
    EXPECT_EQ(ctl.sims.back().name, "_MakeUnit");

    // Remembered so that the refused join can be shown to post no message either; 777 is nobody's
    // id.
    const size_t posted = ctl.sims.size();
    send("_UnitCtrl", Payload::on("E1", 14).i32(kArgument, 777));
    EXPECT_EQ(e1->leader, nullptr);
    EXPECT_EQ(ctl.sims.size(), posted);

    // 12 is the id of E2, so E1 becomes its member. The link is checked from both ends, as leader
    // and as member.
    send("_UnitCtrl", Payload::on("E1", 14).i32(kArgument, 12));
    EXPECT_EQ(e1->leader, e2);
    EXPECT_EQ(e2->hasMember(e1, 1), 1);
    // Sent to the leader alone; E1 is frozen because it has really become part of the unit.
    send("_FreezeEnt", Payload::on("E2"));
    EXPECT_EQ(poolByte("E1", 20), 1);

    // Leaving must undo both ends of the link, or the former leader would go on passing commands
    // down.
    send("_UnitCtrl", Payload::on("E1", 15));
    EXPECT_EQ(e1->leader, nullptr);
    EXPECT_EQ(e2->hasMember(e1, 1), 0);
}

namespace {

// A routine that reports one value when asked.
struct ReportingRoutine : Ov_PlanPoint {
    ReportingRoutine() : Ov_PlanPoint(1) {}
    int isDone(int) override { return 0; }
    void setUserData(UsrInterface*) override {}
    void resetDefaults() override {}
    // Ignores the buffer and writes its report through the begin, put and end calls, which pass it
    // to the installed sink.
    void getUserData(char*) override
    {
        beginUserData("Wait");
        putUserData("delay", "2");
        endUserData();
    }
};

}  // namespace

TEST_F(GuiCommands, RequestForTheRunningPlanPointPublishesOnlyForItsId)
{
    runContext().guiCommands = nullptr;
    // The sink is installed globally but lives on this stack frame, so it is taken out again at
    // the end of the test.
    UsrRecordQueue sink;
    setUserDataSink(&sink);
    TestEntity* e = entity("E1");
    auto* plan = new Ov_Plan;
    plan->entity = e;
    plan->plan = new PlanDef;
    plan->point = plan->plan->insertPoint(new PlanPoint("P12"));
    // Set after the insertion, so the point has the known id 12 that the requests below ask for.
    plan->point->id = 12;
    plan->routine = new ReportingRoutine;
    // The routine needs its entity so that the report can say whose it is.
    plan->routine->entity = e;
    e->plan = plan;
    // A record with code 0 closes a report, so counting these counts complete reports.
    auto ends = [&] {
        return std::count_if(sink.records.begin(), sink.records.end(),
                             [](const UsrRecord& r) { return r.code() == 0; });
    };

    send("_RequestUpd", Payload::on("E1", kTypePlanPoint, "13"));
    EXPECT_EQ(ends(), 0) << "another point's id publishes nothing";
    send("_RequestUpd", Payload::on("E1", kTypePlanPoint, "12"));
    EXPECT_EQ(ends(), 1);
    // One report takes at least three records: the owning entity, the plan point and the closing
    // one. Their order tells the receiver whose data follows.
    ASSERT_GE(sink.records.size(), 3u);
    EXPECT_EQ(sink.records[0].code(), kUsrOwnerEntity);
    EXPECT_EQ(sink.records[1].code(), kTypePlanPoint);
    setUserDataSink(nullptr);
}
