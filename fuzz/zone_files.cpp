// The zone exchange files: the zone list, the shared zone, the zone text, the zone
// table, the area list and the segment list. What the list, text and table readers read
// is written and must read again into zones that write the same bytes; every zone read
// keeps its shapes linked to it and numbered 0..n-1.
//
// Input: one byte choosing the form (its value modulo 6), then the bytes.

#include "FuzzSupport.h"
#include "Mutate.h"

#include <filesystem>

#include "features/FeatureKinds.h"
#include "features/ShapeRep.h"
#include "features/ZoneFiles.h"
#include "features/ZoneMgr.h"
#include "features/ZoneRep.h"
#include "foundation/ObjectTypes.h"

namespace {

// The order decides which first byte reaches which reader, so reordering the names would change
// what saved inputs mean. kForms must stay last because it is the count the byte is reduced by: a
// first byte of 8 gives 8 % 6 = 2, the text form.
enum Form : std::uint8_t { kList, kShared, kText, kTable, kAreas, kSegments, kForms };

// Puts the form byte in front of the text, the layout LLVMFuzzerTestOneInput takes apart again.
std::vector<std::uint8_t> tagged(Form form, const std::string& text)
{
    std::vector<std::uint8_t> bytes{form};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// A form other than text or table falls through to the list writer, so callers pass only kList,
// kText or kTable.
std::string writtenAs(Form form, ZoneMgr& mgr)
{
    fuzz::OutputFile out;
    if (form == kText)
        exportZoneText(mgr, out.get());
    else if (form == kTable)
        exportZoneTable(mgr, out.get());
    else
        exportZoneList(mgr, out.get());
    return out.bytes();
}

// Hands back the reader's own result; the fuzz target takes zero or less as nothing to write back
// and compare.
int readInto(ZoneMgr& mgr, Form form, const std::string& bytes)
{
    fuzz::InputFile in(fuzz::bytesOf(bytes));
    switch (form) {
    case kList: return importZoneList(mgr, in.get());
    case kShared: return importSharedZone(mgr, in.get(), nullptr);
    case kText: return importZoneText(mgr, in.get());
    case kTable: return importZoneTable(mgr, in.get());
    case kAreas: return importZoneAreas(mgr, in.get(), "input");
    default: {
        // The segment reader also takes a report file; what it writes there is dropped with this
        // object.
        fuzz::OutputFile report;
        return importZoneSegments(mgr, in.get(), report.get());
    }
    }
}

// Called before the result of the read is looked at, so zones left behind by a reader that gave up
// must keep these rules too.
void checkLinked(ZoneMgr& mgr, const std::string& bytes)
{
    for (int i = 0; i < mgr.features.count; ++i) {
        auto* zone = dynamic_cast<ZoneRep*>(mgr.features.items[i]);
        FUZZ_CHECK(zone != nullptr, bytes);
        for (int k = 0; k < zone->shapes.count; ++k) {
            const ShapeRep* s = zone->shapes.items[k];
            FUZZ_CHECK(s->zone == zone, bytes);
            // The capacity is compared only when the shape has points.
            FUZZ_CHECK(s->numPoints <= s->maxPoints || s->numPoints == 0, bytes);
        }
    }
}

std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    const std::filesystem::path fixtures = std::filesystem::path(ORV_SOURCE_DIR) / "framework/features/tests/fixtures";
    const struct {
        const char* name;
        Form form;
    } files[] = {{"zones_279.txt", kText}, {"lake.nolk", kTable}, {"fields.vum", kAreas}, {"track.trembal", kSegments}};
    for (const auto& f : files) {
        const std::vector<std::uint8_t> body = fuzz::fileBytes((fixtures / f.name).string());
        out.push_back({f.name, tagged(f.form, std::string(body.begin(), body.end()))});
    }
    fuzz::resetProcessState();
    {
        // This manager lives in an inner block so that it is destroyed before the process state is
        // reset below.
        ZoneMgr mgr("Special_Zones", nullptr, nullptr);
        auto* zone = new ZoneRep("Harbour", &mgr);
        zone->fillColor = 0x102030;
        mgr.add(zone);
        ShapeRep* circle = zone->addShape(WCoord(10, 20, 0, 0), "Buoy");
        circle->type = Circle;
        circle->radius = 30;
        ShapeRep* polygon = zone->addShape(WCoord(0, 0, 0, 0), "Shoal");
        polygon->type = Polygon;
        polygon->initPoints();
        // A zigzag of four corners: (0,0), (10,25), (20,0), (30,25).
        for (int i = 0; i < 4; ++i)
            polygon->addPoint(WCoord(i * 10.0, (i % 2) * 25.0, 0, 0));
        ShapeRep* segment = zone->addShape(WCoord(0, 0, 0, 0), "Lane");
        segment->setType(Segment);
        // The digit in the name is the form's value, giving harbour.0, harbour.2 and harbour.3.
        for (Form form : {kList, kText, kTable})
            out.push_back({std::string("harbour.") + char('0' + form), tagged(form, writtenAs(form, mgr))});
        // writtenAs has no branch for the shared form, so its heading line is built by hand in
        // front of the zone's own record.
        fuzz::OutputFile shared;
        std::fprintf(shared.get(), "%d\t%d\t%d\n", FT_SZone, kFeatureFileKind, kFeatureFileVersion);
        zone->write(shared.get());
        out.push_back({"harbour.spz", tagged(kShared, shared.bytes())});
    }
    fuzz::resetProcessState();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Declared before the managers, so it is destroyed after them.
    const fuzz::FreshProcess fresh;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const Form form = static_cast<Form>(data[0] % kForms);
    ZoneMgr mgr("Special_Zones", nullptr, nullptr);
    const int read = readInto(mgr, form, bytes);
    checkLinked(mgr, bytes);
    // The shared, area and segment forms end here: they are checked for links but not written
    // back.
    if (read <= 0 || (form != kList && form != kText && form != kTable))
        return 0;
    // The second reader's result is ignored and 1 returned, so a failed second read shows only as
    // a difference in the rewritten text.
    fuzz::checkWrittenReadsAgain(writtenAs(form, mgr), [form](const std::string& text, std::string& again) {
        ZoneMgr back("Special_Zones", nullptr, nullptr);
        readInto(back, form, text);
        again = writtenAs(form, back);
        return 1;
    });
    return 0;
}

FUZZ_TEXT_MUTATOR(1)
