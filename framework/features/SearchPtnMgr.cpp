/*
 * Holds the search patterns of one scenario and moves them between memory, the feature file, the
 * runtime section, the exchange files and GUI messages. Imports run through importStream, which
 * hands each finished pattern to replaceWith; that keeps names unique and leaves the pattern in
 * lastImported_, where convertFile picks it up. The byte versions wrap memory in a stream, so both
 * sources share one parser. Exports run inside inFileForm, because the record form depends on a
 * program-wide mode that has to be put back afterwards.
 */
#include "features/SearchPtnMgr.h"

#include <cstring>
#include <string>

#include "dbmodel/RuntimeFileMode.h"
#include "features/FeatureMessage.h"
#include "features/SearchArea.h"
#include "features/SearchPtn.h"
#include "foundation/FileHelpers.h"
#include "foundation/InstallFolders.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringSearch.h"
#include "os/MemoryStream.h"

namespace {
// The import and export path: a bare name goes into dir, else the shared folder.
std::string placed(const char* path, const char* dir)
{
    // A path that names a directory is used as it stands and dir is ignored.
    if (pathHasDir(path))
        return path;
    if (dir && *dir)
        return std::string(dir) + "/" + path;
    return std::string(getDataDir()) + "/Shared/features/" + path;
}

// Runs read over a stream of the bytes; 0 when the stream does not open.
template <class Read>
int overBytes(const void* bytes, std::size_t size, Read read)
{
    FILE* file = osOpenMemory(bytes, size);
    if (!file)
        return 0;
    const int ok = read(file);
    // The stream is closed here whatever read returned, so read must not close it.
    std::fclose(file);
    return ok;
}

// Runs write with the feature-file form of the records (not the runtime file's).
template <class Write>
void inFileForm(Write write)
{
    // The earlier mode is kept and restored, so an export made while the runtime form is set does
    // not change the form of what is written next.
    const int before = runtimeFileMode();
    setRuntimeFileMode(0);
    write();
    setRuntimeFileMode(before);
}
}  // namespace

SearchPtnMgr::SearchPtnMgr(const char* text, Database* db, EventRing* ring) : FeatureMgr(FT_SPattern, text, db, ring) {}

SearchPtnMgr::~SearchPtnMgr() { deleteAll(); }

VFeature* SearchPtnMgr::newFeature() { return new SearchPtn("", this); }

const char* SearchPtnMgr::beginCreate(const char* text, int mode)
{
    // A returned text is the reason for refusal; null means the pattern was created.
    if (!text || !*text)
        return "Name the Motion-Pattern!";
    if (findByName(text))
        return "Already exist with this name!";
    auto* pattern = new SearchPtn(text, this);
    // The others are deselected first, which leaves the new pattern as the selected one.
    deselectAll();
    pattern->setSelected(1);
    pattern->creating = 1;
    creating = 1;
    pattern->createMode = mode;
    add(pattern);
    return nullptr;
}

// Re-centres a pattern file: imports it, takes the pattern out of the list again, exports it under
// the same name and deletes it.
int SearchPtnMgr::convertFile(const char* path)
{
    if (!path || !*path)
        return 0;
    // A non-null origin makes importStream move the area of a .spn pattern to 0, 0, 0.
    const WCoord origin(0, 0, 0, 0);
    const std::string folder = pathHasDir(path) ? pathDir(path) : "";
    const std::string file = pathFileName(path);
    // An .spx file with a count of 0 imports successfully but adds nothing, hence the second test.
    if (!importAt(file.c_str(), folder.c_str(), &origin) || !lastImported_)
        return 0;
    SearchPtn* pattern = lastImported_;
    // Cleared before the delete below, so the member does not keep a dead pointer.
    lastImported_ = nullptr;
    features.remove(pattern, 0);
    ++features.changes;
    pattern->setSelected(1);
    int written = 0;
    inFileForm([&] { written = pattern->exportShared(file.c_str(), folder.c_str()); });
    delete pattern;
    renumber();
    return written;
}

