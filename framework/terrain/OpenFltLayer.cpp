/*
 * Loads OpenFlight models for a terrain and answers its projection, picking and altitude requests
 * from them. A ".flt" file is read by a recursive call that follows external references, while a
 * list file supplies models whose coordinates were placed before saving. Models from both ways
 * stand in one flat list that owns them, and a parent's child list merely points into it. Loading
 * a reference needs the parent placed first, because the child is positioned from the parent's
 * header. After loading, the models are projected and their boxes merged; queries then skip hidden
 * models, and parking takes models out of the list for a while.
 */
#include "terrain/OpenFltLayer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <filesystem>

#include "foundation/PathHelpers.h"
#include "terrain/ElevStream.h"
#include "terrain/LayerFile.h"
#include "terrain/FileBytes.h"
#include "terrain/NamedItems.h"
#include "terrain/RecordReader.h"
#include "terrain/TerrainRep.h"
#include "terrain/TerrainSlots.h"
#include "terrain/TerrainReport.h"

namespace {

constexpr double kNoBound = 999999999;
constexpr int kUpdateCode = 1116;

// Taking the array by reference keeps its size known, so a longer text is cut to 79 characters and
// a terminator.
void copyName(char (&field)[80], const std::string& text) { std::snprintf(field, sizeof field, "%s", text.c_str()); }

// The folder part of a path read with either separator, without its last separator.
std::string folderOf(const char* path)
{
    const std::string p = pathWithSlashes(path);
    const std::size_t cut = p.rfind('/');
    return cut == std::string::npos ? std::string() : p.substr(0, cut);
}

}  // namespace

OpenFltLayer::OpenFltLayer() { setLod(1); }

OpenFltLayer::~OpenFltLayer()
{
    // The 1 deletes the models themselves; the child lists that point to them delete nothing.
    models.reset(1);
    parkedModels.reset(0);
}

void OpenFltLayer::clear()
{
    models.clear(1);
    parkedModels.clear(0);
    filePath[0] = '\0';
}

void OpenFltLayer::copyTo(OpenFltLayer& other) const
{
    // The other layer's own models are deleted: layers never share them.
    if (&other != this) {
        other.parkedModels.clear(0);
        other.models.clear(1);
    }
}

void OpenFltLayer::setLod(int level) { lodLevel = std::clamp(level, 1, 100); }

void OpenFltLayer::update(float scale, int)
{
    if (autoLod) {
        // The two formulas meet at scale 1, where both give 20. Scale 0.5 gives (100 - 40.2) /
        // 0.99, cut to 60, and scale 20 gives 1; setLod clamps what falls outside 1 to 100.
        const double level = scale < 1 ? (100 - (scale * 80.0 + 0.2)) / 0.99 : (400 - (scale * 19.0 + 1)) / 19;
        setLod(static_cast<int>(level));
    }
    for (int i = 0; i < models.count; ++i) {
        OpenFltModel* m = models.items[i];
        if (m->hidden)
            continue;
        m->scale = scale;
        m->project();
    }
}

void OpenFltLayer::setTerrain(TerrainRep* owner)
{
    terrain = owner;
    for (int i = 0; i < models.count; ++i)
        models.items[i]->terrain = owner;
    // 20 is the level update works out for scale 1, the scale set below.
    if (autoLod)
        setLod(20);
    for (int i = 0; i < models.count; ++i)
        if (!models.items[i]->hidden)
            models.items[i]->setScale(1.0f);
}

void OpenFltLayer::computeBounds()
{
    minCorner = WCoord(kNoBound, kNoBound, kNoBound, 0);
    maxCorner = WCoord(-kNoBound, -kNoBound, -kNoBound, 0);
    for (int i = 0; i < models.count; ++i) {
        const OpenFltModel* m = models.items[i];
        if (m->hidden)
            continue;
        for (const WCoord* c : {&m->minCorner, &m->maxCorner}) {
            minCorner.x = std::min(minCorner.x, c->x), maxCorner.x = std::max(maxCorner.x, c->x);
            minCorner.y = std::min(minCorner.y, c->y), maxCorner.y = std::max(maxCorner.y, c->y);
            minCorner.z = std::min(minCorner.z, c->z), maxCorner.z = std::max(maxCorner.z, c->z);
        }
    }
}

