// The special zones' records: the zone manager's feature file, its runtime-file section,
// and one zone record at any level of the record's history. What reads is written and
// must read again into zones that write the same bytes.
//
// Input: one byte choosing the form (its value modulo 3; for a record, its value divided
// by 3 picks the level), then the bytes.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "features/FeatureKinds.h"
#include "features/ShapeRep.h"
#include "features/ZoneMgr.h"
#include "features/ZoneRep.h"

namespace {

// kForms is the count, so the remainder of the first byte picks the form and, for kRecord, the
// quotient is left free to pick the level.
enum Form : std::uint8_t { kFea, kRt, kRecord, kForms };
// The levels at which the record's layout changes, and the current one.
constexpr int kLevels[] = {186, 187, 189, 190, 192, 193, 264, 265, 269, 270, 279, 280, 301};
// Taken from the array, so a level added to kLevels is reachable at once. It also shifts what
// saved record inputs select if it is not added at the end.
constexpr int kLevelCount = static_cast<int>(sizeof kLevels / sizeof kLevels[0]);

// The tag is a plain byte rather than a Form because record seeds carry the level in it as well.
std::vector<std::uint8_t> tagged(std::uint8_t tag, const std::string& body)
{
    std::vector<std::uint8_t> bytes{tag};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Joins the zone records without a count; callers that need a whole file put the heading and the
// count in front.
std::string zonesText(ZoneMgr& mgr)
{
    fuzz::OutputFile out;
    for (int i = 0; i < mgr.features.count; ++i)
        mgr.features.items[i]->write(out.get());
    return out.bytes();
}

// Each shape must point back to the zone that holds it and must not claim more points than it has
// room for.
void checkShapes(const ZoneRep& zone, const std::string& bytes)
{
    for (int i = 0; i < zone.shapes.count; ++i) {
        FUZZ_CHECK(zone.shapes.items[i]->zone == &zone, bytes);
        FUZZ_CHECK(zone.shapes.items[i]->numPoints <= zone.shapes.items[i]->maxPoints, bytes);
    }
}

// A zone of every shape type with an image, written by the tree's writer.
std::string sampleRecord()
{
    ZoneMgr mgr("Special_Zones", nullptr, nullptr);
    auto* zone = new ZoneRep("Harbour", &mgr);
    mgr.add(zone);
    zone->fillMode = 2;
    zone->fillColor = 0x123456;
    for (int type : {Circle, Rectangle, Polygon, Segment}) {
        // The position comes from the type number, so shapes of different types get different
        // coordinates and a mix-up between them would change the text.
        ShapeRep* s = zone->addShape(WCoord(type, 2 * type, 0, 0), nullptr);
        s->type = type;
        s->radius = 10;
        s->height = 4;
        if (type == Polygon) {
            s->initPoints();
            // Gives (0,0), (1,1) and (2,4), three corners that do not lie on one line.
            for (int k = 0; k < 3; ++k)
                s->addPoint(WCoord(k, k * k, 0, 0));
        }
        // Only the segment gets its two end points, each allocated on its own.
        if (type == Segment) {
            s->from = new WCoord(0, 0, 0, 0);
            s->to = new WCoord(5, 5, 0, 0);
        }
    }
    auto* image = new TextureRef();
    image->setPath("/charts/harbour.png");
    image->setName("harbour");
    image->width = 64;
    image->height = 32;
    zone->textures.add(image);
    return zonesText(mgr);
}

std::vector<fuzz::Seed> seeds()
{
    const std::string record = sampleRecord();
    std::vector<fuzz::Seed> out;
    // The last 1 before the record is the zone count; the lines before it are the same heading
    // that the kFea case passes to readAndRewrite.
    out.push_back({"fea", tagged(kFea, "301\n687\n1\n1\n" + record)});
    out.push_back({"rt", tagged(kRt, "1\n1\n" + record)});
    // The tag is 2 + 3 * 12 = 38. Taken apart again, 38 % 3 = 2 selects the record form and 38 / 3
    // = 12 the last entry of kLevels, 301.
    out.push_back({"record301", tagged(static_cast<std::uint8_t>(kRecord + 3 * (kLevelCount - 1)), record)});
    // An old record of each fill layout, with no shapes.
    out.push_back({"record186", tagged(kRecord, "0\n0\t0\n0\n0\t0\n0\nLake\n7\t4\t0\t255\n0\n")});
    // The tag is 2 + 3 * 2 = 8, and 8 / 3 = 2 selects level 189. The record above has the bare tag
    // 2, hence index 0 and level 186.
    out.push_back({"record189", tagged(kRecord + 3 * 2, "0\n0\t0\n0\n0\t0\n0\n1\t30\t1\t1\n9\t9\t9\t9\t9\na\nb\nc\n"
                                                        "Lake\n7\t4\t0\t255\n0\n")});
    fuzz::resetProcessState();
    return out;
}

// Uses one reader twice: on the fuzzed bytes, then on the text written from what they gave. The
// caller's fixed header replaces whatever heading the input had, and the count is taken from the
// zones actually read.
template <class Read>
void readAndRewrite(const std::string& bytes, const std::string& header, Read read)
{
    ZoneMgr mgr("Special_Zones", nullptr, nullptr);
    if (read(mgr, bytes) != 1)
        return;
    for (int i = 0; i < mgr.features.count; ++i)
        checkShapes(*static_cast<ZoneRep*>(mgr.features.items[i]), bytes);
    const std::string text = header + std::to_string(mgr.features.count) + "\n" + zonesText(mgr);
    fuzz::checkWrittenReadsAgain(text, [&](const std::string& in, std::string& again) {
        ZoneMgr back("Special_Zones", nullptr, nullptr);
        const int ok = read(back, in);
        again = header + std::to_string(back.features.count) + "\n" + zonesText(back);
        return ok;
    });
}

// Loads a lone zone that is never added to the manager, so afterLoad is called here by hand before
// the shapes are checked.
void readRecord(const std::string& bytes, int level)
{
    ZoneMgr mgr("Special_Zones", nullptr, nullptr);
    ZoneRep zone("", &mgr);
    fuzz::InputFile in(fuzz::bytesOf(bytes));
    if (zone.load(in.get(), level, kFeatureFileVersion) != 1)
        return;
    zone.afterLoad();
    checkShapes(zone, bytes);
    // After afterLoad a shape's id must equal its place in the list.
    for (int i = 0; i < zone.shapes.count; ++i)
        FUZZ_CHECK(zone.shapes.items[i]->id == i, bytes);
    fuzz::OutputFile out;
    zone.write(out.get());
    fuzz::checkWrittenReadsAgain(out.bytes(), [&](const std::string& text, std::string& again) {
        ZoneRep back("", &mgr);
        fuzz::InputFile file(fuzz::bytesOf(text));
        // The first load used the level picked by the input, but the writer is given no level, so
        // its output is read back at the current kind whatever the input's level was.
        const int ok = back.load(file.get(), kFeatureFileKind, kFeatureFileVersion);
        fuzz::OutputFile written;
        back.write(written.get());
        again = written.bytes();
        return ok;
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::FreshProcess fresh;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % kForms) {
    case kFea:
        readAndRewrite(bytes, "301\n687\n1\n",
                       [](ZoneMgr& m, const std::string& in) { return m.readFeaBytes(in.data(), in.size(), "input"); });
        break;
    case kRt:
        // Unlike the feature file, this section is read with the kind and version passed as
        // arguments.
        readAndRewrite(bytes, "1\n", [](ZoneMgr& m, const std::string& in) {
            return m.readRtBytes(in.data(), in.size(), kFeatureFileKind, kFeatureFileVersion);
        });
        break;
    // The quotient runs up to 255 / 3 = 85, so the second modulo keeps the index inside the 13
    // levels: 85 % 13 = 7 picks 265.
    default: readRecord(bytes, kLevels[(data[0] / kForms) % kLevelCount]); break;
    }
    return 0;
}

FUZZ_TEXT_MUTATOR(1)
