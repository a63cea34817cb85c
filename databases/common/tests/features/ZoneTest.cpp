/*
 * Puts zones through their text records, their shape and image lists, and the messages they trade
 * with the GUI. Hand-written record text is pieced together for a given level and parsed with
 * load, while a sample zone is written, read back by several routes and compared as text. Most
 * tests build a fresh Zones, whose manager posts into a ring that the GUI tests read back.
 * Expected values sit in small tables where a rule has several cases, so a new case is usually one
 * more row.
 */
#include <gtest/gtest.h>

#include <string>

#include "ZoneTestSupport.h"
#include "dbmodel/CodeBlock.h"
#include "dbmodel/ReactRep.h"
#include "foundation/DbTextCodec.h"

namespace {

using ftest::TextStream;
using ftest::written;
using ztest::Zones;

// The pieces of hand-written zone records: two empty reactions, the code block, and the
// common part in the old (before 269) and the current layout.
std::string reactions()
{
    // Written by ReactRep itself rather than spelled out, so these hand-made records follow its
    // writer if that layout changes.
    return written([](FILE* f) {
        ReactRep a, b;
        a.write(f);
        b.write(f);
    });
}

std::string code()
{
    return written([](FILE* f) {
        CodeBlock c;
        c.write(f);
    });
}

// Returns the tail shared by the hand-written records, with the line breaks and extra numbers of
// the given level. For example, 190 gives the name, one line of four numbers and the code block,
// while 280 splits the numbers over two lines, adds a line with two numbers and ends with null.
std::string common(int level)
{
    // The single 1 line appears only above 190, so the rows for 190 and 192 fall on either side of
    // that step.
    if (level < 269)
        return std::string("Lake\n7\t4\t0\t255\n") + (level > 190 ? "1\n" : "") + code();
    // From 269 that line is always there. At 280 it grows from one number to two, which is why the
    // table has rows for both 279 and 280.
    return std::string("Lake\n7\t4\t0\n4\t0\t255\n") + (level < 280 ? "1\n" : "1\t2\n") + code() + "null\n";
}

// Reads one record per level around each layout change and checks both the values and the place
// where reading stops. A field that a level does not hold must come out with its default, such as
// mouseEvents 0 at 186.
TEST(ZoneRecord, ReadsEveryLevel)
{
    // The old form has neither size nor name, so the expected name is the last part of the path,
    // sea.png, and the width is 0. The new form gives 64 and 32, and its name, Sea, comes after a
    // line whose text must not turn up in any checked field.
    const std::string oldImage = "3\t4\t0.500000\n/img/sea.png\n";
    const std::string newImage = "3\t4\t0.500000\n64\t32\n/img/sea.png\nskipped\nSea\n";
    // Each row gives the lines that change with the level and the values they must produce. The
    // fill line grows from two numbers at 186 to three at 187, four at 189 and five at 192. At 189
    // four more lines are consumed without yielding an image, and from 190 an image count stands
    // there instead.
    struct Case {
        int level;
        std::string fill;  // the fill line and what follows it up to the common part
        int mouseEvents, textured, fit, fillColor, images, width;
        const char* imageName;
    } cases[] = {
        {186, "1\t30\n", 0, 0, 0, 255, 0, 0, nullptr},
        {187, "1\t30\t1\n", 1, 0, 0, 255, 0, 0, nullptr},
        {188, "1\t30\t1\n", 1, 0, 0, 255, 0, 0, nullptr},
        {189, "1\t30\t1\t1\n9\t9\t9\t9\t9\na\nb\nc\n", 1, 1, 0, 255, 0, 0, nullptr},
        {190, "1\t30\t1\t1\n1\n" + oldImage, 1, 1, 0, 255, 1, 0, "sea.png"},
        {192, "1\t30\t1\t1\t1\n2\n" + oldImage + oldImage, 1, 1, 1, 255, 2, 0, "sea.png"},
        {264, "1\t30\t1\t1\t1\n1\n" + oldImage, 1, 1, 1, 255, 1, 0, "sea.png"},
        {265, "1\t30\t1\t1\t1\n1\n" + newImage, 1, 1, 1, 255, 1, 64, "Sea"},
        {279, "1\t30\t1\t1\t1\n1\n" + newImage, 1, 1, 1, 255, 1, 64, "Sea"},
        {280, "1\t30\t1\t1\t1\n4660\n1\n" + newImage, 1, 1, 1, 4660, 1, 64, "Sea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Zones z;
        ZoneRep zone("", &z.mgr);
        // The word next is a sentinel behind the record. If load took a line too many or too few
        // for the level, the token read at the end of the loop would differ.
        TextStream in("0\n" + reactions() + c.fill + common(c.level) + "next\n");
        ASSERT_EQ(zone.load(in.file, c.level, 687), 1);
        EXPECT_STREQ(zone.name, "Lake");
        EXPECT_EQ(zone.fillMode, 1);
        EXPECT_EQ(zone.transparency, 30);
        EXPECT_EQ(zone.mouseEvents, c.mouseEvents);
        EXPECT_EQ(zone.textured, c.textured);
        EXPECT_EQ(zone.fitShapesToTexture, c.fit);
        // The 255 is the last number of the colour line in common(), and 4660 is the row's own
        // line, present only from 280 on.
        EXPECT_EQ(zone.fillColor, c.fillColor) << "below 280 the fill takes the outline colour";
        // This has to stop the test on a mismatch, because the block below indexes the first
        // image.
        ASSERT_EQ(zone.textures.count, c.images);
        if (c.images) {
            const TextureRef& t = *zone.textures.items[0];
            EXPECT_STREQ(t.name, c.imageName);
            EXPECT_STREQ(t.path, "/img/sea.png");
            EXPECT_STREQ(t.type, "PNG");
            EXPECT_EQ(t.width, c.width);
            EXPECT_EQ(t.reserved1, 3);
            EXPECT_FLOAT_EQ(t.scale, 0.5f);
            EXPECT_EQ(t.texture, 0u);
        }
        EXPECT_STREQ(dbReadToken(in.file), "next") << "the record ends where it should";
    }
}

// Each record is well formed except for one count: the leading one in the first two texts, the
// image count in the last two. Negative counts and counts larger than the remaining text must both
// make load answer 0.
TEST(ZoneRecord, RefusesCountsTheInputDoesNotHold)
{
    // Holds everything between the two counts in the layout from 280 on, including the separate
    // fill colour line. With 5 as image count, only the common part follows where five images are
    // announced.
    const std::string tail = reactions() + "1\t30\t1\t1\t1\n4660\n";
    for (const std::string& text :
         {std::string("-1\n") + tail + "0\n" + common(301), std::string("100000000\n") + tail + "0\n" + common(301),
          "0\n" + tail + "-2\n" + common(301), "0\n" + tail + "5\n" + common(301)}) {
        Zones z;
        ZoneRep zone("", &z.mgr);
        TextStream in(text);
        EXPECT_EQ(zone.load(in.file, 301, 687), 0) << text;
    }
}

// A zone of every shape type with an image, as the program makes one.
ZoneRep* sampleZone(ZoneMgr& mgr)
{
    // The zone is allocated on the heap because both callers hand it to a manager's list.
    auto* zone = new ZoneRep("Harbour", &mgr);
    zone->color = 0x00FF00;
    zone->fillMode = 2;
    zone->fillColor = 0x123456;
    zone->transparency = 40;
    zone->mouseEvents = 1;
    ShapeRep* c = zone->addShape(WCoord(10, 20, 0, 0), "Buoy");
    c->type = Circle;
    c->radius = 15;
    ShapeRep* r = zone->addShape(WCoord(-5, 5, 0, 0), "Quay");
    r->type = Rectangle;
    r->width = 30;
    r->height = 8;
    r->angle = 0.5f;
    ShapeRep* p = zone->addShape(WCoord(0, 0, 0, 0), "Basin");
    p->type = Polygon;
    // The type is set first, then initPoints, then the points, the same order the polygon in the
    // removal test uses.
    p->initPoints();
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {40.0, 30.0}})
        p->addPoint(WCoord(x, y, 0, 0));
    ShapeRep* s = zone->addShape(WCoord(0, 0, 0, 0), "Boom");
    s->type = Segment;
    s->from = new WCoord(1, 2, 0, 0);
    s->to = new WCoord(3, 4, 0, 0);
    auto* image = new TextureRef();
    image->setPath("/charts/harbour.png");
    // The name differs from the file name harbour.png on purpose of the check: a reader that
    // rebuilt it from the path would not give back harbour.
    image->setName("harbour");
    image->width = 128;
    image->height = 64;
    image->scale = 1;
    zone->textures.add(image);
    zone->deselect();
    return zone;
}

