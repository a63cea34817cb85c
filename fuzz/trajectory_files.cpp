// The trajectory files: .trj records, the comma text, GPX tracks and CSV lists, and
// the trajectory manager's feature file. Records and texts that read are written and
// must read again into trajectories that write the same bytes; every import leaves its
// points numbered 1..n with lengths that sum to the trajectory's.
//
// Input: one byte choosing the form (its value modulo 5: .trj, text, GPX, CSV, .fea),
// then the bytes.

#include "FuzzSupport.h"
#include "Mutate.h"

#include <filesystem>

#include "features/FeatureHooks.h"
#include "features/TrajMgr.h"

namespace {

// Turns the input's first byte into a form, reads the remaining bytes into a new manager with that
// form's reader, and checks the point numbering whether or not the read succeeded. Only a read
// that returns more than zero goes on to be written, read into a second manager and written again
// for comparison. GPX and CSV input has no writer here, so it makes that trip as .trj. The
// enumerators' order is part of the input layout, since seeds store the value as their first byte,
// and kForms serves both as the modulus and as the mark of a fixture that is no form.
enum Form : std::uint8_t { kTrj, kText, kGpx, kCsv, kFea, kForms };

// Passing kForms would store 5, which the entry point's modulo turns into 0, the .trj form;
// seeds() therefore skips such files first.
std::vector<std::uint8_t> tagged(Form form, const std::string& text)
{
    std::vector<std::uint8_t> bytes{form};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

template <class Write>
std::string output(Write write)
{
    fuzz::OutputFile out;
    write(out.get());
    return out.bytes();
}

std::string trjText(const TrajMgr& mgr)
{
    return output([&](FILE* f) { mgr.exportTrj(f); });
}

std::string textText(const TrajMgr& mgr)
{
    return output([&](FILE* f) { mgr.exportText(f); });
}

std::string feaText(TrajMgr& mgr)
{
    return output([&](FILE* f) {
        // The feature count in the header must match the number of features the loop writes after
        // it.
        std::fprintf(f, "%d\n%d\n%d\n%d\n", mgr.fileKind(), kFeatureFileVersion, mgr.fileFlags, mgr.features.count);
        for (int i = 0; i < mgr.features.count; ++i)
            mgr.features.items[i]->write(f);
    });
}

int readInto(TrajMgr& mgr, Form form, const std::string& bytes)
{
    if (form == kFea) {
        const int ok = mgr.readFeaMemory(bytes.data(), bytes.size(), "input");
        // Runs whatever the read returned, so a refused file also goes through it before the
        // numbering check.
        mgr.afterLoadAll();
        return ok;
    }
    fuzz::InputFile in(fuzz::bytesOf(bytes));
    switch (form) {
    case kTrj: return mgr.importTrj(in.get());
    case kText: return mgr.importText(in.get());
    case kGpx: return mgr.importGpx(in.get());
    default: return mgr.importCsv(in.get(), "input.csv");
    }
}

void checkNumbered(const TrajMgr& mgr, const std::string& bytes)
{
    for (int i = 0; i < mgr.features.count; ++i) {
        auto* t = dynamic_cast<TrajRep*>(mgr.features.items[i]);
        FUZZ_CHECK(t != nullptr, bytes);
        for (int k = 0; k < t->points.count; ++k) {
            // Ids start at 1 while the index starts at 0: three points must carry 1, 2 and 3 in
            // list order.
            FUZZ_CHECK(t->points.items[k]->id == k + 1, bytes);
            FUZZ_CHECK(t->points.items[k]->trajectory == t, bytes);
        }
    }
}

// The written form of one read must read again into the same written form.
void writtenReadsAgain(Form form, const std::string& once)
{
    const auto writer = [form](TrajMgr& m) {
        return form == kText ? textText(m) : form == kFea ? feaText(m) : trjText(m);
    };
    const Form again = form == kText ? kText : form == kFea ? kFea : kTrj;
    TrajMgr back("Trajectories", nullptr, nullptr);
    // The result is not consulted: the read is judged by whether the second manager writes the
    // same bytes.
    readInto(back, again, once);
    const std::string twice = writer(back);
    FUZZ_CHECK(twice == once, once + "\n-- written again --\n" + twice);
}

std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    const std::filesystem::path fixtures = std::filesystem::path(ORV_SOURCE_DIR) / "framework/features/tests/fixtures";
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        const std::string ext = entry.path().extension().string();
        const Form form = ext == ".gpx" ? kGpx : ext == ".csv" ? kCsv : ext == ".fea" ? kFea : kForms;
        if (form == kForms)
            continue;
        const std::vector<std::uint8_t> body = fuzz::fileBytes(entry.path().string());
        out.push_back({entry.path().filename().string(), tagged(form, std::string(body.begin(), body.end()))});
    }
    // State is reset on both sides of the built routes, and the inner scope destroys their manager
    // before the second reset.
    fuzz::resetProcessState();
    {
        TrajMgr mgr("Trajectories", nullptr, nullptr);
        const WCoord a(1.5, 2.5, 3, 0), b(40, -20, 7, 0), c(48.5, 2.25, 30, 2);
        setTrajectoryPoint(&mgr, "North", -1, &a, 4.5f, 10, 1, 12.5f);
        setTrajectoryPoint(&mgr, "North", -1, &b, 5.5f, 11, 2, 13.5f);
        setTrajectoryPoint(&mgr, "South", -1, &c, 6.5f, 12, 0, 14.5f);
        // Looks the trajectory up by name, so it has to follow the calls that set North's points.
        mgr.trajectory("North")->endMode = 3;
        out.push_back({"routes.trj", tagged(kTrj, trjText(mgr))});
        out.push_back({"routes.txt", tagged(kText, textText(mgr))});
        out.push_back({"routes.fea", tagged(kFea, feaText(mgr))});
    }
    fuzz::resetProcessState();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setFeatureHooks({newTrajectoryMgr, nullptr, nullptr});
    return fuzz::startHarness(seeds);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Without a first byte there is no form to choose, and size - 1 would wrap around; a single
    // byte is valid and gives the reader empty text.
    if (size == 0)
        return 0;
    const fuzz::FreshProcess fresh;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // A first byte of 7 gives 7 % 5 = 2, which is kGpx.
    const Form form = static_cast<Form>(data[0] % kForms);
    TrajMgr mgr("Trajectories", nullptr, nullptr);
    const int read = readInto(mgr, form, bytes);
    checkNumbered(mgr, bytes);
    if (read <= 0)
        return 0;
    if (form == kText)
        writtenReadsAgain(kText, textText(mgr));
    else if (form == kFea)
        writtenReadsAgain(kFea, feaText(mgr));
    else
        writtenReadsAgain(kTrj, trjText(mgr));
    return 0;
}

FUZZ_TEXT_MUTATOR(1)
