// The mesh and wind files of a scenario (".msh", ".wnd": the version line, then the
// records), their sections of the runtime file (readRt), and the mesh data records the
// run time posts. A file that reads is written and the written file must read again,
// into records that write the same bytes from the second write on.
//
// Input: one byte choosing the form (its value modulo 5: mesh file, mesh section, wind
// file, wind section, mesh data), then the file; for mesh data, records each behind a
// byte of its length, the first two applied in turn to one manager.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "dbmodel/Root.h"
#include "environment/MeshDataRecord.h"
#include "environment/MeshMgr.h"
#include "environment/WindMgr.h"

#include <filesystem>

namespace {

enum Form : std::uint8_t { kMeshFile, kMeshRt, kWindFile, kWindRt, kMeshData, kForms };
constexpr int kMeshDataRecords = 2;

template <class Manager>
void writeFile(Manager& manager, std::FILE* out)
{
    std::fprintf(out, "%d\n", kDbFormatVersion);
    manager.write(out);
}

// The bytes the cell lines take at the least, four a path cell, and a kilobyte a record:
// reserved at once, the text of a few meshes of a million cells is not copied again at
// each doubling of its string.
std::size_t linesRoom(const MeshMgr& manager)
{
    std::size_t bytes = 0;
    for (int i = 0; i < manager.pathMeshes.count; ++i)
        bytes += 4 * static_cast<std::size_t>(manager.pathMeshes.items[i]->columns) *
                     static_cast<std::size_t>(manager.pathMeshes.items[i]->rows) +
                 1024;
    return bytes;
}
std::size_t linesRoom(const WindMgr&) { return 0; }

template <class Manager>
std::string fileText(Manager& manager)
{
    fuzz::TextOutput out(linesRoom(manager));
    writeFile(manager, out.get());
    return out.take();
}

template <class Manager>
std::string rtText(Manager& manager)
{
    fuzz::TextOutput out(linesRoom(manager));
    manager.writeRt(out.get());
    return out.take();
}

std::vector<std::uint8_t> tagged(Form form, const std::string& text)
{
    std::vector<std::uint8_t> bytes{form};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

std::vector<std::uint8_t> meshData(const std::vector<meshdata::Fields>& records)
{
    std::vector<std::uint8_t> bytes{kMeshData};
    for (const meshdata::Fields& f : records) {
        const std::vector<std::uint8_t> record = meshdata::encode(f);
        bytes.push_back(static_cast<std::uint8_t>(record.size()));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

// The old files of the environment tests behind the byte of their form, the sections of
// a manager of every mesh kind and of an area and a tube, and mesh data that creates,
// renames and deletes.
std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    const std::filesystem::path legacy =
        std::filesystem::path(ORV_SOURCE_DIR) / "framework/environment/tests/fixtures/legacy";
    for (const auto& entry : std::filesystem::directory_iterator(legacy)) {
        const std::string ext = entry.path().extension().string();
        const Form form = ext == ".msh" ? kMeshFile : kWindFile;
        const std::vector<std::uint8_t> body = fuzz::fileBytes(entry.path().string());
        out.push_back({entry.path().filename().string(), tagged(form, std::string(body.begin(), body.end()))});
    }

    fuzz::resetProcessState();
    MeshMgr meshes;
    for (int kind : {1, 2, 4}) {
        MeshRep* mesh = meshes.newMesh(WCoord(0, 40.0 * kind, 0, 0), WCoord(60, 0, 0, 0));
        mesh->cellKind = kind;
        mesh->cellSize = 10;
        mesh->buildCells(1);
        if (!meshes.addMesh(mesh))
            delete mesh;
    }
    meshes.assignIds();
    out.push_back({"meshes.msh", tagged(kMeshFile, fileText(meshes))});
    out.push_back({"meshes.rt", tagged(kMeshRt, rtText(meshes))});

    WindMgr winds;
    winds.newArea(WCoord(100, 200, 0, 0), 400, 300);
    winds.newTube(WCoord(-300, 40, 0, 0));
    out.push_back({"winds.wnd", tagged(kWindFile, fileText(winds))});
    out.push_back({"winds.rt", tagged(kWindRt, rtText(winds))});

    meshdata::Fields created;
    created.id = 7;
    created.code = meshdata::kCreated;
    created.cellKind = 2;
    created.corner1X = 100;
    created.corner1Y = 300;
    created.corner2X = 250;
    created.corner2Y = 200;
    created.cellSize = 12.5f;
    created.name = "Depot";
    meshdata::Fields renamed = created;
    renamed.code = meshdata::kRenamed;
    renamed.name = "Yard";
    meshdata::Fields deleted = created;
    deleted.code = meshdata::kDeleted;
    out.push_back({"created.dat", meshData({created})});
    out.push_back({"renamed.dat", meshData({created, renamed})});
    out.push_back({"deleted.dat", meshData({created, deleted})});
    fuzz::resetProcessState();
    return out;
}

// The manager written as the form it was read as; the written bytes read into a fresh
// manager, which writes them again unchanged. The first manager is cleared once written:
// a mesh at the cell limit whose cells a line wrote holds 64-80 MB, the second read needs
// only the bytes, and it writes its cells on the blocks the clear kept. The text is the
// only one held: a path mesh of a million cells writes 4 MB of lines even when they are
// all zero, and the second write is compared with it as it is written.
template <class Manager>
void writtenReadsAgain(Manager& manager, bool rt)
{
    auto written = [rt](Manager& m) { return rt ? rtText(m) : fileText(m); };
    const std::string once = written(manager);
    manager.clear();
    Manager again;
    {
        const fuzz::TextInput in(once);
        FUZZ_CHECK((rt ? again.readRt(in.get()) : again.readStream(in.get())) == 1, once);
    }
    fuzz::TextComparison twice(once);
    if (rt)
        again.writeRt(twice.get());
    else
        writeFile(again, twice.get());
    FUZZ_CHECK(twice.same(), once + "\n-- written again --\n" + written(again));
}

template <class Manager>
void readForm(std::string_view bytes, bool rt)
{
    Manager manager;
    {
        const fuzz::TextInput in(bytes);
        if ((rt ? manager.readRt(in.get()) : manager.readStream(in.get())) != 1)
            return;
    }
    writtenReadsAgain(manager, rt);
}

void applyMeshData(const std::uint8_t* data, std::size_t size)
{
    MeshMgr manager;
    std::size_t at = 0;
    // Two records an input: each may build a grid of the full cell limit (64-80 MB, read
    // again by the round trip), and three such grids built twice pass the second an
    // input may take.
    for (int records = 0; records < kMeshDataRecords && at < size; ++records) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        manager.applyMeshData(std::span<const std::uint8_t>(data + at + 1, length));
        at += 1 + length;
    }
    writtenReadsAgain(manager, true);
}

}  // namespace

// The sanitizer's settings of the campaign's runs (fuzz/short-run.sh, fuzz/long-run.sh),
// so that an input run by hand takes the memory it took there: under the default
// quarantine of 256 MB the grids a round trip frees stay resident while it builds the
// next ones. ASAN_OPTIONS still overrides them.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=64:malloc_context_size=10"; }

// The process state is made once before the first input: what it allocates the first
// time would be an input's allocation without its free, and the fuzzer runs such an
// input a second time to look for a leak.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::resetProcessState();
    return fuzz::startHarness(seeds);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::FreshProcess fresh;
    // The readers only read: the stream is over the fuzzer's bytes themselves.
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % kForms) {
    case kMeshFile: readForm<MeshMgr>(file, false); break;
    case kMeshRt: readForm<MeshMgr>(file, true); break;
    case kWindFile: readForm<WindMgr>(file, false); break;
    case kWindRt: readForm<WindMgr>(file, true); break;
    default: applyMeshData(data + 1, size - 1); break;
    }
    return 0;
}

namespace {

// The mesh data records of an input, each behind a byte of its length.
std::vector<fuzz::Span> meshRecords(std::span<const std::uint8_t> bytes)
{
    std::vector<fuzz::Span> out;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = std::min<std::size_t>(1 + bytes[at], bytes.size() - at);
        out.push_back({at, n});
        at += n;
    }
    return out;
}

}  // namespace

// The files as text (numbers as numbers, lines and records); the mesh data as records.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    if (size > 0 && data[0] % kForms == kMeshData)
        return fuzz::mutateBinary(data, size, maxSize, seed, meshRecords, fuzz::Order::Little, 1);
    return fuzz::mutateText(data, size, maxSize, seed, 1);
}
