// The feature files of a manager (".fea"), the feature sections of a scenario in the
// runtime file (readRt), the rows of the feature catalogue, the feature messages of the
// GUI, and the map points' and paths' imports (".pnt" records, point text, ".stt" pass
// data, ".pth" records). A file that reads is written and the written file must read
// again into features that write the same bytes.
//
// Input: one byte choosing the form (its value modulo 8: feature file, runtime-file
// sections, catalogue, GUI message, points, point text, pass data, paths), then the
// bytes.

#include "FuzzSupport.h"
#include "Mutate.h"

#include <cstring>
#include <filesystem>

#include "dbmodel/RuntimeFileMode.h"
#include "features/FeatureConfig.h"
#include "features/FeatureHooks.h"
#include "features/FeatureMessage.h"
#include "features/FeatureMgr.h"
#include "features/FeatureSet.h"
#include "features/LocPointMgr.h"
#include "features/PathMgr.h"

namespace {

enum Form : std::uint8_t { kFea, kRt, kCatalogue, kMessage, kPoints, kPointText, kPassData, kPaths, kForms };

// A kind whose record is the common part of every feature record.
class PlainFeature : public VFeature {
public:
    PlainFeature(int kind, FeatureMgr* owner) : VFeature(kind, nullptr, owner) {}
    void draw(GlView*) override {}
    const char* toKml(int) override { return ""; }
    const char* className() const override { return "PlainFeature"; }
    VFeature* cloneAt(float, float) override
    {
        auto* copy = new PlainFeature(featureKind, manager);
        copyTo(copy);
        return copy;
    }
    int canClone(float, float) override { return 1; }
    int pick(float, float, float) override { return 0; }
    VFeature* hitTest(const Coord2D&) override { return nullptr; }
    int drag(float, float) override { return 0; }
    int endDrag(float, float) override { return 0; }
    int isSelected() override { return selected; }
    void updateFromGui(const FeatureMessage&) override {}
};

class PlainMgr : public FeatureMgr {
public:
    explicit PlainMgr(const char* name) : FeatureMgr(FT_LocPoint, name, nullptr, nullptr) {}
    ~PlainMgr() override { deleteAll(); }
    VFeature* newFeature() override { return new PlainFeature(kind, this); }
    const char* className() const override { return "PlainMgr"; }
    const char* beginCreate(const char*, int) override { return nullptr; }
    void clear() override { deleteAll(); }
};

FeatureMgr* plainMgr(const char* name)
{
    return std::strcmp(name, "Points") == 0 || std::strcmp(name, "Paths") == 0 ? new PlainMgr(name) : nullptr;
}

std::string feaText(PlainMgr& mgr)
{
    fuzz::OutputFile out;
    std::fprintf(out.get(), "%d\n%d\n%d\n%d\n", mgr.fileKind(), kFeatureFileVersion, mgr.fileFlags, mgr.features.count);
    for (int i = 0; i < mgr.features.count; ++i)
        mgr.features.items[i]->write(out.get());
    return out.bytes();
}

std::string rtText(const FeatureSet& set)
{
    setRuntimeFileMode(1);
    fuzz::OutputFile out;
    set.writeRt(out.get());
    setRuntimeFileMode(0);
    return out.bytes();
}

std::vector<std::uint8_t> tagged(Form form, const std::string& text)
{
    std::vector<std::uint8_t> bytes{form};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// The fixtures of the feature tests, and the files and sections of managers the
// harness fills.
std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    const std::filesystem::path fixtures = std::filesystem::path(ORV_SOURCE_DIR) / "framework/features/tests/fixtures";
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        const std::vector<std::uint8_t> body = fuzz::fileBytes(entry.path().string());
        const std::string ext = entry.path().extension().string();
        const Form form = ext == ".lst"   ? kCatalogue
                          : ext == ".pnt" ? kPoints
                          : ext == ".txt" ? kPointText
                          : ext == ".stt" ? kPassData
                          : ext == ".pth" ? kPaths
                                          : kFea;
        out.push_back({entry.path().filename().string(), tagged(form, std::string(body.begin(), body.end()))});
    }
    fuzz::resetProcessState();
    {
        PlainMgr points("Points");
        for (const char* name : {"Mast", "Tower"}) {
            auto* f = new PlainFeature(FT_LocPoint, &points);
            f->setName(name);
            f->codeBlock.append("go();");
            points.add(f);
        }
        out.push_back({"points.fea", tagged(kFea, feaText(points))});
        FeatureSet set;
        auto* one = new PlainMgr("Points");
        one->add(new PlainFeature(FT_LocPoint, one));
        set.addManager(one);
        set.addManager(new PlainMgr("Paths"));
        out.push_back({"sections.rt", tagged(kRt, rtText(set))});
    }
    FeatureMessage m;
    m.id = 3;
    m.featureKind = FT_Path;
    m.code = 12;
    m.setName("Route");
    m.setText("1\t2\t255");
    std::uint8_t payload[FeatureMessage::kSize];
    m.encode(payload);
    out.push_back({"message.bin", tagged(kMessage, std::string(reinterpret_cast<char*>(payload), sizeof payload))});
    fuzz::resetProcessState();
    return out;
}

