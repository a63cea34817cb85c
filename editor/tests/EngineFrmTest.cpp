// The engine frame: its fields against the engine section, the IG rate rule, and the
// core that DI-GUY needs.

#include <gtest/gtest.h>

#include "FrameSupport.h"

using namespace edtest;

namespace {

class EngineFrame : public FrameTest {};

// Leaving a field needs the input focus, which the window holds only while it is active.
class EngineFocus : public FrameTest {
protected:
    void SetUp() override
    {
        useOwnDisplay();
        FrameTest::SetUp();
    }
    // Asked again each second: with no window manager, a request made while the server is
    // slow to map the window can be dropped, and waiting longer would not bring it.
    void activate()
    {
        for (int ask = 0; ask < 30; ++ask) {
            window->activateWindow();
            if (QTest::qWaitForWindowActive(window.get(), 1000))
                return;
        }
        FAIL() << "the window never became active";
    }
};

TEST_F(EngineFrame, EditsReachTheirFields)
{
    luRtc& rtc = db();
    runEdits("Engines", {
                            {"tf_base_hz", "70000", [&] { return num(rtc.baseRate); }, "4464"},
                            {"tf_base_hz", "abc", [&] { return num(rtc.baseRate); }, "0"},
                            {"tf_base_hz", "040", [&] { return num(rtc.baseRate); }, "40"},
                            {"tf_ig_hz", "099", [&] { return num(rtc.igRate); }, "99"},
                            {"tf_ig_hz", "65535", [&] { return num(rtc.igRate); }, "-1"},
                            {"cb_ig_speed", "[x]", [&] { return num(rtc.constrainIg); }, "0"},
                            {"cb_max_speed", "[x]", [&] { return num(rtc.maxFrequency); }, "1"},
                            {"rg_core", "#2", [&] { return num(rtc.core); }, "2"},
                            // Only the box's click and the load move OpenGL to FreeGlut.
                            {"rg_core", "#0", [&] { return num(rtc.core); }, "0"},
                            {"cb_diguy", "[x]", [&] { return num(rtc.useDiGuy); }, "0"},
                            {"rg_core", "#0", [&] { return num(rtc.core); }, "0"},
                        });
}

TEST_F(EngineFrame, DiGuyMovesOpenGlToFreeGlutOnly)
{
    luRtc& rtc = db();
    struct Case {
        int core;
        int shown;  // the position checked after the click
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
        rtc.useDiGuy = 0;
        rtc.core = static_cast<int16_t>(c.core);
        dock("Engines");
        apply("cb_diguy", "[x]");
        const QList<QRadioButton*> buttons = get<QWidget>("rg_core")->findChildren<QRadioButton*>();
        ASSERT_EQ(buttons.size(), 3);
        EXPECT_EQ(buttons[0]->text(), "OpenSceneGraph (OpenGL)");
        EXPECT_EQ(buttons[1]->text(), "OpenSceneGraph (FreeGlut)");
        EXPECT_EQ(buttons[2]->text(), "OsgEarth");
        EXPECT_TRUE(buttons[c.shown]->isChecked()) << c.core;
        // Unchecking changes nothing.
        apply("cb_diguy", "[x]");
        EXPECT_TRUE(buttons[c.shown]->isChecked()) << c.core;
        release();
        EXPECT_EQ(rtc.core, c.shown);
    }
}

TEST_F(EngineFocus, LeavingTheIgRateBelowTheBaseRateIsRefused)
{
    luRtc& rtc = db();
    rtc.maxFrequency = 0;
    rtc.constrainIg = 1;
    struct Case {
        const char* base;
        const char* ig;
        const char* message;  // "" for none
        const char* igAfter;
    };
    const Case cases[] = {
        {"30", "20", "IG Hz cannot be lower than base Hz", "30"},
        {"30", "30", "", "30"},
        {"30", "31", "", "31"},
        {"0x1f", "-1", "IG Hz cannot be lower than base Hz", "0x1f"},
    };
    for (const Case& c : cases) {
        // The box of a case before took the activation with it.
        activate();
        dock("Engines");
        auto* base = get<QLineEdit>("tf_base_hz");
        auto* ig = get<QLineEdit>("tf_ig_hz");
        type(base, c.base);
        type(ig, c.ig);
        // The box is closed from a timer, as a user would close it.
        QString caption, text;
        bool owned = true;
        auto* poll = new QTimer(window.get());
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll->stop();
            caption = box->windowTitle();
            text = box->text();
            owned = box->parentWidget() != nullptr;
            box->accept();
        });
        poll->start();
        // Leaving the field for the next control.
        QTest::keyClick(ig, Qt::Key_Tab);
        EXPECT_FALSE(ig->hasFocus());
        EXPECT_EQ(text.toStdString(), c.message) << c.base << " " << c.ig;
        if (*c.message) {
            EXPECT_EQ(caption, "Error");
            EXPECT_FALSE(owned);
        }
        EXPECT_EQ(ig->text().toStdString(), c.igAfter) << c.base << " " << c.ig;
        delete poll;
        release();
    }

    // Save does not apply the rule again: a rate set without leaving the field is stored.
    dock("Engines");
    get<QLineEdit>("tf_base_hz")->setText("30");
    get<QLineEdit>("tf_ig_hz")->setText("20");
    window->findChild<QToolButton*>("TB_Save")->click();
    EXPECT_EQ(lastMessage(*window), "Database Saved");
    EXPECT_EQ(rtc.igRate, 20);
    EXPECT_EQ(window->currentFrame(), window->EngineFrm) << "Save keeps the frame docked";
}

}  // namespace
