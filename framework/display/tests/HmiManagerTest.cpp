// The run-time HMI manager: pages and windows built from the definition, their layout,
// the generated hooks it calls and the mouse input it sends to windows and sprites.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/testing/GlContext.h"
#include "TestSprites.h"
#include "desktop/GlSurface.h"
#include "display/GlWindowView.h"
#include "display/HmiSprites.h"
#include "display/Ov_HmiMgr.h"
#include "display/Ov_Sprite.h"
#include "foundation/ObjectTypes.h"

namespace {

// Each entry reads panel/window:code in call order, with window -1 for the page itself. The list
// is shared by the whole process, so SetUp empties it before build runs.
std::vector<std::string> g_hooks;
// The sprites asked, in the order they were asked.
std::vector<const void*> g_asked;

// A plain function handed to the manager as its hook; it ignores the link. A call for page 0
// itself with code 111 is kept as "0/-1:111".
void recordHook(HmiLink*, int panel, int window, int code)
{
    g_hooks.push_back(std::to_string(panel) + "/" + std::to_string(window) + ":" + std::to_string(code));
}

// Stands in for a drawn sprite: it reacts to nothing and only records the mouse calls it gets. It
// also enters itself in g_asked, so the order between several sprites can be checked.
class MouseSprite : public Ov_Sprite {
public:
    explicit MouseSprite(Sprite* def) { definition = def; }
    void notify(int, Ov_Value*) override {}
    int cycle() override { return 0; }
    void onMouse(int code, int x, int y) override
    {
        calls.push_back({code, x, y});
        g_asked.push_back(this);
    }
    // Moves go to their own list with code -1, so a test can tell a pointer move from a press,
    // drag or release.
    void onPointerMove(int, int x, int y) override { moves.push_back({-1, x, y}); }
    struct Call {
        int code, x, y;
        // Lets EXPECT_EQ compare whole vectors of calls.
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls, moves;
};

// One panel "Main" with two windows at (100, 80) 200 x 150 and (400, 80); the view has
// scale 1 and offsets -50, client height 400.
class HmiManager : public ::testing::Test {
protected:
    // The definition is filled in first, then build makes the entries from it and resize gives the
    // client height that the tests use to flip y. Only g_hooks is cleared here; a test that checks
    // g_asked has to clear it itself.
    void SetUp() override
    {
        g_hooks.clear();
        HmiPanel* p = hmi.panels.items[0];
        std::snprintf(p->name, sizeof p->name, "Main");
        HmiWindow* a = p->addWindow();
        a->x = 100;
        a->y = 80;
        HmiWindow* b = p->addWindow();
        b->x = 400;
        b->y = 80;
        b->modal = 0;
        a->modal = 0;
        hmi.x = hmi.y = 50;
        mgr.build(&hmi);
        mgr.resize(600, 400);
    }
    // Adds a sprite to page 0; window -1 puts it on the page itself. The fixture owns both the
    // definition and the sprite, and the manager gets a bare pointer. A later call puts its sprite
    // on top of earlier ones.
    MouseSprite* put(int window, int kind, float x, float y, int hit = 1)
    {
        auto* def = new SquareSprite("S", nullptr, kind);
        def->x = x;
        def->y = y;
        def->hit = hit;
        defs.push_back(std::unique_ptr<SquareSprite>(def));
        sprites.push_back(std::make_unique<MouseSprite>(def));
        mgr.addSprite(0, window, sprites.back().get());
        return sprites.back().get();
    }
    // Entries stay in definition order, so entry(0) is Win1 even after another window has come to
    // the front.
    HmiWindowEntry* entry(int i) { return mgr.pages.items[0]->entries.items[i]; }
    // Visible windows only, the front one first.
    KArray<HmiWindowEntry>& visible() { return mgr.pages.items[0]->visible; }