// Takes one written record as the reference and requires the same text after every route: direct
// load, feature file, runtime file and runtime bytes. Comparing whole texts also covers the
// written fields that have no expectation of their own.
TEST(ZoneRecord, WrittenZonesReadBackAndRewriteIdentically)
{
    Zones z;
    z.mgr.add(sampleZone(z.mgr));
    // Zones starts its manager running. It is stopped before the reference is written, so the
    // reference and the later rewrite come from the same state.
    z.mgr.running = 0;
    const std::string record = written([&](FILE* f) { z.mgr.features.items[0]->write(f); });

    ZoneRep back("", &z.mgr);
    TextStream in(record);
    ASSERT_EQ(back.load(in.file, 301, 687), 1);
    EXPECT_STREQ(back.name, "Harbour");
    ASSERT_EQ(back.shapes.count, 4);
    EXPECT_STREQ(back.shapes.items[2]->name, "Basin");
    EXPECT_EQ(back.shapes.items[2]->numPoints, 3);
    // A loaded shape must point to the zone that read it, not to the one it was written from.
    EXPECT_EQ(back.shapes.items[0]->zone, &back);
    EXPECT_EQ(back.fillColor, 0x123456);
    EXPECT_EQ(back.transparency, 40);
    ASSERT_EQ(back.textures.count, 1);
    EXPECT_STREQ(back.textures.items[0]->name, "harbour");
    EXPECT_EQ(back.textures.items[0]->height, 64);
    EXPECT_EQ(written([&](FILE* f) { back.write(f); }), record);

    // Through the feature file and the runtime section.
    ftest::TempDir dir;
    // The scn folder is created up front, as the feature file is written below it.
    std::filesystem::create_directories(dir.path() / "scn");
    ASSERT_EQ(z.mgr.writeFea("Bay", dir.path().c_str(), "scn"), 1);
    const std::string fea = orvtest::readFile(z.mgr.feaPath("Bay", dir.path().c_str(), "scn"));
    // The feature file is four short header lines followed by the record, unchanged. The first two
    // are the numbers passed to load above.
    EXPECT_EQ(fea, "301\n687\n1\n1\n" + record);
    ZoneMgr other("Special_Zones", nullptr, nullptr);
    ASSERT_EQ(other.readFea("Bay", dir.path().c_str(), "scn"), 1);
    ASSERT_EQ(other.features.count, 1);
    ASSERT_EQ(other.appendRt(dir.path().c_str(), "db"), 1);
    const std::string rt = orvtest::readFile((dir.path() / "db.rt").string());
    // The runtime section is the manager's name on a line of its own, then exactly the text of the
    // feature file.
    EXPECT_EQ(rt, "Special_Zones\n" + fea);
    ZoneMgr third("Special_Zones", nullptr, nullptr);
    // The name and the two header numbers are cut off because readRtBytes receives those numbers
    // as arguments, so its bytes start at the line after 687.
    const std::string section = rt.substr(std::string("Special_Zones\n301\n687\n").size());
    ASSERT_EQ(third.readRtBytes(section.data(), section.size(), 301, 687), 1);
    EXPECT_EQ(written([&](FILE* f) { third.features.items[0]->write(f); }), record);
}