// read(text, again) reads the text into fresh records and writes them into again: the
// same text.
template <class Read>
void writtenReadsAgain(const std::string& once, Read read)
{
    std::string twice;
    FUZZ_CHECK(read(once, twice) == 1, once);
    FUZZ_CHECK(twice == once, once + "\n-- written again --\n" + twice);
}

void readFea(const std::string& bytes)
{
    PlainMgr mgr("Points");
    if (mgr.readFeaBytes(bytes.data(), bytes.size(), "input") != 1)
        return;
    auto readWrite = [](const std::string& text, std::string& again) {
        PlainMgr back("Points");
        const int ok = back.readFeaBytes(text.data(), text.size(), "written");
        again = feaText(back);
        return ok;
    };
    writtenReadsAgain(feaText(mgr), readWrite);
}

void readRt(const std::string& bytes)
{
    FeatureSet set;
    if (set.readRtBytes(bytes.data(), bytes.size()) != 1)
        return;
    auto readWrite = [](const std::string& text, std::string& again) {
        FeatureSet back;
        const int ok = back.readRtBytes(text.data(), text.size());
        again = rtText(back);
        return ok;
    };
    writtenReadsAgain(rtText(set), readWrite);
}

void readCatalogue(const std::string& bytes)
{
    fuzz::InputFile in(fuzz::bytesOf(bytes));
    DArray<FeatureConfig> rows;
    const int n = readFeatureRows(in.get(), 0, rows);
    FUZZ_CHECK(n == rows.count, bytes);
    for (int i = 0; i < rows.count; ++i) {
        FUZZ_CHECK(std::strlen(rows.items[i]->name) < FeatureConfig::kTextSize, bytes);
        FUZZ_CHECK(std::strlen(rows.items[i]->include) < FeatureConfig::kTextSize, bytes);
    }
}

void readMessage(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t payload[FeatureMessage::kSize] = {};
    std::memcpy(payload, data, std::min(size, sizeof payload));
    const FeatureMessage m = FeatureMessage::decode(payload);
    FUZZ_CHECK(std::strlen(m.name) < FeatureMessage::kNameSize, "name");
    FUZZ_CHECK(std::strlen(m.text) < FeatureMessage::kTextSize, "text");
    std::uint8_t again[FeatureMessage::kSize];
    m.encode(again);
    const FeatureMessage back = FeatureMessage::decode(again);
    FUZZ_CHECK(std::strcmp(back.name, m.name) == 0 && std::strcmp(back.text, m.text) == 0, "round trip");
}

// 1 when a record file's header names the current layout, whose names are all tokens:
// the words of older layouts (a "***", a tab inside a reaction's name) are not always
// tokens that read back, so only their reading is tried.
bool currentLayout(const std::string& bytes)
{
    int level = 0, version = 0;
    return std::sscanf(bytes.c_str(), "%d\n%d", &level, &version) == 2 && level == kFeatureFileKind && version >= 500;
}

// Names repeated in the input replace one another: the records held are what must
// travel, every one of them read again, and the second writing must stay the same.
void readPoints(const std::string& bytes, const char* extension)
{
    LocPointMgr mgr("Points", nullptr, nullptr);
    const int n = mgr.importBytes(bytes.data(), bytes.size(), extension);
    FUZZ_CHECK(n >= mgr.features.count && n <= static_cast<int>(bytes.size()), bytes);
    if (std::strcmp(extension, "stt") == 0 || (std::strcmp(extension, "pnt") == 0 && !currentLayout(bytes)))
        return;
    auto records = [](LocPointMgr& m) {
        fuzz::OutputFile out;
        m.exportStream(out.get(), "pnt");
        return out.bytes();
    };
    const int held = mgr.features.count;
    auto readWrite = [&](const std::string& text, std::string& again) {
        LocPointMgr back("Points", nullptr, nullptr);
        const int read = back.importBytes(text.data(), text.size(), "pnt");
        again = records(back);
        return read == held ? 1 : 0;
    };
    writtenReadsAgain(records(mgr), readWrite);
}

void readPaths(const std::string& bytes)
{
    PathMgr mgr("Paths", nullptr, nullptr);
    const int n = mgr.importBytes(bytes.data(), bytes.size());
    FUZZ_CHECK(n >= mgr.features.count, bytes);
    if (!currentLayout(bytes))
        return;
    auto records = [](PathMgr& m) {
        fuzz::OutputFile out;
        m.exportStream(out.get());
        return out.bytes();
    };
    const int held = mgr.features.count;
    auto readWrite = [&](const std::string& text, std::string& again) {
        PathMgr back("Paths", nullptr, nullptr);
        const int read = back.importBytes(text.data(), text.size());
        again = records(back);
        return read == held ? 1 : 0;
    };
    writtenReadsAgain(records(mgr), readWrite);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setFeatureHooks({plainMgr, nullptr, nullptr});
    return fuzz::startHarness(seeds);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::FreshProcess fresh;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % kForms) {
    case kFea: readFea(bytes); break;
    case kRt: readRt(bytes); break;
    case kCatalogue: readCatalogue(bytes); break;
    case kMessage: readMessage(data + 1, size - 1); break;
    case kPoints: readPoints(bytes, "pnt"); break;
    case kPointText: readPoints(bytes, "txt"); break;
    case kPassData: readPoints(bytes, "stt"); break;
    default: readPaths(bytes); break;
    }
    return 0;
}

FUZZ_TEXT_MUTATOR(1)