// A ".flt" file is added to the models already held, whereas a list replaces them. The steps after
// reading run on failure too, for whatever models the layer holds then.
int OpenFltLayer::load(const char* path)
{
    if (!path)
        return 0;
    int ok = 0;
    if (lowerExtensionOf(path) == "flt") {
        chain.clear();
        ok = loadModel(1, path, 0, nullptr, nullptr) != nullptr;
    } else {
        ok = readList(path) > 0;
    }
    for (int i = 0; i < models.count; ++i)
        models.items[i]->terrain = terrain;
    update(1.0f, kUpdateCode);
    // A list may have put an unclamped level straight into lodLevel, and update corrects it only
    // with autoLod on.
    setLod(lodLevel);
    clearPicks();
    computeBounds();
    update(1.0f, kUpdateCode);
    return ok ? 1 : 0;
}

OpenFltModel* OpenFltLayer::loadModel(int depth, const char* path, int noReferences, OpenFltModel* parent,
                                      const FltExtRef* reference)
{
    if (!path)
        return nullptr;
    // Normalised so that "a/../b.flt" and "b.flt" compare equal in the chain.
    const std::string file = std::filesystem::path(pathWithSlashes(path)).lexically_normal().string();
    // A file already on the chain of references would load itself for ever.
    if (std::find(chain.begin(), chain.end(), file) != chain.end()) {
        terrainReport((file + ": referenced again by its own references, not loaded twice\n").c_str());
        return nullptr;
    }
    if (depth > kFltMaxReferenceDepth) {
        terrainReport((file + ": external references nested too deep\n").c_str());
        return nullptr;
    }
    // The unique_ptr frees the model on the early returns below. Nothing is added to the list
    // before this model is, so models.count is the position it will get.
    auto model = std::make_unique<OpenFltModel>(this, models.count);
    copyName(model->name, pathFileName(file.c_str()));
    copyName(model->folder, folderOf(file.c_str()));
    model->terrain = terrain;
    model->parent = parent;
    if (!std::strstr(path, ".flt") || !model->readPasses(file.c_str()))
        return nullptr;
    // Units must be converted before placeExternal adds translations in metres. The parent's
    // header is final by now, its own external placement included, so shifts carry down through
    // nested references.
    model->place();
    model->computeBounds();
    if (reference && parent)
        model->placeExternal(*reference, *parent);
    OpenFltModel* m = model.release();
    models.add(m);
    if (!noReferences) {
        // The chain holds the files being loaded above a child, not those already finished, so two
        // references to one file load it twice, each with its own placement.
        chain.push_back(file);
        // The entries are copied: loading a child adds models, not entries, but keeps
        // this model's table apart from what the children do.
        const std::vector<FltExtRef> refs = m->extRefs;
        for (const FltExtRef& e : refs) {
            const std::string refName = pathWithSlashes(e.name);
            std::string prefix = std::string(m->folder);
            if (!prefix.empty())
                prefix += '/';
            // First the reference's own folders are tried, then its bare file name beside the
            // parent: from folder "m", "sub\a.flt" gives "m/sub/a.flt" and then "m/a.flt". A
            // reference that fails both times is left out and the parent still loads.
            OpenFltModel* child = loadModel(depth + 1, (prefix + refName).c_str(), 0, m, &e);
            if (!child)
                child = loadModel(depth + 1, (prefix + pathFileName(refName.c_str())).c_str(), 0, m, &e);
            if (child)
                m->children.add(child);
        }
        chain.pop_back();
    }
    for (FltPolygon& p : m->polygons)
        p.picked = 0;
    m->picked = 0;
    // Repeated because placeExternal may have moved the vertices and the children now have boxes
    // to include.
    m->computeBounds();
    return m;
}