// A free name is returned as it is. A held one keeps its stem and gets a number after the run
// already in use: with Zone2 and Zone3 held, Zone2 becomes Zone4, and the free Zone1 is passed
// over. Area without a number goes on to Area2, and a name of digits only comes back unchanged
// even though it is held.
TEST(ZoneNames, UniqueShapeNames)
{
    struct Case {
        std::vector<const char*> held;
        const char* wanted;
        const char* expected;
    } cases[] = {
        {{"Zone1", "Zone2"}, "Zone1", "Zone3"},
        {{"Zone2", "Zone3"}, "Zone2", "Zone4"},
        {{"Area"}, "Area", "Area2"},
        {{"12"}, "12", "12"},
        {{"Area"}, "Free", "Free"},
    };
    for (const Case& c : cases) {
        Zones z;
        ZoneRep zone("Z", &z.mgr);
        // The shapes are added without a name and named directly afterwards, so the list holds
        // exactly the names of the row and none that addShape picked.
        for (const char* n : c.held)
            zone.addShape(WCoord(0, 0, 0, 0), nullptr)->setName(n);
        EXPECT_STREQ(zone.uniqueShapeName(c.wanted), c.expected) << c.wanted;
    }
}

// Unnamed shapes take the zone's name, first bare and then with 1 and 2, and their ids equal their
// positions. Inserted shapes follow other rules, checked in the second half.
TEST(ZoneNames, AddedShapesAreNamedAndNumbered)
{
    Zones z;
    ZoneRep* zone = z.zone("Zone");
    for (int i = 0; i < 3; ++i)
        zone->addShape(WCoord(i, 0, 0, 0), nullptr);
    ASSERT_EQ(zone->shapes.count, 3);
    const char* names[] = {"Zone", "Zone1", "Zone2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(zone->shapes.items[i]->name, names[i]);
        EXPECT_EQ(zone->shapes.items[i]->id, i);
    }
    // Zone1 and Zone2 are both taken at this point, so the next number is 3.
    EXPECT_STREQ(zone->addShape(WCoord(0, 0, 0, 0), "Zone1")->name, "Zone3");

    // Inserting goes after the last inserted shape and renumbers nothing.
    ShapeRep* a = zone->insertShape(1, 1, nullptr);
    EXPECT_STREQ(a->name, "???");
    // Four shapes were in the list, so index 4 is its end.
    EXPECT_EQ(zone->shapes.items[4], a);
    // Moving lastShape back to the first shape makes the next insert land at index 1. The old
    // second shape shifts to index 2 and still has id 1.
    zone->lastShape = zone->shapes.items[0];
    ShapeRep* b = zone->insertShape(2, 2, "Mid");
    EXPECT_EQ(zone->shapes.items[1], b);
    EXPECT_EQ(b->id, -1) << "not renumbered";
    EXPECT_EQ(zone->shapes.items[2]->id, 1);
}

