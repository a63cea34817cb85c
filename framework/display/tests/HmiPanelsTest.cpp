// The HMI definition's panels and windows: their edits, their records at every version
// and the resolution of their sprite references.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "TestSprites.h"
#include "dbmodel/tests/TestRecords.h"
#include "display/HmiSprites.h"
#include "foundation/ObjectTypes.h"
#include "os/tests/TestFiles.h"

namespace {

// Gives the record as text, so that two definitions can be compared by what they write.
std::string written(HmiRep& hmi)
{
    return dbtest::writeToString([&](FILE* f) { hmi.writeRecord(f); });
}

// Returns what readRecord answers: 1 for a whole record, 0 for a damaged one. References stay
// unresolved until the caller runs finishLoad.
int readFrom(HmiRep& hmi, const std::string& text, int version)
{
    FILE* f = dbtest::streamOf(text);
    const int ok = hmi.readRecord(f, version, 0);
    std::fclose(f);
    return ok;
}

// A definition whose sets hold the sprites the references name.
struct SetsFixture {
    // Ids 3 and 7 and the names Dial1 and Knob7 are what the tests' references look for, so a
    // change here must be made there too.
    SetsFixture()
    {
        knobs = new PlainSet("Knobs", SP_Knob);
        hmi.sets->add(knobs);
        knobs->hmi = &hmi;
        dial = knobs->add("Dial1");
        knob = knobs->add("Knob7");
        dial->id = 3;
        knob->id = 7;
    }
    HmiSprites hmi;
    PlainSet* knobs = nullptr;
    SquareSprite* dial = nullptr;
    SquareSprite* knob = nullptr;
};

}  // namespace

TEST(HmiPanels, EditsKeepAValidCurrentList)
{
    HmiRep hmi;
    EXPECT_EQ(hmi.panels.count, 1);
    EXPECT_STREQ(hmi.panels.items[0]->name, "Panel1");
    EXPECT_EQ(hmi.width, 1000);
    EXPECT_EQ(hmi.height, 1000);
    EXPECT_EQ(hmi.x, 50);
    EXPECT_EQ(hmi.y, 50);
    EXPECT_EQ(hmi.clientWidth, 600);
    EXPECT_EQ(hmi.clientHeight, 400);
    EXPECT_EQ(hmi.offsetX, -100);  // the view update ran at the placement's default position
    EXPECT_EQ(hmi.offsetY, -100);
    EXPECT_EQ(hmi.zoom, 1.0f);
    EXPECT_EQ(hmi.kind(), 108);

    // A name that exists, in any case, is the existing panel.
    HmiPanel* second = hmi.addPanel("Gauges");
    EXPECT_EQ(hmi.addPanel("GAUGES"), second);
    EXPECT_EQ(hmi.panels.count, 2);
    // A new panel becomes the current one.
    EXPECT_EQ(hmi.currentPanel, 1);

    second->addWindow();
    second->addWindow();
    HmiWindow* third = second->addWindow();
    EXPECT_STREQ(third->name, "Win3");
    // Ids count from 0 and names from 1, so the third window is Win3 with id 2.
    EXPECT_EQ(third->id, 2);
    EXPECT_EQ(second->currentWindow, 2);
    // currentList points at the sprite list being edited. It follows each newly added window and
    // must never be left pointing into a deleted one.
    EXPECT_EQ(hmi.currentList, &third->sprites);
    EXPECT_EQ(third->x, 100);  // the HMI's position + 50
    EXPECT_EQ(third->y, 100);

    // A file's far-off HMI place wraps into the window's 16 bits.
    const int kept[2] = {hmi.x, hmi.y};
    hmi.x = INT_MAX;
    hmi.y = INT_MIN;
    HmiWindow* far = second->addWindow();
    // The low 16 bits of INT_MAX are -1, and -1 + 50 = 49. Those of INT_MIN are 0, which gives 50
    // for y.
    EXPECT_EQ(far->x, 49);
    EXPECT_EQ(far->y, 50);
    hmi.x = kept[0];
    hmi.y = kept[1];
    // Removes the extra window again, so that deleting the third one leaves two.
    hmi.deleteWindowEverywhere(far);

    hmi.deleteWindowEverywhere(third);
    EXPECT_EQ(second->windows.count, 2);
    // With its current window gone, the edit falls back to the panel's own sprites.
    EXPECT_EQ(hmi.currentList, &second->sprites);

    // The first panel is deleted; a new one gets the id the second one has.
    hmi.deletePanel(hmi.panels.items[0]);
    HmiPanel* again = hmi.addPanel("Again");
    EXPECT_EQ(again->id, 1);
    // Both panels now have id 1, so the deletion has to go by the pointer. By id it could take the
    // second panel instead.
    hmi.deletePanel(again);
    ASSERT_EQ(hmi.panels.count, 1);
    EXPECT_EQ(hmi.panels.items[0], second);
    EXPECT_EQ(hmi.currentList, &second->sprites);
    // currentPanel holds an id and not a place in the list: the panel that is left has id 1 but
    // stands at index 0.
    EXPECT_EQ(hmi.currentPanel, second->id);
    hmi.deletePanel(second);
    // Without panels there is nothing to edit, which shows as a null list and panel -1.
    EXPECT_EQ(hmi.currentList, nullptr);
    EXPECT_EQ(hmi.currentPanel, -1);
}

