/*
 * Owns a list of named 3D line drawings and carries them between files, memory and the screen.
 * Loading goes by extension: an osg model is scanned into one object built from its vertex arrays,
 * and other paths are read as a frame file in the layout that write produces. After loading,
 * scanning, adding or removing, the layer's corners are recomputed from those of its objects.
 * Screen points are kept apart from this: update has each object project itself through terrain,
 * so after an edit such as translateAll they follow only at the next update.
 */
#include "terrain/OsgFrameLayer.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/PathHelpers.h"
#include "terrain/NamedItems.h"
#include "terrain/RecordReader.h"
#include "terrain/TerrainRep.h"
#include "terrain/TerrainReport.h"
#include "terrain/TerrainSlots.h"

namespace {

// A lower limit for one stored object, against which load tests the count in the header: 1000
// objects are refused when the stream reports fewer than 20000 bytes left.
constexpr long kMinObjectBytes = 20;

// The first three numbers of a vertex line, split at blanks and tabs; a missing one is 0.
FramePoint pointOf(const std::string& line)
{
    FramePoint p;
    float* fields[3] = {&p.x, &p.y, &p.z};
    std::size_t at = 0;
    for (float* f : fields) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        const std::size_t end = line.find_first_of(" \t", at);
        const std::string word = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
        *f = word.empty() ? 0.0f : std::strtof(word.c_str(), nullptr);
        // At the end of the line this becomes line.size(), not npos, because substr accepts that
        // start and gives an empty word. For "1.5 2" the fields become 1.5, 2 and 0.
        at = end == std::string::npos ? line.size() : end;
    }
    return p;
}

}  // namespace

OsgFrameLayer::~OsgFrameLayer() { objects.reset(1); }

void OsgFrameLayer::clear()
{
    objects.clear(1);
    filePath[0] = '\0';
}

void OsgFrameLayer::copyTo(OsgFrameLayer& other) const
{
    if (&other == this)
        return;
    std::memcpy(other.filePath, filePath, sizeof filePath);
    other.terrain = terrain;
    other.view = view;
    other.minCorner = minCorner;
    other.maxCorner = maxCorner;
    other.settingA = settingA;
    other.settingB = settingB;
    // Layers never share objects: the other's own are deleted, not forgotten.
    other.objects.clear(1);
    for (int i = 0; i < objects.count; ++i) {
        OsgFrameObject* copy = objects.items[i]->clone();
        // The clone carries the source's layer pointer, so without this line the copy would still
        // point to the layer it came from.
        copy->layer = &other;
        other.objects.add(copy);
    }
}

void OsgFrameLayer::update(float, int)
{
    for (int i = 0; i < objects.count; ++i)
        objects.items[i]->project(terrain);
}

void OsgFrameLayer::computeBounds()
{
    minCorner = WCoord(999999999, 999999999, 999999999, 0);
    maxCorner = WCoord(-999999999, -999999999, -999999999, 0);
    for (int i = 0; i < objects.count; ++i) {
        OsgFrameObject* o = objects.items[i];
        o->computeBounds();
        minCorner.x = std::min(minCorner.x, o->minCorner.x), maxCorner.x = std::max(maxCorner.x, o->maxCorner.x);
        minCorner.y = std::min(minCorner.y, o->minCorner.y), maxCorner.y = std::max(maxCorner.y, o->maxCorner.y);
        minCorner.z = std::min(minCorner.z, o->minCorner.z), maxCorner.z = std::max(maxCorner.z, o->maxCorner.z);
    }
}

// Gives null for a null path or when the file name is already found in the layer. No file is read
// here: the new object has no polylines until the caller fills it, and it stays owned by the
// layer.
OsgFrameObject* OsgFrameLayer::addObject(const char* path)
{
    if (!path || findByName(pathFileName(path)))
        return nullptr;
    auto* o = new OsgFrameObject(path, this);
    objects.add(o);
    computeBounds();
    return o;
}

OsgFrameObject* OsgFrameLayer::findByName(const char* text) const { return namedFind(objects, text); }

int OsgFrameLayer::removeAt(int at)
{
    if (at < 0 || at >= objects.count)
        return 0;
    objects.removeAt(at, 1);
    computeBounds();
    return 1;
}

int OsgFrameLayer::removeByName(const char* text)
{
    const int at = namedIndex(objects, text);
    return at < 0 ? 0 : removeAt(at);
}

int OsgFrameLayer::write(std::FILE* file)
{
    // The corners go into the header, so they must be current before it is written. The stream
    // overload of load reads the same order: count and version, two corners, then the objects.
    computeBounds();
    std::fprintf(file, "%d\t%d\n", objects.count, kOsgfVersion);
    minCorner.write(file);
    maxCorner.write(file);
    for (int i = 0; i < objects.count; ++i)
        objects.items[i]->write(file);
    return objects.count;
}

