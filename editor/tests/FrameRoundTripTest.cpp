// Every frame docked and released over a database with every field off its default:
// what the frames show is what they store back.

#include <gtest/gtest.h>

#include "FrameSupport.h"
#include "forms/ModelFrm.h"

using namespace edtest;

namespace {

// The fixture's text with one whole line replaced.
std::string withLine(std::string text, const std::string& line, const std::string& replacement)
{
    const size_t at = text.find("\n" + line + "\n");
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos)
        text.replace(at + 1, line.size(), replacement);
    return text;
}

class FrameRoundTrip : public FrameTest {
protected:
    // Docks the node's frame, visits the model frame's parts, and releases it.
    void visit(const char* node)
    {
        dock(node);
        if (frame() == window->ModelFrm) {
            showPage("PageControl1", 1);
            auto* parts = get<QListWidget>("lb_artparts");
            for (int i = 0; i < parts->count(); ++i)
                clickLine(parts, i);
            showPage("PageControl1", 0);
        }
        release();
    }
};

TEST_F(FrameRoundTrip, EveryFrameStoresWhatItShows)
{
    std::string expected = readFile(fixture("AllFields.lmb"));
    // DI-GUY runs on freeglut: the OpenGL core is shown, and stored, as FreeGlut.
    expected = withLine(expected, "0\t1", "1\t1");
    // Offsets are shown, and read back, to the centimetre or the 1e-5 degree.
    expected = withLine(expected, "12.345600\t200.250000\t-5.500000", "12.350000\t200.250000\t-5.500000");
    expected = withLine(expected, "45.123457\t5.765432\t100.126000", "45.123460\t5.765430\t100.130000");

    for (const char* node : {"Scene", "Engines", "OSG", "OsgEarth", "LAN", "DIS", "Terrains", "ground", "hills",
                             "Models", "tank", "helo", "truck"})
        visit(node);
    EXPECT_EQ(saved(), expected);

    // A second round changes nothing more.
    for (const char* node : {"Engines", "ground", "hills", "tank", "helo", "truck"})
        visit(node);
    EXPECT_EQ(saved(), expected);
}

TEST_F(FrameRoundTrip, ValuesWithoutAChoiceSurvive)
{
    luDatabase& d = db();
    luModel* tank = d.models.models.items[0];
    d.core = 3;
    d.osg.shadowTechnique = 7;
    d.osg.fogMode = 2;
    d.lan.mode = 7;
    d.lan.disabled = 0;
    tank->cloneMode = 2;
    tank->parts.items[1]->nodeType = 3;
    d.terrains.reference.ctype = 4;
    // A UTM offset, with no more decimals than it is shown with.
    d.terrains.terrains.items[1]->offset = WCoord(500000.5, 4000000.25, 10.5, 3);
    const std::string before = saved();

    struct Case {
        const char* node;
        const char* control;  // the combo or radio group that shows no choice
    };
    const Case cases[] = {
        {"Engines", "rg_core"}, {"OSG", "cb_shadow"},    {"OSG", "cb_fog"},          {"LAN", "cb_conn_type"},
        {"tank", "cb_clone"},   {"tank", "cb_nodeType"}, {"Terrains", "cb_refType"}, {"hills", "cb_cType"},
    };
    for (const Case& c : cases) {
        dock(c.node);
        if (std::string(c.control) == "cb_nodeType")
            clickLine(get<QListWidget>("lb_artparts"), "gun");
        if (auto* combo = qobject_cast<QComboBox*>(get<QWidget>(c.control))) {
            EXPECT_EQ(combo->currentIndex(), -1) << c.control;
        } else {
            for (QRadioButton* button : get<QWidget>(c.control)->findChildren<QRadioButton*>())
                EXPECT_FALSE(button->isChecked()) << c.control;
        }
        release();
        EXPECT_EQ(saved(), before) << c.node << " " << c.control;
    }
    EXPECT_EQ(d.core, 3);
    EXPECT_EQ(d.lan.mode, 7);
    EXPECT_EQ(tank->parts.items[1]->nodeType, 3);
}

}  // namespace