TEST(HmiPanels, ZoomVisibilityAndGdiOsgChecks)
{
    HmiRep hmi;
    struct ZoomCase {
        const char* name;
        int enabled;
        float asked, want;
    };
    // The disabled case runs last and ignores the zoom asked for, which leaves the zoom at 1 for
    // the visibility checks below.
    for (const ZoomCase& c : std::vector<ZoomCase>{
             {"below the floor", 1, 0.001f, 0.01f}, {"kept", 1, 2.5f, 2.5f}, {"disabled", 0, 2.5f, 1.0f}}) {
        hmi.zoomEnabled = static_cast<int16_t>(c.enabled);
        hmi.setZoom(c.asked);
        EXPECT_FLOAT_EQ(hmi.zoom, c.want) << c.name;
    }

    hmi.setOffsetX(0);
    hmi.setOffsetY(0);
    hmi.setSize(200, 100);
    struct PointCase {
        float x, y;
        int want;
    };
    // Both borders belong to the visible area, and fractions are dropped before the comparison:
    // 200.9 counts as 200 and is inside, 201 is not.
    for (const PointCase& c :
         std::vector<PointCase>{{0, 0, 1}, {200, 100, 1}, {200.9f, 100.9f, 1}, {201, 50, 0}, {-1, 50, 0}, {50, 101, 0}})
        EXPECT_EQ(hmi.pointVisible(c.x, c.y), c.want) << c.x << "," << c.y;

    // Null means that no list holds more than one such sprite.
    EXPECT_EQ(hmi.checkGdiOsg(), nullptr);
    SquareSprite a("A", nullptr, SP_GdiOsg), b("B", nullptr, SP_GdiOsg);
    HmiWindow* win = hmi.panels.items[0]->addWindow();
    win->addSprite(&a);
    win->addSprite(&b);
    EXPECT_STREQ(hmi.checkGdiOsg(), "HmiWindow Win1can only have one GdiOsg!");
    hmi.panels.items[0]->sprites.add(&a);
    hmi.panels.items[0]->sprites.add(&b);
    // The window still has its two sprites, so the panel's own list is checked before its windows.
    EXPECT_STREQ(hmi.checkGdiOsg(), "HmiPanel Panel1can only have one GdiOsg!");
    // The two sprites live on the stack and go before the definition does, so the panels that
    // point at them are emptied first.
    hmi.clearPanels();
}

