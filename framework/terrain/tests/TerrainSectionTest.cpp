// The terrain section: the current form round trip, every version band of the reader
// on sections written by hand from the format tables, the reference record, member
// paths and names, and damaged input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TerrainTestSupport.h"
#include "foundation/DbTextCodec.h"
#include "foundation/InstallFolders.h"
#include "terrain/RNavBlockHook.h"
#include "terrain/TerrainRep.h"

using namespace terraintest;

namespace {

// The hand-made sections of the versions that keep the radio-navigation block carry
// this one word in its place.
int takeNavWord(FILE* file, int, Database*) { return std::strcmp(dbReadToken(file), "NAVBLOCK") == 0; }

// Puts takeNavWord in place for as long as the object lives and then restores the reader that was
// there. The reader is one setting for the whole process, so without the restore a later test
// would still find it installed; the refusal of a version 258 section further down relies on its
// being gone.
class NavWordReader {
public:
    // The setter hands back the reader it replaces, so one call both installs the new one and
    // gives the value to restore.
    NavWordReader() : before(terrainSetRNavBlockReader(takeNavWord)) {}
    // A copy would restore the earlier reader when it died, while the first object still counted
    // on its own being in place.
    NavWordReader(const NavWordReader&) = delete;
    NavWordReader& operator=(const NavWordReader&) = delete;
    ~NavWordReader() { terrainSetRNavBlockReader(before); }

private:
    RNavBlockReader before;
};

using Field = std::function<double(const TerrainRep&)>;

// Gives each checked setting a name and a getter, so the band table can be plain data. Integers,
// floats and doubles all come out as double, which holds each of these exactly. The reference
// names count from one (ref.c3 is coords[2], ref.flag1 is flags[0]), while the svg flags count
// from zero.
const std::map<std::string, Field>& fields()
{
    // Built once, on the first call, and shared by all bands. The getters capture nothing, so they
    // can be used on any TerrainRep.
    static const std::map<std::string, Field> table = {
        {"width", [](const TerrainRep& t) { return t.width; }},
        {"height", [](const TerrainRep& t) { return t.height; }},
        {"centre.x", [](const TerrainRep& t) { return t.centre.x; }},
        {"centre.y", [](const TerrainRep& t) { return t.centre.y; }},
        {"centre.z", [](const TerrainRep& t) { return t.centre.z; }},
        {"minCorner.x", [](const TerrainRep& t) { return t.minCorner.x; }},
        {"storedDistance", [](const TerrainRep& t) { return t.storedDistance; }},
        {"verticalFactor", [](const TerrainRep& t) { return t.verticalFactor; }},
        {"sightStep", [](const TerrainRep& t) { return t.sightStep; }},
        {"span", [](const TerrainRep& t) { return t.span; }},
        {"horizonCheck", [](const TerrainRep& t) { return t.horizonCheck; }},
        {"displayOption", [](const TerrainRep& t) { return t.displayOption; }},
        {"rotation", [](const TerrainRep& t) { return t.rotation; }},
        {"map.hidden", [](const TerrainRep& t) { return t.map.hidden; }},
        {"map.sizeLimit", [](const TerrainRep& t) { return t.map.sizeLimit; }},
        {"map.savedFlag", [](const TerrainRep& t) { return t.map.savedFlag; }},
        {"map.pickable", [](const TerrainRep& t) { return t.map.pickable; }},
        {"map.displayFactor", [](const TerrainRep& t) { return t.map.displayFactor; }},
        {"map.minBound.x", [](const TerrainRep& t) { return t.map.minBound.x; }},
        {"map.maxBound.y", [](const TerrainRep& t) { return t.map.maxBound.y; }},
        {"elev.hidden", [](const TerrainRep& t) { return t.elev.hidden; }},
        {"elev.use", [](const TerrainRep& t) { return t.elev.useForAltitude; }},
        {"elev.hideHeight", [](const TerrainRep& t) { return t.elev.hideHeight; }},
        {"elev.hiddenHeight", [](const TerrainRep& t) { return t.elev.hiddenHeight; }},
        {"elev.shading", [](const TerrainRep& t) { return t.elev.shading; }},
        {"elev.shadeIntensity", [](const TerrainRep& t) { return t.elev.shadeIntensity; }},
        {"elev.lightHeight", [](const TerrainRep& t) { return t.elev.lightHeight; }},
        {"elev.lightPosition", [](const TerrainRep& t) { return t.elev.lightPosition; }},
        {"elev.reserved", [](const TerrainRep& t) { return t.elev.reservedSetting; }},
        {"elev.rasterStep", [](const TerrainRep& t) { return t.elev.rasterStep; }},
        {"elev.tileBitmaps", [](const TerrainRep& t) { return t.elev.useTileBitmaps; }},
        {"elev.smooth", [](const TerrainRep& t) { return t.elev.smoothColours; }},
        {"coast.hidden", [](const TerrainRep& t) { return t.coast.hidden; }},
        {"coast.step", [](const TerrainRep& t) { return t.coast.step; }},
        {"coast.autoStep", [](const TerrainRep& t) { return t.coast.autoStep; }},
        {"coast.pickable", [](const TerrainRep& t) { return t.coast.pickable; }},
        {"arc.hidden", [](const TerrainRep& t) { return t.arcInfo.hidden; }},
        {"arc.level", [](const TerrainRep& t) { return t.arcInfo.level; }},
        {"arc.pickable", [](const TerrainRep& t) { return t.arcInfo.pickable; }},
        {"flt.keep", [](const TerrainRep& t) { return t.openFlt.keepModelCoordinates; }},
        {"flt.mode", [](const TerrainRep& t) { return t.openFlt.altitudeMode; }},
        {"flt.hidden", [](const TerrainRep& t) { return t.openFlt.hidden; }},
        {"flt.use", [](const TerrainRep& t) { return t.openFlt.useForAltitude; }},
        {"flt.offset", [](const TerrainRep& t) { return t.openFlt.altitudeOffset; }},
        {"flt.lod", [](const TerrainRep& t) { return t.openFlt.lodLevel; }},
        {"wf.hidden", [](const TerrainRep& t) { return t.wFrame.hidden; }},
        {"wf.use", [](const TerrainRep& t) { return t.wFrame.useForAltitude; }},
        {"wf.A", [](const TerrainRep& t) { return t.wFrame.settingA; }},
        {"wf.B", [](const TerrainRep& t) { return t.wFrame.settingB; }},
        {"wf.C", [](const TerrainRep& t) { return t.wFrame.settingC; }},
        {"osg.hidden", [](const TerrainRep& t) { return t.osgFrame.hidden; }},
        {"osg.use", [](const TerrainRep& t) { return t.osgFrame.useForAltitude; }},
        {"nav.hidden", [](const TerrainRep& t) { return t.navChart.hidden; }},
        {"nav.use", [](const TerrainRep& t) { return t.navChart.useForAltitude; }},
        {"nav.level", [](const TerrainRep& t) { return t.navChart.level; }},
        {"nav.pickable", [](const TerrainRep& t) { return t.navChart.pickable; }},
        {"nav.outline", [](const TerrainRep& t) { return t.navChart.outlineAreas; }},
        {"tiles.enabled", [](const TerrainRep& t) { return t.tiles.enabled; }},
        {"tiles.threshold", [](const TerrainRep& t) { return t.tiles.pixelThreshold; }},
        {"tiles.style", [](const TerrainRep& t) { return t.tiles.style; }},
        {"tiles.displayFactor", [](const TerrainRep& t) { return t.tiles.displayFactor; }},
        {"tiles.freeHidden", [](const TerrainRep& t) { return t.tiles.freeHidden; }},
        {"tiles.wholeWorld", [](const TerrainRep& t) { return t.tiles.wholeWorld; }},
        {"tiles.ne.y", [](const TerrainRep& t) { return t.tiles.northEast.y; }},
        {"svg.hidden", [](const TerrainRep& t) { return t.svg.hidden; }},
        {"svg.flag0", [](const TerrainRep& t) { return t.svg.listFlags[0]; }},
        {"svg.flag1", [](const TerrainRep& t) { return t.svg.listFlags[1]; }},
        {"ref.flag1", [](const TerrainRep& t) { return t.reference.flags[0]; }},
        {"ref.flag3", [](const TerrainRep& t) { return t.reference.flags[2]; }},
        {"ref.value1", [](const TerrainRep& t) { return t.reference.values[0]; }},
        {"ref.value2", [](const TerrainRep& t) { return t.reference.values[1]; }},
        {"ref.c3.x", [](const TerrainRep& t) { return t.reference.coords[2].x; }},
        {"ref.c6.z", [](const TerrainRep& t) { return t.reference.coords[5].z; }},
    };
    return table;
}

// One version of the section with the values expected after reading it. The version chooses the
// fixture's file name and is also the number handed to load.
struct Band {
    int version;
    std::vector<std::pair<const char*, double>> values;
};

}  // namespace

