/*
 * Drives a controller in step mode and plays the GUI's part by writing into the rings and the
 * shared block that the controller reads. Key events and user data messages are pushed between
 * steps, and the next steps show when they are taken: while running, but not while paused. Most of
 * the tests begin with started(), which brings the controller to the running state. The others
 * look up viewers by id and follow a focus request from the shared block to the controller and
 * back.
 */
#include "rtc/tests/ControllerFixture.h"
#include "dbmodel/Database.h"
#include "rtc/ShmField.h"

#include <cstring>
#include <string>

namespace {

class ControllerGuiTest : public ControllerTest {
protected:
    // Two steps take a new controller to the running state. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
    Ov_RTC& started()
    {
        installDatabase();
        Ov_RTC& r = make();
        r.opts.timeControl = 2;
        r.step(1.0 / 30);
        r.step(1.0 / 30);
        EXPECT_EQ(r.rtc().state(), Ov_RTC::kRunning);
        return r;
    }
    static void postKey(Ov_RTC& r, const char* key, int shift, int control)
    {
        // The zeroed payload also ends the key's text, since only its characters are copied.
        unsigned char payload[RtEvents::kPayloadSize] = {};
        std::memcpy(payload, key, std::strlen(key));
        payload[RtGuiInput::kShift] = static_cast<unsigned char>(shift);
        payload[RtGuiInput::kControl] = static_cast<unsigned char>(control);
        ASSERT_EQ(r.guiEvents.push("__Keyboard", "", payload, sizeof payload, 0, 0), 1);
    }
};

TEST_F(ControllerGuiTest, ARunningTickTakesTheGuisEventsAndOneUserDataMessage)
{
    Ov_RTC& r = started();
    postKey(r, "F1", 1, 0);
    // A message is two records here, the second with kind 0 closing it. Four records are therefore
    // two messages, and a tick that takes one of them leaves 2 records pending.
    r.guiInterface.push(14, "Nobody", "", "");
    r.guiInterface.push(0, "", "", "");
    r.guiInterface.push(14, "Nobody", "", "");
    r.guiInterface.push(0, "", "", "");
    ::testing::internal::CaptureStdout();
    r.step(1.0 / 30);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Keyboard: <SHIFT-F1>\n"), std::string::npos) << out;
    // Key events are not rationed like the messages: the ring is empty after one tick.
    EXPECT_EQ(r.guiEvents.ring().pending(), 0);
    EXPECT_EQ(r.guiInterface.messageCount(), 1);
    EXPECT_EQ(r.guiInterface.ring().pending(), 2);
    r.step(1.0 / 30);
    EXPECT_EQ(r.guiInterface.messageCount(), 0);
    EXPECT_EQ(r.guiInterface.ring().pending(), 0);
    EXPECT_NE(logText().find("Keyboard: <SHIFT-F1>\n"), std::string::npos);
}

TEST_F(ControllerGuiTest, RecordsWaitWhilePaused)
{
    Ov_RTC& r = started();
    r.pause();
    r.step(1.0 / 30);
    EXPECT_EQ(r.rtc().state(), Ov_RTC::kPaused);
    postKey(r, "F2", 0, 1);
    ::testing::internal::CaptureStdout();
    r.step(1.0 / 30);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().find("Keyboard:"), std::string::npos);
    EXPECT_EQ(r.guiEvents.ring().pending(), 1);
    r.resume();
    // The first step after resume only brings the loop back to running. The output is captured
    // from the next step on, where the waiting key is handled.
    r.step(1.0 / 30);
    ::testing::internal::CaptureStdout();
    r.step(1.0 / 30);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("Keyboard: <CTRL-F2>\n"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(ControllerGuiTest, ViewersAreFoundByTheirDescriptionsId)
{
    installDatabase();
    Ov_RTC& r = make();
    ViewerList& list = r.database()->viewers;
    ViewerRep* added = list.addNew(0, 0, 2);
    added->id = 4242;
    ASSERT_NE(added->viewer, nullptr);
    EXPECT_EQ(r.getViewer(4242), added->viewer);
    EXPECT_EQ(r.getViewer(-77), nullptr);
}

}  // namespace

namespace {

TEST_F(ControllerGuiTest, TheGuisFocusRequestIsTakenAtTheNextWholeSecond)
{
    Ov_RTC& r = started();
    ASSERT_NE(r.currentScenario, nullptr);
    ASSERT_GT(r.currentScenario->entities.count(), 1);
    Ov_Entity* wanted = r.currentScenario->entities.at(1);
    // The block is held by value but works as a view: what is set through it reaches the
    // controller, and what the controller changes can be read from it.
    UpdBlock upd = r.upd();
    upd.setFocusEntity(wanted->name());
    upd.setFocusKind(14);
    // The request is set last, when the name and kind it refers to are already in place.
    upd.setFocusRequest(1);
    r.step(1.0 / 30);
    EXPECT_EQ(r.guiFocus.entity(), nullptr) << "not before the second is over";
    // Adds one second in nanoseconds to the test clock, which the steps themselves do not move far
    // enough.
    sys.now += 1000000000;
    r.step(1.0 / 30);
    EXPECT_EQ(r.guiFocus.entity(), wanted);
    EXPECT_EQ(r.guiFocus.kind(), 14);
    // The controller clears the request once it has taken it.
    EXPECT_EQ(upd.focusRequest(), 0);
    EXPECT_EQ(r.isTraced(wanted, 14), 1);

    r.focusNext();
    EXPECT_NE(r.guiFocus.entity(), wanted);
    char shown[UpdBlock::kNameSize];
    // The focus also travels the other way: after focusNext the block names the entity that the
    // controller has chosen.
    upd.focusEntity(shown);
    EXPECT_STREQ(shown, r.guiFocus.entity()->name());
}

}  // namespace