TEST(HmiPanels, RecordRoundTripsWithAnUnresolvedReference)
{
    SetsFixture fx;
    HmiSprites& hmi = fx.hmi;
    HmiPanel* first = hmi.panels.items[0];
    HmiPanel* second = hmi.addPanel("Gauges");
    first->sprites.add(fx.dial);
    first->addWindow()->addSprite(fx.knob);
    second->addWindow();
    second->addWindow();
    second->description = strdup("two windows");
    // The record stores this value negated: 0 is written as 1 and must come back as 0.
    hmi.param1 = 0;
    // A sprite whose set is gone: its reference stays and is written back.
    SpriteRef lost;
    // The fixture has no set of this kind, so the reference can't be resolved on loading.
    lost.setKind = SP_Lamp;
    lost.spriteId = 9;
    std::snprintf(lost.name, sizeof lost.name, "Lamp9");
    second->references.add(new SpriteRef(lost));

    const std::string first687 = written(hmi);
    EXPECT_NE(first687.find("1\t0\t1\n"), std::string::npos) << "param1 0 goes out as 1";
    EXPECT_NE(first687.find("2\tWin1\n"), std::string::npos) << "the window count shares the name's line";
    // A reference line holds the set's kind, the sprite's id and its name. The unresolved one is
    // written in the same form, so nothing is lost by saving.
    EXPECT_NE(first687.find("1\t1\n3\t9\tLamp9\n"), std::string::npos) << first687;

    // A second fixture with equal sets gives the references something to resolve to. The pointers
    // checked below are its own sprites, not those of the first.
    SetsFixture other;
    ASSERT_EQ(readFrom(other.hmi, first687, 687), 1);
    // Reading leaves references only; this step turns them into sprites in the lists.
    other.hmi.finishLoad();
    EXPECT_EQ(other.hmi.param1, 0);
    ASSERT_EQ(other.hmi.panels.count, 2);
    EXPECT_STREQ(other.hmi.panels.items[1]->description, "two windows");
    EXPECT_EQ(other.hmi.panels.items[0]->sprites.count, 1);
    EXPECT_EQ(other.hmi.panels.items[0]->sprites.items[0], other.dial);
    EXPECT_EQ(other.hmi.panels.items[0]->windows.items[0]->sprites.items[0], other.knob);
    // Equal text covers the fields not checked one by one, and the Lamp9 reference that found no
    // sprite.
    EXPECT_EQ(written(other.hmi), first687);
}

TEST(HmiPanels, ThreeWindowsFollowATabAndAPanelSpriteInAWindowLeavesThePanel)
{
    SetsFixture fx;
    HmiPanel* p = fx.hmi.panels.items[0];
    for (int i = 0; i < 3; ++i)
        p->addWindow();
    std::string text = written(fx.hmi);
    EXPECT_NE(text.find("3\tWin1\n"), std::string::npos);

    // The panel and its second window both name the knob; the first window names the
    // dial by id alone.
    SpriteRef byName;
    byName.setKind = SP_Knob;
    // No sprite has id 99, so the reference can only be resolved by its name.
    byName.spriteId = 99;
    std::snprintf(byName.name, sizeof byName.name, "Knob7");
    SpriteRef byId;
    byId.setKind = SP_Knob;
    byId.spriteId = 3;
    p->references.add(new SpriteRef(byName));
    p->windows.items[1]->references.add(new SpriteRef(byName));
    p->windows.items[0]->references.add(new SpriteRef(byId));
    fx.hmi.finishLoad();
    // A sprite belongs to one list, and when both name it the window wins over its panel.
    EXPECT_EQ(p->sprites.count, 0);
    EXPECT_EQ(p->windows.items[1]->sprites.items[0], fx.knob);
    EXPECT_EQ(p->windows.items[0]->sprites.items[0], fx.dial);
    // Adding windows had made the third one current. After loading, the edit starts again at the
    // first panel's own list, with -1 for no window.
    EXPECT_EQ(fx.hmi.currentList, &p->sprites);
    EXPECT_EQ(p->currentWindow, -1);
}

