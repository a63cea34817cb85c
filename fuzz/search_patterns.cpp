// The search-pattern files (a manager's ".fea", ".spn" of one pattern, ".spx" of several),
// the pattern manager's runtime-file section and the record of a zone shape. A file that
// reads is written and the written file must read again into records that write the same
// bytes.
//
// Input: one byte choosing the form (its value modulo 5), then the bytes.

#include "FuzzSupport.h"
#include "Mutate.h"

#include <cstring>
#include <filesystem>

#include "dbmodel/RuntimeFileMode.h"
#include "features/FeatureHooks.h"
#include "features/SearchArea.h"
#include "features/SearchPtn.h"
#include "features/SearchPtnMgr.h"
#include "features/ShapeRep.h"
#include "features/ZoneRep.h"

namespace {

// A value's place here is its input byte modulo kForms, so reordering or inserting one changes
// which reader an existing seed or saved input reaches. kForms stays last because it doubles as
// the count, 5.
enum Form : std::uint8_t { kFea, kSpn, kSpx, kRt, kShape, kForms };

// Builds an input the way LLVMFuzzerTestOneInput takes it apart: the form byte first, the file's
// bytes from index 1.
std::vector<std::uint8_t> tagged(Form form, const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> bytes{form};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Gives the pattern records alone, in list order, without a header or a count; callers put the
// leading lines of their own form in front.
std::string patternsText(SearchPtnMgr& mgr, int runtimeForm)
{
    // The mode is process-wide rather than an argument of write, so it is set around the loop and
    // put back to 0 for whatever is written next.
    setRuntimeFileMode(runtimeForm);
    fuzz::OutputFile out;
    for (int i = 0; i < mgr.features.count; ++i)
        mgr.features.items[i]->write(out.get());
    setRuntimeFileMode(0);
    return out.bytes();
}

// The search fixtures of the feature tests, and the exchange files of their patterns.
std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    const std::filesystem::path fixtures = std::filesystem::path(ORV_SOURCE_DIR) / "framework/features/tests/fixtures";
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start of the name, so this passes over files
        // that do not begin with the prefix.
        if (name.rfind("search_", 0) != 0)
            continue;
        std::vector<std::uint8_t> body = fuzz::fileBytes(entry.path().string());
        if (entry.path().extension() == ".rt") {
            // The section after its count and its three header lines.
            const std::string text(body.begin(), body.end());
            std::size_t at = 0;
            for (int line = 0; line < 4 && at != std::string::npos; ++line)
                at = text.find('\n', at) + 1;
            out.push_back({name, tagged(kRt, fuzz::bytesOf(text.substr(at)))});
            continue;
        }
        out.push_back({name, tagged(kFea, body)});
        SearchPtnMgr mgr("Search_Patterns", nullptr, nullptr);
        // Exchange seeds are made only from a fixture that reads and holds at least one pattern.
        if (mgr.readFeaBytes(body.data(), body.size(), name.c_str()) && mgr.features.count > 0) {
            fuzz::OutputFile spx;
            mgr.writeExport(spx.get());
            out.push_back({name + ".spx", tagged(kSpx, fuzz::bytesOf(spx.bytes()))});
            const std::string spn = "14\t301\t687\n" + patternsText(mgr, 0);
            out.push_back({name + ".spn", tagged(kSpn, fuzz::bytesOf(spn))});
        }
    }
    // One record per shape type. A polygon also gets a point list and a segment its two ends, so
    // each seed carries the data its type uses.
    for (int type : {Circle, Rectangle, Polygon, Segment}) {
        ZoneRep zone("Zone", nullptr);
        ShapeRep shape(&zone, 1, 2, 3, nullptr);
        shape.type = type;
        shape.radius = 10;
        shape.height = 5;
        if (type == Polygon) {
            shape.initPoints();
            shape.addPoint(WCoord(0, 0, 0, 0));
            shape.addPoint(WCoord(4, 0, 0, 0));
            shape.addPoint(WCoord(0, 4, 0, 0));
        }
        if (type == Segment) {
            shape.from = new WCoord(0, 0, 0, 0);
            shape.to = new WCoord(5, 5, 0, 0);
        }
        fuzz::OutputFile record;
        shape.write(record.get());
        out.push_back({"shape" + std::to_string(type), tagged(kShape, fuzz::bytesOf(record.bytes()))});
    }
    // Building the seeds runs the same readers and writers as an input does, so the process state
    // is reset before any input runs.
    fuzz::resetProcessState();
    return out;
}