// For each band the section must load, use up its text, give the listed values, and then settle
// into a stable current form. A setting that a band does not list is not checked for that version.
TEST(TerrainSection, EveryVersionBandReadsItsOwnLines)
{
    // Has to be in place before the first load, because a section that holds the navigation block
    // is refused when no reader is set. It stays for the whole loop.
    NavWordReader nav;
    // Values the sections hold where their version has the line; defaults elsewhere.
    const std::vector<Band> bands = {
        // View
        {24, {{"width", 100}, {"height", 60}, {"centre.x", 0}, {"elev.hidden", 0}, {"map.minBound.x", 75}}},
        {25, {{"width", 640}, {"centre.x", 1000}, {"centre.y", 2000}, {"storedDistance", 900000}}},
        {130, {{"centre.z", 30}, {"height", 480}, {"map.hidden", 1}, {"map.minBound.x", 75}, {"map.maxBound.y", 230}}},
        {170, {{"centre.z", 30}, {"storedDistance", 900000}, {"wf.B", 9}}},
        {202, {{"storedDistance", 12345}, {"verticalFactor", 2.5}}},
        {282, {{"centre.z", 30}, {"storedDistance", 12345}, {"verticalFactor", 2.5}, {"sightStep", 0}}},
        {378, {{"width", 640}, {"sightStep", 0}, {"span", 0}}},
        {390, {{"sightStep", 6.4f}, {"span", 0}, {"nav.level", 12}}},
        {500, {{"width", 640}, {"height", 480}, {"horizonCheck", 1}, {"span", 704}, {"sightStep", 7.04f}}},
        // Rotation
        {435, {{"displayOption", 7}, {"rotation", 0}}},
        {450, {{"displayOption", 0}, {"rotation", 0}}},
        {602, {{"displayOption", 7}, {"rotation", 0.25f}}},
        {650, {{"displayOption", 7}, {"rotation", 0}}},
        {652, {{"displayOption", 7}, {"rotation", 0.25f}}},
        // Image member
        {271, {{"map.hidden", 1}, {"map.sizeLimit", 200}}},
        {277, {{"map.hidden", 1}, {"map.sizeLimit", 150}, {"map.savedFlag", 0}, {"map.pickable", 1}}},
        {278, {{"map.hidden", 1}, {"map.sizeLimit", 150}, {"map.savedFlag", 1}}},
        {279, {{"map.hidden", 1}, {"map.sizeLimit", 150}, {"map.savedFlag", 0}}},
        {284, {{"map.hidden", 1}, {"map.sizeLimit", 150}, {"map.displayFactor", 1.5f}}},
        {309, {{"map.hidden", 1}, {"map.sizeLimit", 150}, {"map.pickable", 1}}},
        {380, {{"map.hidden", 1}, {"map.sizeLimit", 150}, {"map.savedFlag", 0}, {"elev.rasterStep", 4}}},
        // Elevation
        {43, {{"elev.hidden", 1}, {"elev.use", 1}, {"elev.hideHeight", 0}, {"coast.hidden", 1}}},
        {126, {{"elev.hideHeight", 1}, {"elev.hiddenHeight", -5}, {"elev.shading", 0}}},
        {127, {{"elev.shading", 1}, {"elev.shadeIntensity", 1}}},
        {258, {{"elev.shadeIntensity", 0.75f}, {"elev.reserved", 0}}},
        {315, {{"elev.reserved", 3}, {"elev.lightHeight", 2000}, {"elev.rasterStep", 1}}},
        {376, {{"elev.reserved", 3}, {"elev.rasterStep", 4}, {"elev.tileBitmaps", 0}, {"elev.smooth", 0}}},
        {377, {{"elev.lightHeight", 1500}, {"elev.lightPosition", 0.4f}, {"elev.reserved", 3}}},
        {600, {{"elev.use", 0}, {"elev.smooth", 0}, {"flt.use", 0}, {"flt.offset", 2.5}, {"nav.use", 0}}},
        {606, {{"elev.smooth", 1}, {"elev.rasterStep", 4}}},
        {650, {{"elev.smooth", 0}, {"elev.rasterStep", 4}}},
        {686, {{"elev.smooth", 1}, {"osg.hidden", 1}, {"osg.use", 1}}},
        // Coastline
        {203, {{"coast.hidden", 1}, {"coast.step", 6}, {"coast.autoStep", 1}, {"coast.pickable", 0}}},
        {247, {{"coast.pickable", 1}, {"arc.level", 30}, {"arc.pickable", 1}, {"flt.lod", 7}}},
        // OpenFlight
        {662, {{"flt.keep", 0}, {"flt.mode", 1}, {"osg.hidden", 0}}},
        {666, {{"flt.keep", 0}, {"flt.mode", -1}}},
        // Wire frame
        {148, {{"wf.hidden", 1}, {"wf.A", 1}, {"wf.B", 5}, {"wf.C", 200}, {"nav.hidden", 1}}},
        {149, {{"wf.A", 3}, {"wf.B", 9}, {"wf.C", 200}}},
        {330, {{"wf.C", 44}, {"wf.use", 1}}},
        // Navigation chart
        {147, {{"nav.hidden", 1}, {"nav.level", 1}, {"wf.hidden", 1}}},
        {455, {{"nav.level", 12}, {"nav.pickable", 1}, {"nav.outline", 1}}},
        // Tiles
        {461, {{"tiles.enabled", 1}, {"tiles.threshold", 300}, {"tiles.style", 0}, {"tiles.ne.y", 40}}},
        {505, {{"tiles.style", 2}, {"tiles.displayFactor", 1.25f}, {"tiles.freeHidden", 1}, {"tiles.wholeWorld", 0}}},
        // SVG flags
        {480,
         {{"svg.hidden", 1},
          {"svg.flag0", static_cast<std::uint8_t>('0' - 'a')},
          {"svg.flag1", static_cast<std::uint8_t>('1' - 'a')}}},
        // Reference inside the section
        {520, {{"ref.flag1", 4}, {"ref.flag3", 1}, {"ref.value1", 0}, {"ref.c3.x", 1}, {"ref.c6.z", 63}}},
        {576, {{"ref.value1", 1.5f}, {"ref.value2", 0}, {"ref.c3.x", 1}}},
        {578, {{"ref.value2", 2.5f}, {"ref.c3.x", 31}}},
    };
    for (const Band& band : bands) {
        // All bands fail on the same source lines; the trace adds the version to the message.
        SCOPED_TRACE(band.version);
        MemoryStream in(slurp(fixturePath("section_" + std::to_string(band.version) + ".txt")));
        // Tells an empty fixture apart from a section that the reader refuses.
        ASSERT_FALSE(in.bytes.empty());
        TerrainRep t;
        // A failed ASSERT leaves the whole test, so the bands after this one are not run; the
        // EXPECT checks below let the loop go on.
        ASSERT_EQ(t.load(in.file, band.version), 1);
        // The result 1 alone would not show that a version's last lines were left unread.
        EXPECT_EQ(in.left(), 0) << "every line read, no more";
        // Both sides are narrowed to float, since many settings are floats and a value such as
        // 6.4f is not 6.4 as a double. A name missing from the table makes at() throw, so a
        // misspelt entry fails instead of being passed over.
        for (const auto& [name, value] : band.values)
            EXPECT_FLOAT_EQ(static_cast<float>(fields().at(name)(t)), static_cast<float>(value)) << name;
        // What was read saves in the current form, and from its first reading on (which
        // derives the line-of-sight step from the corners) as itself.
        TerrainRep again, third;
        MemoryStream back(sectionOf(t));
        // The caller states the version, so text that came from sectionOf has to be read with the
        // current one and not with the band's.
        ASSERT_EQ(again.load(back.file, TerrainRep::kSectionVersion), 1);
        const std::string second = sectionOf(again);
        MemoryStream once(second);
        ASSERT_EQ(third.load(once.file, TerrainRep::kSectionVersion), 1);
        // The comparison starts with the second save. The first may still carry a step as the old
        // version gave it, such as the 0 expected at 282, which the next reading replaces by a
        // measured one.
        EXPECT_EQ(sectionOf(third), second);
    }
}