TEST(HmiPanels, LegacyRecordsReadAtTheirVersions)
{
    struct Case {
        const char* file;
        int version;
        const char* title;      // default before 241
        int zoomEnabled;        // stored from 238
        int color;              // from 564
        int param8;             // from 601
        int panels;             // stored from 344
        int windows;            // from 373
        int windowColor;        // from 375
        const char* panelRef;   // names from 478
        const char* windowRef;  // names from 478, but not at 500
    };
    const char* none = "";
    const int white = 0xFFFFFF;
    // Most rows stand in pairs on either side of a version at which the layout changes: at 237
    // zoomEnabled keeps its default 1, at 238 the stored 0 is read. The row with CRLF line ends
    // expects the same values as plain 601.
    const std::vector<Case> cases = {
        {"hmi_198.txt", 198, "HMI Panel", 1, white, 1, 0, 0, white, none, none},
        {"hmi_200.txt", 200, "HMI Panel", 1, white, 1, 0, 0, white, none, none},
        {"hmi_201.txt", 201, "HMI Panel", 1, white, 1, 0, 0, white, none, none},
        {"hmi_237.txt", 237, "HMI Panel", 1, white, 1, 0, 0, white, none, none},
        {"hmi_238.txt", 238, "HMI Panel", 0, white, 1, 0, 0, white, none, none},
        {"hmi_240.txt", 240, "HMI Panel", 0, white, 1, 0, 0, white, none, none},
        {"hmi_241.txt", 241, "Cockpit", 0, white, 1, 0, 0, white, none, none},
        {"hmi_242.txt", 242, "Cockpit", 0, white, 1, 0, 0, white, none, none},
        {"hmi_279.txt", 279, "Cockpit", 0, white, 1, 0, 0, white, none, none},
        {"hmi_280.txt", 280, "Cockpit", 0, white, 1, 0, 0, white, none, none},
        {"hmi_281.txt", 281, "Cockpit", 0, white, 1, 0, 0, white, none, none},
        {"hmi_306.txt", 306, "Cockpit", 0, white, 1, 0, 0, white, none, none},
        {"hmi_307.txt", 307, "Cockpit", 0, white, 1, 0, 0, white, none, none},
        {"hmi_313.txt", 313, "Cockpit", 0, white, 1, 0, 0, white, none, none},
        {"hmi_314.txt", 314, "Cockpit", 0, white, 1, 0, 0, white, none, none},
        {"hmi_343.txt", 343, "Cockpit", 0, white, 1, 0, 0, white, none, none},
        {"hmi_344.txt", 344, "Cockpit", 0, white, 1, 1, 0, white, none, none},
        {"hmi_372.txt", 372, "Cockpit", 0, white, 1, 1, 0, white, none, none},
        {"hmi_373.txt", 373, "Cockpit", 0, white, 1, 1, 1, white, none, none},
        {"hmi_374.txt", 374, "Cockpit", 0, white, 1, 1, 1, white, none, none},
        {"hmi_375.txt", 375, "Cockpit", 0, white, 1, 1, 1, 12345, none, none},
        {"hmi_477.txt", 477, "Cockpit", 0, white, 1, 1, 1, 12345, none, none},
        {"hmi_478.txt", 478, "Cockpit", 0, white, 1, 1, 1, 12345, "Dial1", "Knob7"},
        {"hmi_500.txt", 500, "Cockpit", 0, white, 1, 1, 1, 12345, "Dial1", none},
        {"hmi_563.txt", 563, "Cockpit", 0, white, 1, 1, 1, 12345, "Dial1", "Knob7"},
        {"hmi_564.txt", 564, "Cockpit", 0, 255, 1, 1, 1, 12345, "Dial1", "Knob7"},
        {"hmi_600.txt", 600, "Cockpit", 0, 255, 1, 1, 1, 12345, "Dial1", "Knob7"},
        {"hmi_601.txt", 601, "Cockpit", 0, 255, 0, 1, 1, 12345, "Dial1", "Knob7"},
        {"hmi_601_crlf.txt", 601, "Cockpit", 0, 255, 0, 1, 1, 12345, "Dial1", "Knob7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        HmiRep hmi;
        ASSERT_EQ(readFrom(hmi, orvtest::readFile(dbtest::fixturePath(c.file)), c.version), 1);
        EXPECT_EQ(hmi.width, 800);
        // A field that the version doesn't store keeps the constructor's default, here 400, and x
        // below stays at 50 up to version 240.
        EXPECT_EQ(hmi.clientHeight, c.version > 198 ? 480 : 400);
        EXPECT_EQ(hmi.x, c.version > 240 ? 20 : 50);
        EXPECT_STREQ(hmi.title, c.title);
        EXPECT_EQ(hmi.param1, 1);  // stored 0, negated
        EXPECT_EQ(hmi.param2, c.version > 200 ? 9 : 0);
        EXPECT_EQ(hmi.zoomEnabled, c.zoomEnabled);
        EXPECT_EQ(hmi.param9, c.version > 313 ? 2 : 1);
        EXPECT_EQ(hmi.color, c.color);
        EXPECT_EQ(hmi.param8, c.param8);
        ASSERT_EQ(hmi.panels.count, c.panels);
        // Records before 344 have no panels, so there is no item 0 to look at.
        if (!c.panels)
            continue;
        HmiPanel* p = hmi.panels.items[0];
        EXPECT_STREQ(p->name, "Main");
        EXPECT_EQ(p->description, nullptr);  // "???"
        ASSERT_EQ(p->references.count, 1);
        EXPECT_STREQ(p->references.items[0]->name, c.panelRef);
        ASSERT_EQ(p->windows.count, c.windows);
        // Likewise, windows come only with version 373.
        if (!c.windows)
            continue;
        HmiWindow* w = p->windows.items[0];
        EXPECT_STREQ(w->name, "Popup");
        EXPECT_STREQ(w->description, "A popup");
        EXPECT_EQ(w->width, 300);
        EXPECT_EQ(w->frameless, 1);
        EXPECT_EQ(w->color, c.windowColor);
        EXPECT_EQ(w->titleColor, 65280);
        ASSERT_EQ(w->references.count, 1) << "the repeated reference is skipped";
        EXPECT_STREQ(w->references.items[0]->name, c.windowRef);
        // The id is there at each version with windows, even where the name is not stored.
        EXPECT_EQ(w->references.items[0]->spriteId, 7);
    }
}

TEST(HmiPanels, DamagedRecordsStopTheLoad)
{
    const std::string good = orvtest::readFile(dbtest::fixturePath("hmi_601.txt"));
    HmiRep hmi;
    // The whole record loads, so the failures below come from the cuts.
    ASSERT_EQ(readFrom(hmi, good, 687), 1);
    // Every cut of the record stops the load with the section's message.
    for (size_t cut : {size_t{3}, good.find("Cockpit"), good.find("255\t0"), good.find("Main"), good.find("Popup"),
                       good.find("4\t7\tKnob7") + 4, good.size() - 8}) {
        SCOPED_TRACE(cut);
        // Each cut starts from a fresh definition, so nothing read by an earlier pass can hide a
        // missing field.
        HmiRep damaged;
        ::testing::internal::CaptureStdout();
        // The cuts fall in the first field, just before a text or number, after a reference's id
        // but before its name, and 8 bytes before the end.
        const int ok = readFrom(damaged, good.substr(0, cut), 601);
        // The capture ends before the checks, so that their own failure messages are not
        // swallowed.
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(ok, 0);
        EXPECT_NE(out.find("Section <HmiSprites>"), std::string::npos) << out;
    }
    // A name longer than 79 characters is cut; the rest is not the next field.
    std::string longName = good;
    // Of the 100 letters 79 are kept and the other 21 have to be skipped. If they were left in the
    // stream, the window's name checked below would come out wrong.
    longName.replace(longName.find("Dial1"), 5, std::string(100, 'D'));
    HmiRep cut;
    ASSERT_EQ(readFrom(cut, longName, 601), 1);
    EXPECT_EQ(std::string(cut.panels.items[0]->references.items[0]->name), std::string(79, 'D'));
    EXPECT_STREQ(cut.panels.items[0]->windows.items[0]->name, "Popup");
}
