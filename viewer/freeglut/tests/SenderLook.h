#pragma once
// An image generator and the DIS test sender as a user first meets them: both with
// their defaults (no arguments; default.db names the demo database) in one private
// network namespace, the window on a 1280 x 1024 screen of the test's own. Two frames
// are captured, once the sender's entities exist and two rate lines later, without a
// key pressed.

#include <string>

#include <gtest/gtest.h>

#include "FirstLook.h"
#include "ProgramRun.h"

namespace firstlook {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

struct SenderLook {
    Frame first, second;
    std::string firstPng, secondPng, output;
};

inline int rateLines(const std::string& out)
{
    int n = 0;
    for (size_t at = out.find("RTC/IG: "); at != std::string::npos; at = out.find("RTC/IG: ", at + 1))
        ++n;
    return n;
}

// Runs the program beside the sender and captures the two frames.
inline void lookAtSender(SenderLook& look)
{
    xtest::PrivateXServer display(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(display.ok()) << display.failure();
    display.use();
    fgtest::TestHome home;
    fgtest::ProgramRun ig(home, {});  // in a private network namespace, where the sender follows
    ASSERT_TRUE(ig.waitForOut("Running...\n")) << ig.report();
    proctest::TestProgram sender(DIS_TESTER_PATH, {});
    ASSERT_TRUE(sender.started());
    // The tank comes last in the sender's datagram.
    ASSERT_TRUE(ig.waitForOut("Create New entity: 1-1-222-1-2-2-0 : tank\n")) << ig.report();
    // A rate line closes each second of the loop: the first after the creation comes
    // after frames with the entities built; two more let the helicopters fly on.
    const int lines = rateLines(ig.out());
    auto rateLine = [&](int n) { return ig.waitUntil([&] { return rateLines(ig.out()) >= n; }, "for a rate line"); };
    look.firstPng = framePath("first");
    look.secondPng = framePath("second");
    ASSERT_TRUE(rateLine(lines + 1)) << ig.report();
    // The helicopters fly on their last datagram's velocity until the next one, ten seconds
    // on: a frame that comes late on a loaded machine can show one out of the view. Frames
    // are taken until one shows every model.
    std::string error;
    proctest::pollUntil([&] {
        error = capture(display.display(), look.firstPng, kScreenWidth, kScreenHeight, look.first);
        return !error.empty() || (regionsOf(look.first, tankGreen, 30, 0, 0, kScreenWidth, kScreenHeight).size() == 1 &&
                                  regionsOf(look.first, heloOrange, 30, 0, 0, kScreenWidth, kScreenHeight).size() == 2);
    });
    ASSERT_EQ(error, "");
    ASSERT_TRUE(rateLine(rateLines(ig.out()) + 2)) << ig.report();
    ASSERT_EQ(capture(display.display(), look.secondPng, kScreenWidth, kScreenHeight, look.second), "");
    sender.stop();
    ig.stop();
    look.output = ig.out();
}

// Each entity's model is drawn in the first frame (the tank's green, the two helicopters'
// orange, not only their labels), and the helicopters moved by the second frame while
// the tank stayed.
inline void expectModelsAndFlight(const SenderLook& look)
{
    const int w = kScreenWidth, h = kScreenHeight;
    const auto tanks = regionsOf(look.first, tankGreen, 30, 0, 0, w, h);
    const auto helos = regionsOf(look.first, heloOrange, 30, 0, 0, w, h);
    EXPECT_EQ(tanks.size(), 1u) << "tank painted regions in " << look.firstPng;
    EXPECT_EQ(helos.size(), 2u) << "helicopter painted regions in " << look.firstPng;
    const auto tanksLater = regionsOf(look.second, tankGreen, 30, 0, 0, w, h);
    const auto helosLater = regionsOf(look.second, heloOrange, 30, 0, 0, w, h);
    EXPECT_EQ(tanksLater.size(), 1u) << look.secondPng;
    EXPECT_GE(helosLater.size(), 1u) << look.secondPng;
    EXPECT_GE(changedCells(helos, helosLater), 8) << look.firstPng << " and " << look.secondPng;
    if (tanks.size() == 1 && tanksLater.size() == 1) {
        EXPECT_NEAR(tanks[0].x, tanksLater[0].x, 4) << "the tank stands still";
        EXPECT_NEAR(tanks[0].y, tanksLater[0].y, 4) << "the tank stands still";
    }
}

}  // namespace firstlook