    HmiRep hmi;
    Ov_HmiMgr mgr{recordHook};
    std::vector<std::unique_ptr<SquareSprite>> defs;
    std::vector<std::unique_ptr<MouseSprite>> sprites;
};

}  // namespace

TEST_F(HmiManager, BuildLayoutAndHooks)
{
    // build calls the page's hook first, then each window's, and ends with code 136 for the page.
    // The same 136 comes for a window when it is shown.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"0/-1:111", "0/0:111", "0/1:111", "0/-1:136"}));
    ASSERT_EQ(mgr.pages.count, 1);
    EXPECT_EQ(mgr.pages.items[0]->entries.count, 2);
    EXPECT_EQ(visible().count, 0);
    EXPECT_EQ(mgr.pageIndex, 0);
    // Scale 1, offsets -50: the window at (100, 80) of 200 x 150.
    EXPECT_FLOAT_EQ(entry(0)->x0, 50);
    // The lower edge is 80 - 50 = 30 and the upper one 30 + 150 = 180, since y grows upward here;
    // x runs from 100 - 50 = 50 to 50 + 200 = 250.
    EXPECT_FLOAT_EQ(entry(0)->y0, 30);
    EXPECT_FLOAT_EQ(entry(0)->x1, 250);
    EXPECT_FLOAT_EQ(entry(0)->y1, 180);

    g_hooks.clear();
    mgr.showPage(0);
    EXPECT_TRUE(g_hooks.empty()) << "the current page again does nothing";
    // A page out of range answers 0, while a bad window on a good page below still answers 1.
    EXPECT_EQ(mgr.addSprite(1, -1, nullptr), 0);
    MouseSprite* s = put(7, SP_Knob, 0, 0);
    EXPECT_EQ(mgr.addSprite(0, 7, s), 1) << "a window out of range adds nothing";
    EXPECT_EQ(entry(0)->sprites.count + entry(1)->sprites.count, 0);

    // Page and window names match in any case, and -1, -1 leaves the window at its defined place.
    EXPECT_EQ(mgr.showWindow("MAIN", "win1", -1, -1), 1);
    EXPECT_EQ(mgr.showWindow("Main", "Win2", -1, -1), 1);
    EXPECT_EQ(mgr.showWindow("Main", "Win1", -1, -1), 0) << "a visible window changes nothing";
    ASSERT_EQ(visible().count, 2);
    // The window shown last is in front.
    EXPECT_EQ(visible().items[0], entry(1));
    EXPECT_EQ(mgr.sendWindowEvent("Main", "Win2", 555), 1);
    EXPECT_EQ(mgr.sendWindowEvent("Main", "Nope", 555), 0);
    EXPECT_EQ(mgr.hideAllWindows("Main"), 1);
    EXPECT_EQ(mgr.hideAllWindows("Other"), 0);
    EXPECT_EQ(visible().count, 0);
    // Three shows give two 136 entries because the third changed nothing, and the failed calls add
    // none. Hiding goes from the front window to the back, so window 1 gets its 137 before window
    // 0.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"0/0:136", "0/1:136", "0/1:555", "0/1:137", "0/0:137"}));

    g_hooks.clear();
    mgr.clearPages();
    // Windows are told before their page, the reverse of the order in build.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"0/0:113", "0/1:113", "0/-1:113"}));
}

TEST_F(HmiManager, ShowWindowPlacesTheTopLeftCornerByTruncatedSteps)
{
    // Added before the window is shown, so that the placement has a sprite to carry along.
    MouseSprite* inside = put(0, SP_Knob, 10, 10);
    ASSERT_EQ(mgr.showWindow("Main", "Win1", 300, 300), 1);
    // dx = 300 - 50, dy = 300 - 180.
    EXPECT_FLOAT_EQ(entry(0)->x0, 300);
    EXPECT_FLOAT_EQ(entry(0)->y1, 300);
    EXPECT_FLOAT_EQ(entry(0)->moveX, 0) << "placement is not a user move";
    auto* def = static_cast<SquareSprite*>(inside->definition);
    // The sprite moves by the window's own step: 10 + 250 = 260 and 10 + 120 = 130.
    EXPECT_FLOAT_EQ(def->x, 260);
    EXPECT_FLOAT_EQ(def->y, 130);
    EXPECT_EQ(def->refreshes, 1);
}

TEST_F(HmiManager, PressesDragsAndReleases)
{
    mgr.showWindow("Main", "Win1", -1, -1);
    mgr.showWindow("Main", "Win2", -1, -1);
    ASSERT_EQ(visible().items[0], entry(1));
    MouseSprite* below = put(0, SP_Knob, 0, 0);
    MouseSprite* label = put(0, SP_Label, 0, 0);  // on top, but labels take no presses
    // Window 1 spans x 50..250, y' 30..180, so y = 400 - 100.
    mgr.mouseButton(1, 0, 100, 300);
    EXPECT_EQ(visible().items[0], entry(0)) << "the pressed window comes to the front";
    EXPECT_EQ(mgr.pressed, below);
    EXPECT_TRUE(label->calls.empty());
    mgr.mouseDrag(110, 300);
    mgr.mouseButton(1, 1, 110, 300);
    // Sprites get x unchanged and y flipped, 400 - 300 = 100, not a position inside the window.
    // The codes are 0 for the press, 2 for the drag and 1 for the release.
    EXPECT_EQ(below->calls, (std::vector<MouseSprite::Call>{{0, 100, 100}, {2, 110, 100}, {1, 110, 100}}));
    EXPECT_EQ(mgr.grabbed, nullptr);

    // A press on the title bar grabs the window; the drag moves it and its sprites by
    // whole steps from the last position.
    mgr.mouseButton(1, 0, 100, 400 - 170);
    EXPECT_EQ(mgr.grabbed, entry(0));
    mgr.mouseDrag(105, 400 - 173);
    // The step is 105 - 100 = 5 to the right and 173 - 170 = 3 up, so x0 goes from 50 to 55 and y1
    // from 180 to 183.
    EXPECT_FLOAT_EQ(entry(0)->x0, 55);
    EXPECT_FLOAT_EQ(entry(0)->y1, 183);
    EXPECT_FLOAT_EQ(entry(0)->moveX, 5);
    EXPECT_FLOAT_EQ(static_cast<SquareSprite*>(below->definition)->x, 5);
    mgr.mouseButton(1, 1, 105, 400 - 173);

    // The close box hides the window; the focus stays.
    mgr.focus = below;
    // The place is taken from the entry's edges because the drag has moved the window: x is 255 -
    // 12 = 243, and the flipped y is 183 - 6 = 177.
    mgr.mouseButton(1, 0, static_cast<int>(entry(0)->x1) - 12, 400 - static_cast<int>(entry(0)->y1) + 6);
    EXPECT_EQ(visible().count, 1);
    EXPECT_EQ(mgr.focus, below);
    mgr.mouseButton(1, 1, 0, 0);

    // Outside every window while the front window is modal: no sprite is asked.
    MouseSprite* onPage = put(-1, SP_Knob, 0, 0);
    // Win2 is now the front window. The flag is changed on the definition after build and still
    // takes effect, so the manager looks at it when the press comes.
    entry(1)->window->modal = 1;
    mgr.mouseButton(1, 0, 10, 390);
    EXPECT_TRUE(onPage->calls.empty());
    entry(1)->window->modal = 0;
    mgr.mouseButton(1, 0, 10, 390);
    EXPECT_EQ(onPage->calls.size(), 1u);
    mgr.focus = below;
    mgr.mouseButton(1, 2, 10, 390);  // other states reach no sprite and drop the focus
    EXPECT_EQ(mgr.focus, nullptr);
}

TEST_F(HmiManager, MapsAndSortOrder)
{
    MouseSprite* first = put(-1, SP_Knob, 0, 0);
    MouseSprite* mapA = put(-1, SP_GdiMap, 0, 0);
    MouseSprite* mapB = put(-1, SP_GdiMap, 0, 0);
    // The move goes to the first map alone, with y flipped to 400 - 100 = 300, and that map
    // becomes the pressed sprite.
    mgr.mouseMove(3, 20, 100);
    EXPECT_EQ(mgr.pressed, mapA) << "the first map sprite";
    EXPECT_EQ(mapA->moves, (std::vector<MouseSprite::Call>{{-1, 20, 300}}));
    g_asked.clear();
    mgr.notifyMaps(20, 100);
    EXPECT_EQ(mapB->calls.size(), 1u);
    EXPECT_EQ(mapA->calls.size(), 1u);
    EXPECT_EQ(g_asked, (std::vector<const void*>{mapB, mapA})) << "from the last map to the first";
    EXPECT_TRUE(first->calls.empty());
    mgr.showWindow("Main", "Win1", -1, -1);
    entry(0)->window->modal = 1;
    // The point flips to y 100, which lies inside Win1's 50..250 by 30..180.
    mgr.notifyMaps(100, 300);
    EXPECT_EQ(mapA->calls.size(), 1u) << "a modal window under the pointer keeps the maps out";

    // The definitions are in the order of the put calls: first, mapA, mapB. Lower orders come
    // first after sorting, so first with 3 goes to the end.
    defs[0]->order = 3;
    defs[1]->order = 1;
    defs[2]->order = 1;
    mgr.sortSprites();
    KArray<Ov_Sprite>& list = mgr.pages.items[0]->sprites;
    EXPECT_EQ(list.items[0], mapA);
    EXPECT_EQ(list.items[1], mapB) << "equal orders keep their places";
    EXPECT_EQ(list.items[2], first);
}

TEST(HmiManagerDrawing, AVisibleWindowHasItsFrameTitleAndCloseBox)
{
    for (int frameless : {0, 1}) {
        SCOPED_TRACE(frameless);
        HmiRep hmi;
        HmiWindow* w = hmi.panels.items[0]->addWindow();
        w->x = 150;
        w->y = 150;
        w->width = 200;
        w->height = 150;
        // Colours keep red in the low byte: 0xFF0000 for the title is read back as pure blue.
        w->color = 0x00FF00;
        w->titleColor = 0xFF0000;
        w->frameless = static_cast<int16_t>(frameless);
        Ov_HmiMgr mgr;
        mgr.build(&hmi);
        mgr.resize(640, 480);  // offsets -50: the window spans (100, 100) to (300, 250)
        ASSERT_EQ(mgr.showWindow("Panel1", "Win1", -1, -1), 1);
        auto* view = new GlWindowView("hmi");
        ASSERT_NE(startTestView(*view, 640, 480), nullptr) << "no GL window on the X display";
        hmiView = view;  // the manager deletes it
        mgr.draw();
        struct Probe {
            const char* what;
            int x, y;
            Rgb want;
        };
        // A frameless window has no outline, so the probes one pixel outside its edge, at 99, find
        // the white background.
        const Rgb outline = frameless ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        for (const Probe& p : std::vector<Probe>{{"outline left", 99, 150, outline},
                                                 {"outline bottom", 200, 99, outline},
                                                 {"fill", 200, 150, {0, 255, 0}},
                                                 {"title bar", 200, 245, {0, 0, 255}},
                                                 {"below the title bar", 200, 229, {0, 255, 0}},
                                                 {"close box", 281, 242, {179, 0, 0}},
                                                 {"close box diagonals", 288, 242, {0, 0, 0}},
                                                 {"outside", 320, 150, {255, 255, 255}}}) {
            const Rgb got = pixelAt(p.x, p.y);
            EXPECT_NEAR(got.r, p.want.r, 2) << p.what;
            EXPECT_NEAR(got.g, p.want.g, 2) << p.what;
            EXPECT_NEAR(got.b, p.want.b, 2) << p.what;
        }
        // The name in white from (105, 237) in the title bar.
        const std::vector<std::uint8_t> px = readPixels(100, 232, 60, 18);
        // The box starts at x 100 and so misses the outline column at 99, which is white for a
        // frameless window. Inside the blue bar white can then come only from the name.
        int white = 0;
        for (size_t i = 0; i + 2 < px.size(); i += 3)
            white += px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200;
        EXPECT_GT(white, 10);
    }
    // Each pass ends with the manager's destructor, which deletes the view and clears the global
    // pointer.
    EXPECT_EQ(hmiView, nullptr);
}
