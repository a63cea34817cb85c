/*
 * Manages the map's named points: it checks names for interactive creation, reads and writes point
 * files by extension, and offers functions that change one point by name. The path and memory
 * imports both end in importStream, which picks the reader, and exportFile ends in exportStream.
 * The by-name functions look the point up, change it and then notify the GUI, so a call that finds
 * no point sends nothing. Points added here belong to the manager, which deletes them when it is
 * cleared or destroyed.
 */
#include "features/LocPointMgr.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "dbmodel/CInterface.h"
#include "features/FeatureFilePath.h"
#include "features/FeatureMessage.h"
#include "features/FeatureTextLine.h"
#include "foundation/DbTextCodec.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringSearch.h"
#include "foundation/StringSplit.h"
#include "os/MemoryStream.h"

namespace {

std::string oneDecimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

void setPassValue(CInterface* group, const char* variable, const std::string& value)
{
    // A negative result from setValue is taken to mean that the group lacks the variable, which is
    // then created.
    if (group->setValue(variable, value.c_str()) < 0)
        group->setVariable(variable, value.c_str());
}

// The pass data of one side of a pass: the point's "PassData" values, when it has them.
void setPassData(LocPointMgr& mgr, const std::string& pointName, double angle, const std::string& side, double alt)
{
    LocPoint* point = mgr.findPoint(pointName.c_str());
    CInterface* group = point ? point->getGroup("PassData") : nullptr;
    // A missing point or group is passed over without a message; importPassData still counts the
    // line.
    if (!group)
        return;
    setPassValue(group, "angle", oneDecimal(angle));
    // Anything but exactly "L" becomes "Right", an empty field included.
    setPassValue(group, "side", side == "L" ? "Left" : "Right");
    setPassValue(group, "alt", oneDecimal(alt));
}

// Text that does not start with a number gives 0.
double numberOf(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace

LocPointMgr::LocPointMgr(const char* text, Database* db, EventRing* ring) : FeatureMgr(FT_LocPoint, text, db, ring) {}

// Done here while the manager is still whole, because a point reads its manager's kind when it
// posts its deletion.
LocPointMgr::~LocPointMgr() { deleteAll(); }

LocPoint* LocPointMgr::findPoint(const char* text) const { return dynamic_cast<LocPoint*>(findByName(text)); }

// A refused name leaves the selection and any pending creation as they were.
const char* LocPointMgr::beginCreate(const char* text, int mode)
{
    if (!text || !*text)
        return "Name the Point!";
    for (int i = 0; i < features.count; ++i)
        if (std::strcmp(features.items[i]->name, text) == 0)
            return "Already exist with this name!";
    deselectAll();
    pendingMode = mode;
    creating = 1;
    // A name longer than 79 characters is cut to fit pendingName.
    std::snprintf(pendingName, sizeof pendingName, "%s", text);
    return nullptr;
}

int LocPointMgr::importText(FILE* file)
{
    std::string line;
    if (!readFeatureLine(file, line))
        return 0;
    std::unique_ptr<FArray<char>> header(strSplitList(line.c_str(), ',', 1));
    if (!header || header->count < 1 || !strEqual(header->items[0], "LocPoint"))
        return 0;
    // The header gives the number of point lines: "LocPoint, 2" reads at most two, and a header
    // without a number reads none.
    const int count = header->count > 1 ? std::atoi(header->items[1]) : 0;
    int read = 0;
    // The count is tested first, so no line after the last point is consumed.
    while (read < count && readFeatureLine(file, line)) {
        std::unique_ptr<FArray<char>> fields(strSplitList(line.c_str(), ',', 1));
        // A line with too few fields ends the import; the points read before it stay and are
        // counted.
        if (!fields || fields->count < 5)
            break;
        // Looked up by the name as a point keeps it (an identifier), and as its saved file
        // gives it back: blanks of every kind and '@' are saved as one, so a name holds
        // them as blanks, and two names a saved file cannot tell apart are one point's.
        auto made = std::make_unique<LocPoint>(fields->items[0], this);
        std::string saved = dbTokenWord(made->name);
        if (const char* back = dbDecodeToken(saved.data()); std::strcmp(back, made->name) != 0)
            made->setNameRaw(back, 0);
        LocPoint* point = findPoint(made->name);
        const bool fresh = point == nullptr;
        // Only a new point leaves the unique_ptr; a spare made just for its normalised name is
        // freed at the end of this pass.
        if (fresh)
            point = made.release();
        point->position = WCoord(std::strtod(fields->items[1], nullptr), std::strtod(fields->items[2], nullptr),
                                 std::strtod(fields->items[3], nullptr), 0);
        point->setLineWidth(1);
        point->setColor(std::atoi(fields->items[4]));
        // A point already held is moved and keeps its place and id.
        if (fresh)
            add(point);
        ++read;
    }
    // Runs even after an early end, so that the points already read are projected.
    projectAll();
    return read;
}

int LocPointMgr::importPassData(FILE* file)
{
    int handled = 0;
    std::string line;
    while (readFeatureLine(file, line)) {
        const std::vector<std::string> f = splitFeatureFields(line);
        // The first line with fewer than four fields, a blank one for example, ends the reading.
        if (f.size() < 4)
            break;
        const double angle = numberOf(f[1]);
        // The opposite direction, brought back into -180 to 180: 90 gives 270 and then -90, while
        // -90 gives 90 at once.
        double reverse = angle + 180;
        if (reverse > 180)
            reverse -= 360;
        else if (reverse < -180)
            reverse += 360;
        const double alt1 = f.size() > 4 ? numberOf(f[4]) : 0;
        const double alt2 = f.size() > 5 ? numberOf(f[5]) : 0;
        // A line named "A" sets the points "A_1" and "A_2": the first with the given angle and
        // third field, the second with the reverse angle and fourth field. Missing altitudes count
        // as 0.
        setPassData(*this, f[0] + "_1", angle, f[2], alt1);
        setPassData(*this, f[0] + "_2", reverse, f[3], alt2);
        // Lines are counted, not points changed.
        ++handled;
    }
    projectAll();
    return handled;
}

// The caller keeps the stream and closes it.
int LocPointMgr::importStream(FILE* file, const char* extension, const char* label)
{
    if (!file)
        return 0;
    if (strEqual(extension, "pnt"))
        return importRecordFile(file, label);
    if (strEqual(extension, "txt"))
        return importText(file);
    if (strEqual(extension, "stt"))
        return importPassData(file);
    return 0;
}

int LocPointMgr::importBytes(const void* bytes, std::size_t size, const char* extension)
{
    FILE* file = osOpenMemory(bytes, size);
    if (!file)
        return 0;
    const int n = importStream(file, extension, "the point file");
    std::fclose(file);
    return n;
}

int LocPointMgr::import(const char* path, const char* dir)
{
    const std::string where = featureFilePath(path, dir, "pnt");
    const std::string extension = pathExtension(where.c_str(), 0);
    // Checked before opening, so a file of another kind is not read at all.
    if (!strEqual(extension.c_str(), "pnt") && !strEqual(extension.c_str(), "txt") &&
        !strEqual(extension.c_str(), "stt"))
        return 0;
    FILE* file = std::fopen(where.c_str(), "r");
    if (!file)
        return 0;
    const int n = importStream(file, extension.c_str(), where.c_str());
    std::fclose(file);
    return n;
}

int LocPointMgr::exportStream(FILE* file, const char* extension)
{
    if (strEqual(extension, "pnt"))
        return exportRecordFile(file);
    if (strEqual(extension, "txt")) {
        // The layout importText reads: a header with the count, then name, x, y, z and colour.
        std::fprintf(file, "LocPoint, %d\n", features.count);
        for (int i = 0; i < features.count; ++i) {
            auto* p = dynamic_cast<LocPoint*>(features.items[i]);
            if (p)
                std::fprintf(file, "%s,%f,%f,%f,%d\n", p->name, p->position.x, p->position.y, p->position.z, p->color);
        }
        return features.count;
    }
    return 0;
}

int LocPointMgr::exportFile(const char* path, const char* dir)
{
    const std::string where = featureFilePath(path, dir, "pnt");
    const std::string extension = pathExtension(where.c_str(), 0);
    // This has to precede the open, because mode "w" empties an existing file.
    if (!strEqual(extension.c_str(), "pnt") && !strEqual(extension.c_str(), "txt"))
        return 0;
    FILE* file = std::fopen(where.c_str(), "w");
    if (!file)
        return 0;
    const int n = exportStream(file, extension.c_str());
    std::fclose(file);
    return n;
}

int addPoint(LocPointMgr* mgr, const char* name, const WCoord* position, const char* iconPath)
{
    if (!mgr || !name || !position)
        return 0;
    auto made = std::make_unique<LocPoint>(name, mgr);
    // The name is compared as the new point holds it, which may differ from the one passed. On a
    // clash the unique_ptr frees the point.
    if (mgr->findByName(made->name))
        return 0;
    // From here the raw pointer is the owner until add hands the point to the manager.
    LocPoint* point = made.release();
    point->position = *position;
    point->setIcon(iconPath);
    // Added before the notice, so that the GUI learns the id later messages carry.
    mgr->add(point);
    point->notifyGui(FeatureMessage::Created);
    return 1;
}

int movePoint(LocPointMgr* mgr, const char* name, const WCoord* position, const char* iconPath)
{
    LocPoint* point = mgr ? mgr->findPoint(name) : nullptr;
    if (!point || !position)
        return 0;
    point->position = *position;
    // The icon is replaced as well: a null or empty iconPath removes the one the point had.
    point->setIcon(iconPath);
    point->notifyGui(FeatureMessage::Changed);
    return 1;
}

int setPointParams(LocPointMgr* mgr, const char* name, float speed, int arrivalTime, int speedMode, float reachDistance)
{
    LocPoint* point = mgr ? mgr->findPoint(name) : nullptr;
    if (!point)
        return 0;
    point->speed = speed;
    point->arrivalTime = arrivalTime;
    point->speedMode = speedMode;
    // reachUnit is not touched, so the distance counts in the unit the point already has.
    point->reachDistance = reachDistance;
    point->notifyGui(FeatureMessage::Changed);
    return 1;
}

int setPointStyle(LocPointMgr* mgr, const char* name, int lineWidth, int color)
{
    LocPoint* point = mgr ? mgr->findPoint(name) : nullptr;
    if (!point)
        return 0;
    point->setLineWidth(lineWidth);
    point->setColor(color);
    // Display sends the style texts; Changed would send position and motion values instead.
    point->notifyGui(FeatureMessage::Display);
    return 1;
}

int setPointVisible(LocPointMgr* mgr, const char* name, int16_t flag)
{
    LocPoint* point = mgr ? mgr->findPoint(name) : nullptr;
    if (!point)
        return 0;
    // A point hidden this way is still drawn on a globe.
    point->visible = flag;
    point->notifyGui(FeatureMessage::Display);
    return 1;
}

int removePoint(LocPointMgr* mgr, const char* name)
{
    LocPoint* point = mgr ? mgr->findPoint(name) : nullptr;
    if (!point)
        return 0;
    // No notifyGui is needed: a point posts "_DeleteFea" itself when it is destroyed.
    mgr->remove(point);
    return 1;
}