int SearchPtnMgr::readFea(const char* fileName, const char* dir, const char* sub)
{
    // The old patterns go first, even when no file is found afterwards.
    clear();
    std::string path = feaPath(fileName, dir, sub);
    // Falls back to a second file name, for this manager only: dir "a", sub "b" and file "x" give
    // "a/b/Motion_Patterns_x.fea".
    if (!fileExists(path.c_str()) && std::strcmp(name, "Search_Patterns") == 0)
        path = std::string(dir ? dir : "") + "/" + (sub ? sub : "") + "/Motion_Patterns_" + (fileName ? fileName : "") +
               ".fea";
    FILE* file = fileExists(path.c_str()) ? std::fopen(path.c_str(), "r") : nullptr;
    if (!file)
        return 0;
    const int ok = readFeaStream(file, path.c_str());
    std::fclose(file);
    return ok;
}

int SearchPtnMgr::readRt(FILE* file, int level, int version)
{
    clear();
    int n = 0;
    // Flags and count come first; a negative count is refused.
    if (std::fscanf(file, "%hd\n", &fileFlags) != 1 || std::fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        if (std::feof(file))
            return 0;
        auto* pattern = new SearchPtn("", this);
        if (!pattern->loadWithWaypoints(file, level, version)) {
            // A failed record is deleted here because the list does not own it yet. Patterns read
            // before it stay: a count of 3 with a bad second record leaves one pattern and returns
            // 0.
            delete pattern;
            return 0;
        }
        add(pattern);
    }
    return 1;
}

int SearchPtnMgr::readRtBytes(const void* bytes, std::size_t size, int level, int version)
{
    return overBytes(bytes, size, [&](FILE* file) { return readRt(file, level, version); });
}

void SearchPtnMgr::clear()
{
    for (int i = 0; i < features.count; ++i)
        features.items[i]->clear();
    deleteAll();
}

void SearchPtnMgr::remove(VFeature* feature)
{
    // A search area belongs to its pattern, so removing the area means removing the whole pattern;
    // the pattern would otherwise point to a deleted area.
    if (auto* area = dynamic_cast<SearchArea*>(feature); area && area->pattern)
        feature = area->pattern;
    FeatureMgr::remove(feature);
}

void SearchPtnMgr::replaceWith(SearchPtn* pattern)
{
    // The lookup comes before add, so it finds the earlier holder of the name and not the new
    // pattern.
    if (VFeature* held = findByName(pattern->name))
        remove(held);
    add(pattern);
    lastImported_ = pattern;
}

int SearchPtnMgr::importStream(FILE* file, const char* extension, const WCoord* at)
{
    // Reset first, so a failed import cannot leave the result of an earlier one.
    lastImported_ = nullptr;
    if (pathHasExtension(extension, "spn")) {
        int fileKind_ = 0, level = 0, version = 0;
        if (std::fscanf(file, "%d\t%d\t%d\n", &fileKind_, &level, &version) != 3) {
            reportStoppedRead("the pattern file", file);
            return 0;
        }
        // A file of another feature kind holds no pattern.
        if (fileKind_ != FT_SPattern)
            return 0;
        auto* pattern = static_cast<SearchPtn*>(newFeature());
        if (!pattern->load(file, featureRecordLevel(level, version), version)) {
            reportStoppedRead("the pattern file", file);
            delete pattern;
            return 0;
        }
        // The pattern is finished before it is moved, and it joins the list only after a complete
        // read, so a broken file does not displace a pattern of the same name.
        pattern->afterLoad();
        if (at && pattern->area) {
            SearchArea* area = pattern->area;
            area->rebuild = 1;
            area->center =
                WCoord(static_cast<float>(at->x), static_cast<float>(at->y), static_cast<float>(at->z), at->ctype);
            // The given point may be in another coordinate type; the area is updated from a centre
            // of type 0.
            area->center.convertTo(0);
            area->update(false);
            pattern->project();
        }
        replaceWith(pattern);
    } else if (pathHasExtension(extension, "spx")) {
        int level = 0, version = 0, n = 0;
        if (std::fscanf(file, "%d\n%d\n%d\n", &level, &version, &n) != 3 || n < 0) {
            reportStoppedRead("the pattern file", file);
            return 0;
        }
        // Patterns are added one by one: a later record replaces an earlier one of the same name,
        // and a failure keeps those already added.
        for (int i = 0; i < n; ++i) {
            auto* pattern = static_cast<SearchPtn*>(newFeature());
            if (std::feof(file) || !pattern->load(file, featureRecordLevel(level, version), version)) {
                reportStoppedRead("the pattern file", file);
                delete pattern;
                return 0;
            }
            pattern->afterLoad();
            replaceWith(pattern);
        }
    } else {
        return 0;
    }
    projectAll();
    return 1;
}