// Clones the sample zone with the manager's starting flag off and on. With the flag off, Buoy is
// held by the source and the copy gets Buoy2; with it on, the names are kept.
TEST(ZoneCopies, ShapesTakeNamesFreeInTheSourceAndImagesAreDuplicated)
{
    for (int starting : {0, 1}) {
        SCOPED_TRACE(starting);
        Zones z;
        ZoneRep* zone = sampleZone(z.mgr);
        z.mgr.add(zone);
        // The 9 is a made-up number that lets the test see that the copy starts at 0 instead of
        // inheriting it. It is set back to 0 before the zone goes away.
        zone->textures.items[0]->texture = 9;
        z.mgr.starting = static_cast<int16_t>(starting);
        // The copy is not put into the manager's list, so the test owns it. Declared after the
        // fixture, it is destroyed while its manager still exists.
        std::unique_ptr<VFeature> made(zone->cloneAt(0, 0));
        auto* copy = dynamic_cast<ZoneRep*>(made.get());
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->shapes.count, 4);
        EXPECT_STREQ(copy->shapes.items[0]->name, starting ? "Buoy" : "Buoy2");
        EXPECT_EQ(copy->shapes.items[0]->zone, copy);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(copy->shapes.items[i]->id, i);
        ASSERT_EQ(copy->textures.count, 1);
        EXPECT_NE(copy->textures.items[0], zone->textures.items[0]);
        // This compares addresses, so the copy must have its own path string; the next check
        // compares the characters.
        EXPECT_NE(copy->textures.items[0]->path, zone->textures.items[0]->path);
        EXPECT_STREQ(copy->textures.items[0]->path, "/charts/harbour.png");
        EXPECT_EQ(copy->textures.items[0]->texture, 0u);
        EXPECT_EQ(copy->fillColor, 0x123456);
        zone->textures.items[0]->texture = 0;
    }
}

