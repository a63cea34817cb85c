// The road files of a scenario: the road file (".rds", the manager record behind its
// version line, also the runtime section's form) and the shared road file, loaded beside
// a network that already holds a point. A file that reads is relinked and written, the
// written file read into a new manager, relinked and written again: the two writes are
// the same bytes.
//
// Input: one byte choosing the form (even: road file, odd: shared file), then the file.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "environment/RoadMgr.h"

#include <filesystem>

namespace {

std::string roadFileOf(RoadMgr& manager)
{
    fuzz::OutputFile out;
    manager.writeRt(out.get());
    return out.bytes();
}

std::string sharedFileOf(RoadMgr& manager)
{
    const std::string file = roadFileOf(manager);
    // The shared form: the version line, then the roads and points without options.
    RoadMgr copy;
    fuzz::InputFile in(fuzz::bytesOf(file));
    copy.readStream(in.get());
    fuzz::OutputFile out;
    std::fprintf(out.get(), "%d\n", kRoadFileVersion);
    std::fprintf(out.get(), "%d\n", copy.roads.count);
    for (int i = 0; i < copy.roads.count; ++i)
        copy.roads.items[i]->write(out.get());
    std::fprintf(out.get(), "%d\n", copy.points.count);
    for (int i = 0; i < copy.points.count; ++i)
        copy.points.items[i]->write(out.get());
    return out.bytes();
}

std::vector<std::uint8_t> behind(std::uint8_t form, const std::string& text)
{
    std::vector<std::uint8_t> bytes{form};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// The road fixtures of the environment tests as road files and as shared files.
std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    const std::filesystem::path fixtures =
        std::filesystem::path(ORV_SOURCE_DIR) / "framework/environment/tests/fixtures/legacy";
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        if (entry.path().extension() != ".rds")
            continue;
        const std::vector<std::uint8_t> body = fuzz::fileBytes(entry.path().string());
        const std::string text(body.begin(), body.end());
        out.push_back({entry.path().filename().string(), behind(0, text)});
        RoadMgr manager;
        fuzz::InputFile in(fuzz::bytesOf(text));
        if (manager.readStream(in.get())) {
            manager.relink();
            out.push_back({"shared_" + entry.path().filename().string(), behind(1, sharedFileOf(manager))});
        }
    }
    return out;
}

// The road file written from a manager reads back into one that writes it again.
void writtenReadsBack(RoadMgr& manager)
{
    const std::string once = roadFileOf(manager);
    RoadMgr again;
    fuzz::InputFile back(fuzz::bytesOf(once));
    FUZZ_CHECK(again.readStream(back.get()) == 1, once);
    again.relink();
    const std::string twice = roadFileOf(again);
    FUZZ_CHECK(twice == once, once + "\n-- written again --\n" + twice);
}

void readRoadFile(const std::string& bytes)
{
    RoadMgr manager;
    fuzz::InputFile in(fuzz::bytesOf(bytes));
    const int ok = manager.readStream(in.get());
    manager.relink();
    if (ok)
        writtenReadsBack(manager);
}

void readSharedFile(const std::string& bytes)
{
    RoadMgr manager;
    new RoadPoint(&manager, 0, 0);
    fuzz::InputFile in(fuzz::bytesOf(bytes));
    if (manager.loadSharedStream(in.get()) < 0)
        return;
    writtenReadsBack(manager);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked(seeds);
    fuzz::silenceStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::FreshProcess fresh;
    const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        readRoadFile(file);
    else
        readSharedFile(file);
    return 0;
}

FUZZ_TEXT_MUTATOR(1)