// A section whose texts hold form feeds: each text is written as one word, so the saved
// section reads back and saves as itself.
TEST(TerrainSection, TextsWithFormFeedsSaveAsWordsThatReadBack)
{
    MemoryStream in(slurp(fixturePath("section_480_form_feed.txt")));
    TerrainRep t;
    ASSERT_EQ(t.load(in.file, 480), 1);
    const std::string once = sectionOf(t);
    // The form feed counts as white space in C, so written as it is it would split one text into
    // two words and shift everything read after it.
    EXPECT_EQ(once.find('\f'), std::string::npos);
    TerrainRep again;
    MemoryStream back(once);
    ASSERT_EQ(again.load(back.file, TerrainRep::kSectionVersion), 1);
    const std::string twice = sectionOf(again);
    TerrainRep third;
    MemoryStream last(twice);
    ASSERT_EQ(third.load(last.file, TerrainRep::kSectionVersion), 1);
    // As with the version bands, the second and third saves are compared, not the first, because
    // the first reading may change derived values.
    EXPECT_EQ(sectionOf(third), twice);
}

// A member whose file cannot be loaded does not fail the section. Its name and path stay as they
// were read, so saving again on a machine without the files does not lose them.
TEST(TerrainSection, NamesAndPathsOfMembersWhoseFilesAreMissing)
{
    NavWordReader nav;
    MemoryStream in(slurp(fixturePath("section_505.txt")));
    TerrainRep t;
    ASSERT_EQ(t.load(in.file, 505), 1);
    EXPECT_STREQ(t.elev.displayName, "Hills") << "kept as read when the file does not load";
    EXPECT_STREQ(t.elev.filePath, "/nowhere/hills.elev");
    EXPECT_STREQ(t.openFlt.displayName, "Models");
    EXPECT_STREQ(t.svg.displayName, "Vector_map") << "blanks as '_'";
    EXPECT_STREQ(t.svg.path, "/nowhere/city.vgm");
    // At this version the flags are expected as plain 0 and 1, unlike the character differences in
    // the band for 480.
    EXPECT_EQ(t.svg.listFlags[1], 1);
    EXPECT_EQ(t.svg.listFlags[0], 0);
    EXPECT_STREQ(t.map.mapFile, "set.png");
    EXPECT_STREQ(t.map.name, "Images");
    // Asked of the TileLayer class and not of t: the token is shared by all terrains, and reading
    // a section replaces it for all of them.
    EXPECT_STREQ(TileLayer::getAccessToken(), "token77");
    EXPECT_STREQ(t.reference.name, "Ref");
}