// Covers what add accepts, what it leaves alone on the zone, and how beginCreate reports refusal
// by a text and success by null.
TEST(ZoneMgrList, TakesZonesOnlyAndKeepsOwnerAndFlag)
{
    Zones z;
    // This shape lives on the stack and must be turned away, leaving the count at 0.
    ShapeRep stray(nullptr, 0, 0, 0, &z.mgr);
    z.mgr.add(&stray);
    EXPECT_EQ(z.mgr.features.count, 0);
    auto* zone = new ZoneRep("A", nullptr);
    zone->temporary = 0;
    z.mgr.add(zone);
    ASSERT_EQ(z.mgr.features.count, 1);
    EXPECT_EQ(zone->manager, nullptr);
    EXPECT_EQ(zone->temporary, 0) << "even while running";
    EXPECT_EQ(zone->id, 1);
    z.mgr.add(z.zone("B"));
    // Clearing the id makes the second add visible: it comes back as 2 while the count stays at 2.
    zone->id = 0;
    z.mgr.add(zone);
    EXPECT_EQ(z.mgr.features.count, 2);
    EXPECT_EQ(zone->id, 2) << "held already: only the id";
    EXPECT_STREQ(z.mgr.beginCreate("", 0), "Name the Special-Zone!");
    EXPECT_STREQ(z.mgr.beginCreate("B", 0), "Already exist with this name!");
    EXPECT_EQ(z.mgr.beginCreate("C", 3), nullptr);
    // Two zones were held before, so 3 also proves that the two refused names added nothing.
    EXPECT_EQ(z.mgr.features.count, 3);
    EXPECT_EQ(z.mgr.features.items[2]->createMode, 3);
    EXPECT_EQ(z.mgr.creating, 1);
    zone->manager = &z.mgr;
}

// Removing a polygon takes away one point while a point is selected, and the whole shape when none
// is. Point removals are posted with code 11 and the point's index as text, the shape's removal
// with code 9.
TEST(ZoneGui, RemovingShapesAndPoints)
{
    Zones z;
    ZoneRep* zone = z.zone("Zone");
    ShapeRep* p = zone->addShape(WCoord(0, 0, 0, 0), "Poly");
    p->type = Polygon;
    p->initPoints();
    p->addPoint(WCoord(1, 1, 0, 0));
    // Dropped here so that only messages from the removals below are counted.
    z.ring.seen.clear();
    zone->removeShape(p);
    EXPECT_EQ(zone->shapes.count, 1) << "the only point stays, the shape stays";
    EXPECT_EQ(p->numPoints, 1);
    for (int i = 0; i < 2; ++i)
        p->addPoint(WCoord(2 + i, 1, 0, 0));
    // selPoint counts from 1. The points have x 1, 2 and 3, so 2 removes the middle one, x 3 moves
    // to index 1, and the message carries the zero-based index 1.
    p->selPoint = 2;
    zone->removeShape(p);
    EXPECT_EQ(p->numPoints, 2);
    EXPECT_DOUBLE_EQ(p->points[1].x, 3);
    // With 0 no point is selected, so the shape goes although it still has two points.
    p->selPoint = 0;
    zone->removeShape(p);
    EXPECT_EQ(zone->shapes.count, 0);
    ASSERT_EQ(z.ring.seen.size(), 3u);
    EXPECT_EQ(z.ring.codes(), (std::vector<std::string>{"_RemoveFea 11", "_RemoveFea 11", "_RemoveFea 9"}));
    EXPECT_STREQ(z.ring.seen[0].m.text, "0");
    EXPECT_STREQ(z.ring.seen[1].m.text, "1");
    EXPECT_STREQ(z.ring.seen[2].m.name, "Zone");
    EXPECT_EQ(z.ring.seen[2].m.managerKind, FT_SZone);
}