void readFea(const std::string& bytes)
{
    SearchPtnMgr mgr("Search_Patterns", nullptr, nullptr);
    if (mgr.readFeaBytes(bytes.data(), bytes.size(), "input") != 1)
        return;
    mgr.afterLoadAll();
    const std::string text = "301\n687\n1\n" + std::to_string(mgr.features.count) + "\n" + patternsText(mgr, 0);
    fuzz::checkWrittenReadsAgain(text, [](const std::string& in, std::string& again) {
        SearchPtnMgr back("Search_Patterns", nullptr, nullptr);
        const int ok = back.readFeaBytes(in.data(), in.size(), "written");
        // The copy goes through afterLoadAll as the first manager did, so both texts are taken at
        // the same stage of loading.
        back.afterLoadAll();
        again = "301\n687\n1\n" + std::to_string(back.features.count) + "\n" + patternsText(back, 0);
        return ok;
    });
}

// Serves both exchange forms. The extension selects how the input is read, but the result is
// written and read again as ".spx", so a ".spn" input is compared through the form for several
// patterns.
void readExchange(const std::string& bytes, const char* extension)
{
    SearchPtnMgr mgr("Search_Patterns", nullptr, nullptr);
    const WCoord at(10, 20, 0, 0);
    if (mgr.importBytes(bytes.data(), bytes.size(), extension, &at) != 1)
        return;
    fuzz::OutputFile spx;
    mgr.writeExport(spx.get());
    fuzz::checkWrittenReadsAgain(spx.bytes(), [](const std::string& in, std::string& again) {
        SearchPtnMgr back("Search_Patterns", nullptr, nullptr);
        // No position is passed here, unlike in the first import, so what is written again has to
        // come from the file alone.
        const int ok = back.importBytes(in.data(), in.size(), ".spx", nullptr);
        fuzz::OutputFile out;
        back.writeExport(out.get());
        again = out.bytes();
        return ok;
    });
}

void readRt(const std::string& bytes)
{
    SearchPtnMgr mgr("Search_Patterns", nullptr, nullptr);
    // The bytes start after the section's header lines, so the file kind and version are passed as
    // arguments.
    if (mgr.readRtBytes(bytes.data(), bytes.size(), kFeatureFileKind, kFeatureFileVersion) != 1)
        return;
    // Shared by both writes so that they cannot differ in layout: a line of 1, the pattern count,
    // then the records in runtime form.
    auto section = [](SearchPtnMgr& m) { return "1\n" + std::to_string(m.features.count) + "\n" + patternsText(m, 1); };
    fuzz::checkWrittenReadsAgain(section(mgr), [&](const std::string& in, std::string& again) {
        SearchPtnMgr back("Search_Patterns", nullptr, nullptr);
        const int ok = back.readRtBytes(in.data(), in.size(), kFeatureFileKind, kFeatureFileVersion);
        again = section(back);
        return ok;
    });
}

void readShape(const std::string& bytes)
{
    // The shape is built with a pointer to the zone; declared first, the zone is destroyed after
    // it.
    ZoneRep zone("Zone", nullptr);
    ShapeRep shape(&zone, 0, 0, 0, nullptr);
    fuzz::InputFile in(fuzz::bytesOf(bytes));
    if (shape.load(in.get(), kFeatureFileKind, kFeatureFileVersion) != 1)
        return;
    // Checked before the write below: a point count taken from the input must fit the capacity the
    // shape has for points.
    FUZZ_CHECK(shape.numPoints >= 0 && shape.numPoints <= shape.maxPoints, bytes);
    fuzz::OutputFile out;
    shape.write(out.get());
    fuzz::checkWrittenReadsAgain(out.bytes(), [](const std::string& text, std::string& again) {
        ZoneRep z("Zone", nullptr);
        ShapeRep back(&z, 0, 0, 0, nullptr);
        fuzz::InputFile file(fuzz::bytesOf(text));
        const int ok = back.load(file.get(), kFeatureFileKind, kFeatureFileVersion);
        fuzz::OutputFile written;
        back.write(written.get());
        again = written.bytes();
        return ok;
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The hooks are installed before startHarness, which is handed the seed builder, so seeds and
    // inputs run with the same hooks.
    setFeatureHooks({makeSearchPatternMgr, nullptr, nullptr});
    return fuzz::startHarness(seeds);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::FreshProcess fresh;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // A first byte of 7 gives 7 % 5 = 2, the ".spx" form. The remainder is at most 4, so default
    // is reached by kShape alone.
    switch (data[0] % kForms) {
    case kFea: readFea(bytes); break;
    case kSpn: readExchange(bytes, ".spn"); break;
    case kSpx: readExchange(bytes, ".spx"); break;
    case kRt: readRt(bytes); break;
    default: readShape(bytes); break;
    }
    return 0;
}

// The argument matches the one form byte in front of the text.
FUZZ_TEXT_MUTATOR(1)