int SearchPtnMgr::importBytes(const void* bytes, std::size_t size, const char* extension, const WCoord* at)
{
    return overBytes(bytes, size, [&](FILE* file) { return importStream(file, extension, at); });
}

int SearchPtnMgr::importAt(const char* path, const char* dir, const WCoord* at)
{
    lastImported_ = nullptr;
    if (!path || !*path || !(pathHasExtension(path, "spn") || pathHasExtension(path, "spx")))
        return 0;
    const std::string where = placed(path, dir);
    FILE* file = fileExists(where.c_str()) ? std::fopen(where.c_str(), "r") : nullptr;
    if (!file)
        return 0;
    const int ok = importStream(file, path, at);
    std::fclose(file);
    return ok;
}

void SearchPtnMgr::writeExport(FILE* file)
{
    inFileForm([&] {
        std::fprintf(file, "%d\n%d\n%d\n", kFeatureFileKind, kFeatureFileVersion, features.count);
        for (int i = 0; i < features.count; ++i)
            features.items[i]->write(file);
    });
}

int SearchPtnMgr::exportFile(const char* path, const char* dir)
{
    if (!path || !*path)
        return 0;
    std::string where = placed(path, dir);
    // "route" becomes "route.spx", while "route.spn" is refused.
    if (!pathHasAnyExtension(path))
        where += ".spx";
    else if (!pathHasExtension(path, "spx"))
        return 0;
    FILE* file = std::fopen(where.c_str(), "w");
    if (!file)
        return 0;
    writeExport(file);
    std::fclose(file);
    // The result is the number of patterns, so an empty list returns 0 although its file was
    // written.
    return features.count;
}

void SearchPtnMgr::onGuiMessage(const FeatureMessage& message)
{
    onGuiRecord(message.code == FeatureMessage::Deleted ? "_DeleteFea" : "_UpdateFea", message);
}

void SearchPtnMgr::onGuiRecord(const char* eventName, const FeatureMessage& m)
{
    // Messages of another manager kind go to the patterns with a matching feature kind; the name
    // is not looked at.
    if (m.managerKind != FT_SPattern) {
        for (int i = 0; i < features.count; ++i)
            if (features.items[i]->featureKind == m.featureKind)
                features.items[i]->onGuiMessage(m);
        return;
    }
    auto* pattern = static_cast<SearchPtn*>(findByName(m.name));
    if (eventName && std::strcmp(eventName, "_UpdateFea") == 0) {
        // An update for an unknown name creates the pattern, with an area in place before
        // updateFromGui runs, and marks it temporary.
        if (!pattern) {
            pattern = new SearchPtn(m.name, this);
            pattern->createArea(m.x, m.y, m.z);
            pattern->temporary = 1;
            add(pattern);
        }
        pattern->updateFromGui(m);
        pattern->deselect();
    } else if (eventName && std::strcmp(eventName, "_DeleteFea") == 0 && pattern) {
        remove(pattern);
    }
}

FeatureMgr* makeSearchPatternMgr(const char* text)
{
    return text && std::strcmp(text, "Search_Patterns") == 0 ? new SearchPtnMgr(text, nullptr, nullptr) : nullptr;
}