int OpenFltLayer::readList(const char* path)
{
    if (!path || !*path)
        return 0;
    std::string opened;
    FILE* file = openLayerFile(path, kOpenFltPlace, opened, "rb", false, true);
    if (!file)
        return 0;
    // The path may be filePath itself, which a print into it would empty.
    if (opened == path)
        setFixedText(filePath, path);
    std::vector<unsigned char> bytes;
    const int got = readFileBytes(file, bytes);
    std::fclose(file);
    if (got != 1)
        return 0;
    return readListBytes(bytes, opened.c_str());
}

int OpenFltLayer::readListBytes(std::span<const unsigned char> bytes, const char* source)
{
    ElevStream in(bytes.data(), bytes.size());
    std::int32_t v = 0, version = 0;
    if (!in.integer(v))
        return 0;
    // A first number up to 100 is the level itself, from a list without a version. "120 1" means
    // version 120 and level 1; "20" means level 20 and version 0.
    if (v <= 100) {
        lodLevel = v;
    } else {
        version = v;
        if (!in.integer(lodLevel))
            return 0;
    }
    if (version >= 120) {
        if (!in.integer(pickable) || !in.integer(altitudeMode))
            return 0;
    } else if (version >= 115) {
        if (!in.integer(pickable))
            return 0;
    }
    if (version > 114) {
        if (!in.coord(minCorner, false) || !in.coord(maxCorner, false))
            return 0;
    } else {
        double b[4];
        for (double& x : b)
            if (!in.number(x))
                return 0;
        minCorner = WCoord(b[0], b[1], 0, 0);
        maxCorner = WCoord(b[2], b[3], 0, 0);
    }
    // The old models go only after the header has been read, so a list that breaks off earlier
    // leaves them in place, though fields such as lodLevel may have changed.
    models.clear(1);
    parkedModels.clear(0);
    std::int32_t n = 0;
    if (!in.integer(n) || n < 0)
        return 0;
    int read = 0;
    for (; read < n; ++read) {
        auto* m = new OpenFltModel(this, models.count);
        m->terrain = terrain;
        models.add(m);
        // Models read before a bad one are kept and counted; the bad one is deleted and ends the
        // reading.
        if (!m->readSection(in, version)) {
            terrainReport((std::string(source ? source : "") + ": model " + std::to_string(read + 1) +
                           " of the list does not read\n")
                              .c_str());
            models.removeAt(models.count - 1, 1);
            break;
        }
        // The saved coordinates are already converted, and these flags stop place from scaling or
        // shifting them again.
        m->unitsConverted = m->geoPlaced = 1;
    }
    return read;
}

// The order must match what readListBytes expects for kOpfVersion. Parked models are not in this
// list, so they are saved only after restoreParked.
int OpenFltLayer::writeList(std::FILE* file) const
{
    std::fprintf(file, "%d\t%d\n", kOpfVersion, lodLevel);
    std::fprintf(file, "%d\t%d\n", pickable, altitudeMode);
    minCorner.write(file);
    maxCorner.write(file);
    std::fprintf(file, "%d\n", models.count);
    for (int i = 0; i < models.count; ++i)
        models.items[i]->writeSection(file);
    return 1;
}

int OpenFltLayer::save(const char* path)
{
    if (!path)
        return 0;
    std::string target = path;
    if (target.find(".opf") == std::string::npos)
        target += ".opf";
    // A path too long for filePath is refused before a file is created, instead of being cut.
    if (target.size() >= sizeof filePath)
        return 0;
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (!file)
        return 0;
    std::snprintf(filePath, sizeof filePath, "%s", target.c_str());
    writeList(file);
    std::fclose(file);
    return 1;
}