// Feeds the manager one message after another, reusing m, so each step depends on the zone and
// shape the earlier ones left behind.
TEST(ZoneGui, MessagesFromTheGui)
{
    Zones z;
    FeatureMessage m;
    m.managerKind = FT_SZone;
    m.featureKind = FT_SZone;
    m.code = FeatureMessage::Created;
    m.subKind = Circle;
    m.id = 5;
    m.x = 10;
    m.y = 20;
    m.setName("Gui");
    // The third field becomes the radius and the fourth the shape's name, while type and id come
    // from subKind and id of the message itself.
    m.setText("0\t0\t12.5\tRing");
    z.mgr.onGuiRecord("_UpdateFea", m);
    ASSERT_EQ(z.mgr.features.count, 1);
    auto* zone = static_cast<ZoneRep*>(z.mgr.features.items[0]);
    EXPECT_EQ(zone->temporary, 1);
    ASSERT_EQ(zone->shapes.count, 1);
    ShapeRep* s = zone->shapes.items[0];
    EXPECT_EQ(s->temporary, 1);
    EXPECT_EQ(s->type, Circle);
    EXPECT_EQ(s->id, 5);
    EXPECT_FLOAT_EQ(s->radius, 12.5f);
    EXPECT_STREQ(s->name, "Ring");

    // Ids name shapes: an inserted shape keeps an id that is not its position.
    zone->lastShape = nullptr;
    ShapeRep* first = zone->insertShape(0, 0, "First");
    // Taking the shape out and putting it back at index 0 fixes its position, and the id is then
    // set to 7. Removal by position could not find it, removal by id must.
    zone->shapes.remove(first, 0);
    zone->shapes.insertAt(0, first);
    first->setId(7);
    m.id = 7;
    z.mgr.onGuiRecord("_RemoveFea", m);
    ASSERT_EQ(zone->shapes.count, 1);
    EXPECT_EQ(zone->shapes.items[0], s);
    m.id = 3;
    z.mgr.onGuiRecord("_RemoveFea", m);
    EXPECT_EQ(zone->shapes.count, 1) << "no shape of that id";

    // Code 9 takes the shape out of the list; the zone still frees it.
    EXPECT_EQ(s->id, 0) << "removing renumbers";
    m.id = 0;
    m.code = FeatureMessage::MemberRemoved;
    zone->updateFromGui(m);
    EXPECT_EQ(zone->shapes.count, 0);
    // Reading the shape here relies on the zone still owning it after it left the list.
    EXPECT_EQ(s->listed, 0);

    m.code = FeatureMessage::Display;
    // The fields are, in order, visibility, line width, colour, one value not checked here, fill
    // colour and transparency.
    m.setText("0\t3\t255\t1\t65280\t25");
    z.mgr.onGuiRecord("_UpdateFea", m);
    EXPECT_EQ(zone->visible, 0);
    EXPECT_EQ(zone->lineWidth, 3);
    EXPECT_EQ(zone->color, 255);
    EXPECT_EQ(zone->fillColor, 65280);
    EXPECT_EQ(zone->transparency, 25);

    z.ring.seen.clear();
    ztest::ShapeView view;
    // With this view mode the posted text starts with 1, although the message before set visible
    // to 0.
    view.mode = 2;
    zone->view = &view;
    zone->notify(FeatureMessage::Display);
    ASSERT_EQ(z.ring.seen.size(), 1u);
    EXPECT_EQ(z.ring.seen[0].event, "_UpdateFea");
    EXPECT_EQ(z.ring.seen[0].m.subKind, -1);
    EXPECT_STREQ(z.ring.seen[0].m.text, "1\t3\t255\t1\t65280\t25") << "shown on a globe";
    // The view is a local declared after the fixture and is destroyed first, so the zone must let
    // go of it.
    zone->view = nullptr;

    z.mgr.onGuiRecord("_DeleteFea", m);
    EXPECT_EQ(z.mgr.features.count, 0);
}