int OsgFrameLayer::save(const char* path)
{
    if (!path)
        return 0;
    const std::string target = pathWithOwnExtension(path, "osgf");
    // The field holds 255 characters and the final null. A longer target is refused before fopen,
    // because mode "w" empties an existing file as soon as it opens it.
    if (target.size() >= sizeof filePath)
        return 0;
    std::FILE* file = std::fopen(target.c_str(), "w");
    if (!file)
        return 0;
    std::snprintf(filePath, sizeof filePath, "%s", target.c_str());
    const int n = write(file);
    std::fclose(file);
    return n;
}

int OsgFrameLayer::load(const char* path)
{
    objects.clear(1);
    if (!path || !*path)
        return 0;
    if (lowerExtensionOf(path) == "osg")
        return scanOsg(path);
    std::string opened;
    FILE* file = openLayerFile(path, kOsgFramePlace, opened, "r", false, true);
    if (!file)
        return 0;
    const int n = load(file, opened.c_str());
    std::fclose(file);
    return n;
}

int OsgFrameLayer::load(std::FILE* file, const char* source)
{
    objects.clear(1);
    RecordReader in(file, source);
    int n = 0, version = 0;
    if (!in.scan(2, "%d\t%d", &n, &version) || !in.coord(minCorner) || !in.coord(maxCorner)) {
        terrainReport((in.message() + "\n").c_str());
        return 0;
    }
    if (n < 0 || !in.fits(n, kMinObjectBytes, "frame object")) {
        terrainReport((in.message() + "\n").c_str());
        return 0;
    }
    int read = 0;
    for (; read < n; ++read) {
        auto* o = new OsgFrameObject("", this);
        // An object joins the list only after it has read whole. If the header says 5 and the
        // third one fails, that one is deleted, the first two stay and 2 is returned.
        if (!o->read(in, version)) {
            delete o;
            terrainReport((in.message() + "\n").c_str());
            break;
        }
        objects.add(o);
    }
    computeBounds();
    update(1.0f, 0);
    return read;
}

int OsgFrameLayer::scanOsg(const char* path)
{
    FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file)
        return 0;
    const std::string base = pathBaseName(path);
    const int ok = scanOsg(file, base.c_str());
    std::fclose(file);
    return ok;
}

// One object collects the vertex arrays of the whole file, one polyline for each closed block.
// Objects already in the layer stay, since this overload does not empty the list.
int OsgFrameLayer::scanOsg(std::FILE* file, const char* objectName)
{
    auto* object = new OsgFrameObject(objectName, this);
    bool inBlock = false;
    FramePolyline line;
    std::string text;
    char buffer[1025];
    while (std::fgets(buffer, sizeof buffer, file)) {
        text = buffer;
        // A longer line is read on as lines of its own, as a fixed line buffer does.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        // Outside a block only a line naming both words matters. The loop then moves on at once,
        // so a brace on that same line is never tested, while one on a line of its own is skipped
        // below.
        if (!inBlock) {
            if (text.find("VertexArray") != std::string::npos && text.find("Vec3Array") != std::string::npos) {
                inBlock = true;
                line.clear();
            }
            continue;
        }
        if (text.find('{') != std::string::npos)
            continue;
        if (text.find('}') != std::string::npos) {
            // A moved-from vector has unspecified contents, so the clear that follows is what
            // makes the next block start empty.
            object->polylines.push_back(std::move(line));
            line.clear();
            inBlock = false;
            continue;
        }
        line.push_back(pointOf(text));
    }
    objects.add(object);
    object->project(terrain);
    computeBounds();
    return 1;
}

void OsgFrameLayer::translateAll(float dx, float dy, float dz)
{
    for (int i = 0; i < objects.count; ++i)
        objects.items[i]->translate(dx, dy, dz);
    computeBounds();
}

void OsgFrameLayer::splitLongSegments(float maxLength)
{
    for (int i = 0; i < objects.count; ++i)
        objects.items[i]->splitLongSegments(maxLength);
}

void OsgFrameLayer::addToMarks(int n)
{
    for (int i = 0; i < objects.count; ++i)
        objects.items[i]->mark += n;
}

void OsgFrameLayer::setColorAll(std::int32_t c)
{
    for (int i = 0; i < objects.count; ++i)
        objects.items[i]->color = c;
}

void OsgFrameLayer::setWidthAll(int w)
{
    for (int i = 0; i < objects.count; ++i)
        objects.items[i]->width = static_cast<float>(w);
}