// The altitude mode applies within a model and again between models: heights 12 and 30 from two
// models give 30 in a positive mode. With no ground found, noData stays 1 and the result is the
// offset alone.
float OpenFltLayer::altitudeAt(const WCoord& point)
{
    WCoord p = point;
    if (p.ctype == 2)
        p.geoToFlat();
    noData = 1;
    float result = 0;
    for (int i = 0; i < models.count; ++i) {
        const OpenFltModel* m = models.items[i];
        if (m->hidden || !p.inBox(m->minCorner, m->maxCorner))
            continue;
        // Only a polygon under the point is ground: a box alone says nothing.
        bool found = false;
        float value = 0;
        for (auto q = m->polygons.rbegin(); q != m->polygons.rend(); ++q) {
            if (!OpenFltModel::contains(*q, p.x, p.y))
                continue;
            const float a = OpenFltModel::polygonAltitude(*q, p.x, p.y);
            if (!found || (altitudeMode > 0 && a > value) || (altitudeMode < 0 && a < value))
                value = a;
            found = true;
            if (altitudeMode == 0)
                break;
        }
        if (!found)
            continue;
        // noData still being 1 marks the first model with ground, whose value is taken whatever
        // the mode.
        if (noData || (altitudeMode > 0 && value > result) || (altitudeMode < 0 && value < result))
            result = value;
        noData = 0;
        if (altitudeMode == 0)
            break;
    }
    return result + altitudeOffset;
}

int OpenFltLayer::pick(int sx, int sy)
{
    clearPicks();
    if (!pickable)
        return 0;
    for (int i = 0; i < models.count; ++i)
        if (!models.items[i]->hidden && models.items[i]->pick(sx, sy))
            return 1;
    return 0;
}

void OpenFltLayer::clearPicks()
{
    for (int i = 0; i < models.count; ++i)
        models.items[i]->clearPick();
}

OpenFltModel* OpenFltLayer::findPicked() const
{
    for (int i = 0; i < models.count; ++i)
        if (!models.items[i]->hidden && models.items[i]->picked)
            return models.items[i];
    return nullptr;
}

int OpenFltLayer::removeAt(int at)
{
    if (at < 0 || at >= models.count)
        return 0;
    return models.removeAt(at, 1);
}

int OpenFltLayer::removeByName(const char* text, int all)
{
    int removed = 0;
    for (int i = 0; text && i < models.count;) {
        if (std::strcmp(models.items[i]->name, text) != 0) {
            ++i;
            continue;
        }
        // The next model moves into this index, so i does not advance.
        models.removeAt(i, 1);
        ++removed;
        if (!all)
            break;
    }
    return removed;
}

void OpenFltLayer::removeMarked()
{
    // Going backwards keeps the indices still to be visited unchanged by a removal.
    for (int i = models.count - 1; i >= 0; --i)
        if (models.items[i] && models.items[i]->marked)
            models.removeAt(i, 1);
}

void OpenFltLayer::parkOutside(const WCoord& a, const WCoord& b)
{
    WCoord low = a;
    WCoord high = b;
    if (low.ctype == 2)
        low.geoToFlat();
    if (high.ctype == 2)
        high.geoToFlat();
    int i = 0;
    while (i < models.count) {
        OpenFltModel* m = models.items[i];
        const int meets =
            m->minCorner.inBox(low, high) || m->maxCorner.inBox(low, high) || low.inBox(m->minCorner, m->maxCorner);
        // A model that the parked list cannot take stays here, so it is not lost.
        if (meets || !parkedModels.add(m)) {
            ++i;
            continue;
        }
        // The model now at this index is tested next.
        models.items[i] = nullptr;
        models.pack();
    }
}

void OpenFltLayer::restoreParked()
{
    // Restored models go to the end of the list, which can change the answer where order decides:
    // in pick and in altitude mode 0.
    for (int i = 0; i < parkedModels.count; ++i)
        models.add(parkedModels.items[i]);
    parkedModels.reset(0);
}

void OpenFltLayer::moveBy(double dx, double dy)
{
    if (!movable)
        return;
    for (int i = 0; i < models.count; ++i)
        models.items[i]->moveBy(dx, dy);
}