// Adds one small file of each image kind, then tries a file already held, a kind that is refused
// and a file that does not exist.
TEST(ZoneImages, AddTextureReadsSizesAndRefusesOtherKinds)
{
    ftest::TempDir dir;
    // A 3 x 2 PNG header, a 5 x 4 GIF header and an 8 x 6 uncompressed TGA header.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x03\0\0\0\x02\x08\x02\0\0\0", 29);
    // The explicit lengths are needed because the bytes contain zeros, at which a string built
    // from a plain literal would end.
    const std::string gif = std::string("GIF89a\x05\0\x04\0", 10) + std::string(14, '\0');
    // The 144 bytes behind the header are 8 x 6 pixels of three bytes each.
    const std::string tga = std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x08\0\x06\0\x18\0", 18) + std::string(144, '\0');
    const std::string jpg = std::string("\xff\xd8\xff\xc0\0\x11\x08\0\x07\0\x09\x03", 12) + std::string(20, '\0');
    struct Case {
        const char* file;
        std::string bytes;
        int width, height;
    } cases[] = {{"a.png", png, 3, 2}, {"b.GIF", gif, 5, 4}, {"c.tga", tga, 8, 6}, {"d.jpg", jpg, 9, 7}};
    Zones z;
    ZoneRep zone("Z", &z.mgr);
    int index = 0;
    for (const Case& c : cases) {
        const std::string path = (dir.path() / c.file).string();
        orvtest::writeFile(path, c.bytes);
        // The expected index is raised in the same statement, so index - 1 names the image just
        // added in the checks that follow.
        EXPECT_EQ(zone.addTexture(path.c_str()), index++) << c.file;
        EXPECT_EQ(zone.textures.items[index - 1]->width, c.width) << c.file;
        EXPECT_EQ(zone.textures.items[index - 1]->height, c.height) << c.file;
        EXPECT_STREQ(zone.textures.items[index - 1]->name, c.file);
        EXPECT_FLOAT_EQ(zone.textures.items[index - 1]->scale, 1.0f);
    }
    // A file already held gives 0, not its own index, which is 2.
    EXPECT_EQ(zone.addTexture((dir.path() / "c.tga").string().c_str()), 0) << "held";
    // The refused kind leaves four images, so the answer is 3, the same number the last successful
    // add returned.
    EXPECT_EQ(zone.addTexture("/img/photo.bmp"), 3) << "count - 1";
    // A missing file is still added, at index 4, but with width 0.
    EXPECT_EQ(zone.addTexture((dir.path() / "missing.png").string().c_str()), 4);
    EXPECT_EQ(zone.textures.items[4]->width, 0);
    // Lookup ignores case: B.gif finds b.GIF.
    EXPECT_EQ(zone.findTexture("B.gif"), zone.textures.items[1]);
    // An index beyond the five images must give null rather than an element past the end.
    zone.textureIndex = 9;
    EXPECT_EQ(zone.currentTexture(), nullptr);
    zone.removeTexture(0);
    EXPECT_STREQ(zone.textures.items[0]->name, "b.GIF");
}

}  // namespace