// Each member reader is handed the member's own path to load from; the path it keeps
// must be the one it was given, whether the file loads or only opens (a folder).
TEST(TerrainSection, MembersWhoseFilesOpenKeepTheirPathsThroughASave)
{
    // Serves twice: it holds the wire frame file written below, and its own path is the folder
    // that the failing cases name. It must outlive the loop.
    TempDir dir;
    const std::string frames = (dir.path / "net.wrf").string();
    {
        // The file comes from the layer's own save, so the case that has to load gets a real wire
        // frame. The inner block ends the layer before anything is read back.
        WFrameLayer layer;
        giveWFrameGround(layer, WCoord(0, 0, 0, 0), WCoord(10, 10, 0, 0), 12);
        ASSERT_EQ(layer.save(frames.c_str()), 1);
    }
    const std::string models = fixturePath("models_115.opf");
    const std::string folder = dir.path.string();
    // The members have different types, so each case wraps its slotLoad call and its path getter
    // in functions that take a TerrainRep. The last field is the result slotLoad must give: 1 for
    // a file that reads, 0 for a folder.
    struct Case {
        const char* name;
        std::function<int(TerrainRep&, const char*)> load;
        std::function<const char*(const TerrainRep&)> path;
        std::string given;
        int loaded;
    };
    const auto wFrame = [](TerrainRep& t, const char* p) { return slotLoad(t.wFrame, p, kWFramePlace); };
    const auto wFramePath = [](const TerrainRep& t) -> const char* { return t.wFrame.filePath; };
    const auto openFlt = [](TerrainRep& t, const char* p) { return slotLoad(t.openFlt, p, kOpenFltPlace); };
    const auto openFltPath = [](const TerrainRep& t) -> const char* { return t.openFlt.filePath; };
    const std::vector<Case> cases = {
        {"a wire frame that loads", wFrame, wFramePath, frames, 1},
        {"a wire frame path naming a folder", wFrame, wFramePath, folder, 0},
        {"a model list that loads", openFlt, openFltPath, models, 1},
        {"a model list path naming a folder", openFlt, openFltPath, folder, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainRep t;
        EXPECT_EQ(c.load(t, c.given.c_str()), c.loaded);
        // The path is kept even when the load answers 0. Only a path that does not fit is refused
        // before it is stored, as a later test shows.
        EXPECT_EQ(std::string(c.path(t)), c.given);
        const std::string once = sectionOf(t);
        // The newline in the search makes the path end its line, so a path with something appended
        // to it would not pass. The folder is itself the beginning of the wire frame's path.
        EXPECT_NE(once.find(c.given + "\n"), std::string::npos) << once;
        TerrainRep back;
        MemoryStream in(once);
        // Reading the section tries the member's file again; for a folder that fails again, and
        // the section must still answer 1 and keep the path.
        ASSERT_EQ(back.load(in.file, TerrainRep::kSectionVersion), 1);
        EXPECT_EQ(std::string(c.path(back)), c.given);
        EXPECT_NE(sectionOf(back).find(c.given + "\n"), std::string::npos);
    }
}

// Reads the record by itself, without a section around it, at versions on each side of the points
// where it grew. A line that a version lacks must leave the default.
TEST(TerrainSection, TheReferenceRecordByVersion)
{
    // The last four numbers are the x values of the first four coordinates; the fifth and sixth
    // are not compared here.
    struct Case {
        int version;
        int flag1, flag2, flag3;
        float value1, value2;
        double c1x, c2x, c3x, c4x;
    };
    // Read downwards, each row shows what has arrived since the row above: c2 at 336, c1 at 337,
    // c4 at 476, the second flag at 520, the first value at 576, the second value and c3 at 578,
    // the third flag at 600. Before that the defaults stand, which are 1 for both of those flags
    // and for c3's x, and 0 for the others.
    const std::vector<Case> cases = {
        {311, 4, 1, 1, 0, 0, 0, 0, 1, 0},           {336, 4, 1, 1, 0, 0, 0, 21, 1, 0},
        {337, 4, 1, 1, 0, 0, 11, 21, 1, 0},         {476, 4, 1, 1, 0, 0, 11, 21, 1, 41},
        {520, 4, 5, 1, 0, 0, 11, 21, 1, 41},        {576, 4, 5, 1, 1.5f, 0, 11, 21, 1, 41},
        {578, 4, 5, 1, 1.5f, 2.5f, 11, 21, 31, 41}, {600, 4, 5, 6, 1.5f, 2.5f, 11, 21, 31, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        MemoryStream in(slurp(fixturePath("reference_" + std::to_string(c.version) + ".txt")));
        // A fresh record for each case, so a value read at one version cannot pass for the default
        // of the next.
        TerrainReference r;
        ASSERT_EQ(r.read(in.file, c.version), 1);
        EXPECT_EQ(in.left(), 0);
        EXPECT_STREQ(r.name, "Ref");
        EXPECT_EQ(r.flags[0], c.flag1);
        EXPECT_EQ(r.flags[1], c.flag2);
        EXPECT_EQ(r.flags[2], c.flag3);
        EXPECT_FLOAT_EQ(r.values[0], c.value1);
        EXPECT_FLOAT_EQ(r.values[1], c.value2);
        EXPECT_DOUBLE_EQ(r.coords[0].x, c.c1x);
        EXPECT_DOUBLE_EQ(r.coords[1].x, c.c2x);
        EXPECT_DOUBLE_EQ(r.coords[2].x, c.c3x);
        EXPECT_DOUBLE_EQ(r.coords[3].x, c.c4x);
    }
    // "NULL" names none, and none is written so.
    MemoryStream none("NULL\n");
    TerrainReference r;
    // With a name set first, the null below proves that reading "NULL" clears an old name and does
    // not merely leave an unset one alone.
    r.setName("old");
    ASSERT_EQ(r.read(none.file, 200), 1);
    EXPECT_EQ(r.name, nullptr);
    // Only the first line is compared; the settings that follow it are not looked at here.
    EXPECT_EQ(writeToString([&](FILE* f) { r.write(f); }).substr(0, 5), "NULL\n");
    // An empty name ends up as null, so it is written as the word NULL and not as an empty text
    // that the reader could not take as a word.
    r.setName("");
    EXPECT_EQ(r.name, nullptr);
}

// Fills the members by hand, saves, and requires that a terrain read from the text saves as the
// same text, with either kind of line ending. Neighbouring settings mostly get different numbers,
// such as 6, 7 and 8 for the wire frame, so that a line read into the wrong place shows.
TEST(TerrainSection, EverySettingRoundTripsAtTheCurrentVersionAlsoFromACrLfCopy)
{
    TerrainRep t;
    t.setSize(800, 600);
    t.centre = WCoord(1500, -2500, 40, 0);
    t.minCorner = WCoord(1000, -3000, 0, 0);
    t.maxCorner = WCoord(2000, -2000, 0, 0);
    // Must follow the two corners, since it derives the extent from them. The span and zoom it
    // leaves are compared with those of the terrain read back.
    t.setExtentFromCorners();
    t.horizonCheck = 1;
    t.storedDistance = 4321;
    t.verticalFactor = 3;
    t.displayOption = 2;
    t.rotation = -0.5f;
    // The blank in the file name must survive the round trip, while display names carry '_' in its
    // place.
    std::snprintf(t.map.mapFile, sizeof t.map.mapFile, "%s", "aerial photo.png");
    std::snprintf(t.map.name, sizeof t.map.name, "%s", "Aerials");
    t.map.hidden = 1;
    t.map.sizeLimit = -1;
    t.map.savedFlag = 0;
    t.map.pickable = 1;
    t.map.savedInteger = 8;
    t.map.displayFactor = 0.5f;
    t.map.minBound = WCoord(1, 2, 3, 0);
    t.map.maxBound = WCoord(4, 5, 6, 0);
    // Works for any member with displayName, filePath and hidden; the svg member calls its path
    // differently and is filled separately below. The paths lead to no file on purpose: a load
    // that succeeded would replace the display name by one made from the file's name.
    auto named = [](auto& slot, const char* name, const char* path) {
        std::snprintf(slot.displayName, sizeof slot.displayName, "%s", name);
        std::snprintf(slot.filePath, sizeof slot.filePath, "%s", path);
        slot.hidden = 1;
    };
    named(t.elev, "Hills", "/missing/hills.elev");
    t.elev.useForAltitude = 0;
    t.elev.hideHeight = 1;
    t.elev.hiddenHeight = -7;
    t.elev.shading = 1;
    t.elev.shadeIntensity = 0.5f;
    t.elev.lightHeight = 999;
    t.elev.lightPosition = 0.75f;
    t.elev.reservedSetting = 2;
    t.elev.rasterStep = 3;
    t.elev.smoothColours = 1;
    named(t.coast, "Coast", "/missing/shore.cst");
    t.coast.step = 4;
    t.coast.autoStep = 1;
    t.coast.pickable = 1;
    named(t.arcInfo, "Shapes", "/missing/roads.shp");
    t.arcInfo.level = 50;
    t.arcInfo.autoLevel = 0;
    t.arcInfo.pickable = 1;
    t.openFlt.keepModelCoordinates = 0;
    t.openFlt.altitudeMode = -1;
    named(t.openFlt, "Models", "/missing/town.opf");
    t.openFlt.useForAltitude = 0;
    t.openFlt.altitudeOffset = 1.5f;
    t.openFlt.lodLevel = 9;
    t.openFlt.autoLod = 0;
    named(t.wFrame, "Frame", "/missing/net.wrf");
    t.wFrame.useForAltitude = 0;
    t.wFrame.settingA = 6;
    t.wFrame.settingB = 7;
    t.wFrame.settingC = 8;
    named(t.osgFrame, "Osg", "/missing/lines.osgf");
    t.osgFrame.useForAltitude = 1;
    named(t.navChart, "Chart", "/missing/sea.nav");
    t.navChart.useForAltitude = 0;
    t.navChart.level = 20;
    t.navChart.autoLevel = 0;
    t.navChart.pickable = 1;
    t.navChart.outlineAreas = 1;
    t.tiles.enabled = 1;
    t.tiles.savedInteger = 3;
    t.tiles.pixelThreshold = 250;
    t.tiles.provider = 1;
    t.tiles.style = 3;
    t.tiles.elevation = 1;
    t.tiles.displayFactor = 2;
    t.tiles.freeHidden = 1;
    t.tiles.wholeWorld = 1;
    t.tiles.southWest = WCoord(-10, -20, 0, 0);
    t.tiles.northEast = WCoord(10, 20, 0, 0);
    // Set on the class, not on t, so it stays in force after this test until something else sets
    // it.
    TileLayer::setAccessToken("secret-ish");
    std::snprintf(t.svg.displayName, sizeof t.svg.displayName, "%s", "City_map");
    std::snprintf(t.svg.path, sizeof t.svg.path, "%s", "/missing/city.vgm");
    t.svg.hidden = 1;
    t.svg.kind = 150;
    // Only flags 0 and 8 are switched on here, so flags read in a shifted order would land
    // elsewhere and change the saved text.
    t.svg.listFlags[0] = 1;
    t.svg.listFlags[8] = 1;
    t.reference.setName("Reference");
    t.reference.flags[0] = 2;
    t.reference.flags[1] = 3;
    t.reference.flags[2] = 4;
    t.reference.values[0] = 5.5f;
    t.reference.values[1] = 6.5f;
    // The coordinates run from (1, 2, 3) to (6, 7, 8). Only the last has 2 as its fourth
    // component, which shows that this component is kept for each coordinate by itself.
    for (int i = 0; i < 6; ++i)
        t.reference.coords[i] = WCoord(i + 1, i + 2, i + 3, i == 5 ? 2 : 0);

    const std::string saved = sectionOf(t);
    // Fixes the length of the format. A line added or dropped in both the reader and the writer
    // would still round trip, but would fail here.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 88) << "the 41 items, records by their lines";
    // The second text is the same section with CR LF line ends, as a copy made on Windows would
    // have. Both must save as the first one, so no carriage return may stay in a name or a path.
    for (const std::string& text : {saved, withCrLf(saved)}) {
        SCOPED_TRACE(text.size());
        TerrainRep back;
        // The terrain that reads gets the same size as the one that was saved, so that the zoom
        // and span compared below start from equal conditions.
        back.setSize(800, 600);
        MemoryStream in(text);
        ASSERT_EQ(back.load(in.file, 687), 1);
        // Comparing the saved texts covers every written setting at once; span and zoom are
        // derived, so they are compared on their own.
        EXPECT_EQ(sectionOf(back), saved);
        EXPECT_FLOAT_EQ(back.span, t.span);
        EXPECT_FLOAT_EQ(back.zoom, t.zoom);
        EXPECT_STREQ(back.map.mapFile, "aerial photo.png");
        EXPECT_EQ(back.svg.kind, 150);
    }
}

// Reading measures the line-of-sight step from the corners as written, with six decimals:
// a corner in degrees finer than that is written with the step those corners give, so
// the section reads back as saved.
TEST(TerrainSection, AMeasuredStepIsWrittenAsTheCornersReadBackGiveIt)
{
    GlMapSettings flat;
    struct Case {
        const char* name;
        GlMapSettings* settings;
        WCoord low, high;
    };
    // Each case has a corner with more than six decimals. In the first, 45.10000032 is written as
    // 45.100000, so the height in degrees is 0.10000032 in memory but 0.1 once read back, and a
    // step measured from the unrounded corners could differ in its last written digits.
    const Case cases[] = {
        {"geographic view", nullptr, WCoord(45, 7, 0, 2), WCoord(45.10000032, 7.10000049, 0, 2)},
        {"planar view", &flat, WCoord(45.00000041, 7, 0, 2), WCoord(45.2, 7.2, 0, 2)},
        {"geographic view, far corners", nullptr, WCoord(78, 0, 680, 2), WCoord(70.10000032, 0, 0.5, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Chosen before the terrain is made and kept until the end of the pass, so that saving and
        // reading back happen under the same view.
        MapSettingsScope scope(c.settings);
        TerrainRep t;
        t.minCorner = c.low;
        t.maxCorner = c.high;
        t.setExtentFromCorners();
        const std::string once = sectionOf(t);
        TerrainRep back;
        MemoryStream in(once);
        ASSERT_EQ(back.load(in.file, TerrainRep::kSectionVersion), 1);
        // Here the very first save must already be stable, unlike in the version bands, because
        // the extent was derived before saving.
        EXPECT_EQ(sectionOf(back), once);
        // Without this, a step that was never measured would be 0 on both sides and the texts
        // would agree for no reason.
        EXPECT_NE(back.span, 0);
    }
}

// The extension decides. For a picture the set's own record follows the file name in the section;
// for a ".map" file, which holds the set itself, the settings line comes straight after the name.
TEST(TerrainSection, AnImageSetRecordIsWrittenOnlyWithoutASetFile)
{
    TerrainRep t;
    std::snprintf(t.map.mapFile, sizeof t.map.mapFile, "%s", "photo.png");
    EXPECT_NE(sectionOf(t).find("photo.png\n106\n"), std::string::npos);
    std::snprintf(t.map.mapFile, sizeof t.map.mapFile, "%s", "islands.map");
    EXPECT_NE(sectionOf(t).find("islands.map\n0\t200\t1\n"), std::string::npos);
}

// The model is given a name but no path. The reader does not keep that state: when the path is
// empty the name goes too, although the section loads.
TEST(TerrainSection, AnEmptyPathTokenEmptiesTheDisplayName)
{
    TerrainRep model;
    std::snprintf(model.elev.displayName, sizeof model.elev.displayName, "%s", "Hills");
    std::string text = sectionOf(model);
    TerrainRep t;
    MemoryStream in(text);
    ASSERT_EQ(t.load(in.file, 687), 1);
    EXPECT_STREQ(t.elev.displayName, "");
}

// A path token too long to keep leaves the member without a file, and then without a
// name too: a name kept beside no path would go at the next reading of the saved section.
TEST(TerrainSection, AMemberWhosePathIsRefusedKeepsNoName)
{
    // The models get short placeholder paths that are exchanged in the saved text afterwards,
    // because snprintf would cut an overlong path to the member's buffer and the reader would
    // never meet it.
    TerrainRep model;
    std::snprintf(model.elev.displayName, sizeof model.elev.displayName, "%s", "Hills");
    std::snprintf(model.elev.filePath, sizeof model.elev.filePath, "%s", "/ELEVPATH");
    std::snprintf(model.svg.displayName, sizeof model.svg.displayName, "%s", "City");
    std::snprintf(model.svg.path, sizeof model.svg.path, "%s", "/SVGPATH");
    std::string text = sectionOf(model);
    for (const char* placeholder : {"/ELEVPATH", "/SVGPATH"}) {
        // Searched anew for each placeholder, since the first replacement moves all the text
        // behind it. The new path has 301 characters.
        const std::size_t at = text.find(placeholder);
        ASSERT_NE(at, std::string::npos) << placeholder;
        text.replace(at, std::strlen(placeholder), "/" + std::string(300, 'p'));
    }
    TerrainRep t;
    MemoryStream in(text);
    // The refusal prints a message, which printedBy takes in. An ASSERT inside the lambda leaves
    // only the lambda, so the checks below run in any case.
    printedBy([&] { ASSERT_EQ(t.load(in.file, TerrainRep::kSectionVersion), 1); });
    EXPECT_STREQ(t.elev.displayName, "");
    EXPECT_STREQ(t.svg.displayName, "");
    const std::string once = sectionOf(t);
    TerrainRep again;
    MemoryStream back(once);
    ASSERT_EQ(again.load(back.file, TerrainRep::kSectionVersion), 1);
    // With name and path dropped together, the first save is already what the next reading gives
    // back.
    EXPECT_EQ(sectionOf(again), once);
}

// A stored path that lies in the data folder of some installation is moved to the data folder of
// this one, whatever its letter case or kind of slash. What follows the member's folder is kept.
TEST(TerrainSection, InstalledDataPathsMoveToTheDataFolder)
{
    TempDir data;
    spill(data.path / "Elev" / "alps.elev", "x");
    // The older folder spelling has to exist on disk for the lookup to choose it. The Coast,
    // NavChart and OsgFrame folders are not created, yet paths into them are moved too, so the
    // target need not exist.
    spill(data.path / "Wframe" / "net.wrf", "x");
    setenv("ORVIST_DATA", data.path.c_str(), 1);
    // The folder found earlier is remembered, so a change of the environment variable takes effect
    // only after this call. The same holds when the variable is removed at the end.
    releaseFolderCaches();
    struct Case {
        const char* stored;
        const LayerPlace& place;
        std::string expected;
    };
    // The last two paths must stay as they are: one lies outside any installation, and the other
    // has a further folder between the program's folder and "data".
    const std::vector<Case> cases = {
        {"C:/Morvane/Orvist/Data/Elev/alps.elev", kElevPlace, (data.path / "Elev" / "alps.elev").string()},
        {"/opt/morvane/orvist/data/coast/shore.cst", kCoastPlace, (data.path / "Coast" / "shore.cst").string()},
        {"C:\\Morvane\\Orvist\\Data\\NavChart\\sea.nav", kNavChartPlace, (data.path / "NavChart" / "sea.nav").string()},
        // The older spelling of the folder, where that is the one there.
        {"/opt/morvane/orvist/data/wframe/net.wrf", kWFramePlace, (data.path / "Wframe" / "net.wrf").string()},
        {"/opt/morvane/orvist/data/osgframe/f.osgf", kOsgFramePlace, (data.path / "OsgFrame" / "f.osgf").string()},
        {"/home/me/elev/alps.elev", kElevPlace, "/home/me/elev/alps.elev"},
        {"/opt/morvane/orvist/tools/data/elev/a.elev", kElevPlace, "/opt/morvane/orvist/tools/data/elev/a.elev"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        char path[256] = {};
        ASSERT_EQ(slotSetPath(path, c.stored, c.place), 1);
        EXPECT_EQ(std::string(path), c.expected);
    }
    unsetenv("ORVIST_DATA");
    releaseFolderCaches();
}

// A path that does not fit is refused with 0 and printed in full, and the member keeps what it
// had. Cutting it could name a different file.
TEST(TerrainSection, PathsThatDoNotFitAreRefusedNamedAndNeverCut)
{
    TerrainRep t;
    std::snprintf(t.elev.filePath, sizeof t.elev.filePath, "%s", "/kept.elev");
    std::snprintf(t.elev.displayName, sizeof t.elev.displayName, "%s", "Kept");
    // 1 + 260 + 5 = 266 characters, more than a buffer of 256 bytes can hold.
    const std::string longPath = "/" + std::string(260, 'p') + ".elev";
    std::string out = printedBy([&] { EXPECT_EQ(slotLoad(t.elev, longPath.c_str(), kElevPlace), 0); });
    EXPECT_NE(out.find(longPath), std::string::npos) << out;
    EXPECT_STREQ(t.elev.filePath, "/kept.elev");
    EXPECT_STREQ(t.elev.displayName, "Kept");

    // Too long only once moved into a long data folder.
    TempDir data;
    const std::string deep = data.path.string() + "/" + std::string(200, 'd');
    setenv("ORVIST_DATA", deep.c_str(), 1);
    releaseFolderCaches();
    // As stored the path has 26 + 60 + 5 = 91 characters and would fit. Moved, it is the temporary
    // folder's path plus 201 for the deep folder, 6 for "/Elev/" and 65 for the file name, so over
    // 272. The length must therefore be tested after the move, and the message shows the moved
    // path.
    const std::string stored = "/morvane/orvist/data/elev/" + std::string(60, 'n') + ".elev";
    out = printedBy([&] { EXPECT_EQ(slotSetPath(t.elev.filePath, stored.c_str(), kElevPlace), 0); });
    EXPECT_NE(out.find(deep), std::string::npos) << out;
    unsetenv("ORVIST_DATA");
    releaseFolderCaches();

    // A display name is cut to its 79 characters.
    char name[kDisplayNameSize];
    // The name is taken from the last part of the path, here 102 characters with the blank at the
    // 101st, so the 79 that remain are all 'a'.
    slotSetDisplayName(name, ("/x/" + std::string(100, 'a') + " b").c_str());
    EXPECT_EQ(std::strlen(name), 79u);
}

namespace {

// A member reader standing in for a layer's: answers what it is told.
struct ScriptedSlot {
    // Ignores the path it is handed, so whatever stands in filePath afterwards was put there by
    // slotLoad.
    int load(const char*) { return result; }
    int result = 0;
    char filePath[256] = {};
    char displayName[kDisplayNameSize] = {};
};

}  // namespace

// slotLoad turns the reader's answer into 1 or 0: 3 becomes 1, and -99 becomes 0 like any other
// failure. The path is stored in both cases, but the display name changes only on success.
TEST(TerrainSection, OnlyAPositiveReaderResultCountsAsLoaded)
{
    for (int result : {1, 3, 0, -1, -99}) {
        SCOPED_TRACE(result);
        ScriptedSlot slot;
        slot.result = result;
        std::snprintf(slot.displayName, sizeof slot.displayName, "%s", "Before");
        const int loaded = slotLoad(slot, "/data/my hills.dem", kElevPlace);
        EXPECT_EQ(loaded, result > 0 ? 1 : 0);
        // The name is the last part of the path with blanks made '_', so "/data/my hills.dem"
        // gives "my_hills.dem". The path itself keeps its blank.
        EXPECT_STREQ(slot.displayName, result > 0 ? "my_hills.dem" : "Before");
        EXPECT_STREQ(slot.filePath, "/data/my hills.dem");
    }
}

// Covers three ways a section is refused: a word where a number belongs, a navigation block with
// nobody to read it, and a count larger than what follows.
TEST(TerrainSection, ALineThatDoesNotScanStopsTheSection)
{
    TerrainRep model;
    // The step of 5 makes the coast's line easy to find in the text, and the level of 33 differs
    // from the default 1, so a level taken after the damage would show.
    model.coast.step = 5;
    model.arcInfo.level = 33;
    const std::string good = sectionOf(model);
    // The coast's settings line with a word in place of its step.
    std::string bad = good;
    const std::size_t at = bad.find("0\t5\t0\t0\n");
    ASSERT_NE(at, std::string::npos);
    // 8 is the length of the whole line with its newline, so the section keeps its number of lines
    // and only the word is wrong.
    bad.replace(at, 8, "0\tfive\t0\t0\n");
    TerrainRep t;
    MemoryStream in(bad);
    EXPECT_EQ(t.load(in.file, 687), 0);
    EXPECT_EQ(t.arcInfo.level, 1) << "nothing after the damaged line is taken";

    // Without a reader of the radio-navigation block, a section that holds one is refused.
    MemoryStream old(slurp(fixturePath("section_258.txt")));
    TerrainRep refused;
    const std::string out = printedBy([&] { EXPECT_EQ(refused.load(old.file, 258), 0); });
    EXPECT_NE(out.find("radio-navigation"), std::string::npos) << out;

    // An image set whose count promises images the section does not hold: refused, with
    // the line that failed.
    std::string withImages = good;
    // A lone "0" line could match in many places, so the search takes in the line end before the
    // count and the settings line after it.
    const std::size_t count = withImages.find("0.000000\n0\n0\t200\t1\n");
    ASSERT_NE(count, std::string::npos);
    // The 11 characters are "0.000000", its newline, the count and its newline. With 2 as the
    // count, the reader takes the settings that follow for an image's lines and fails there.
    withImages.replace(count, 11, "0.000000\n2\n");
    TerrainRep images;
    MemoryStream in2(withImages);
    const std::string said = printedBy([&] { EXPECT_EQ(images.load(in2.file, 687), 0); });
    // The line number counts within the image set record, not from the start of the section.
    EXPECT_NE(said.find("Image set record, line 11"), std::string::npos) << said;
}

// No line of the section is optional at its end: with even the last one missing, the load must
// answer 0 and not fill in a default.
TEST(TerrainSection, ASectionCutAtAnyLineAnswersZero)
{
    TerrainRep model;
    const std::string text = sectionOf(model);
    // Each pass keeps the text up to and including one newline. The last newline ends the loop,
    // because there end + 1 equals the size and the text would be the whole section, which loads.
    for (std::size_t end = text.find('\n'); end + 1 < text.size(); end = text.find('\n', end + 1)) {
        SCOPED_TRACE(end);
        TerrainRep t;
        MemoryStream in(text.substr(0, end + 1));
        EXPECT_EQ(t.load(in.file, 687), 0);
    }
}
