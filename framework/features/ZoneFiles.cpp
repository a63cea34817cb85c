// Choosing the zone file form by extension, the zone list (.xzn), the shared zone
// (.spz) and the line reader of the text forms.
#include "features/ZoneFiles.h"

#include <cstring>

#include "features/FeatureFilePath.h"
#include "features/FeatureKinds.h"
#include "features/FeatureTextLine.h"
#include "features/ShapeRep.h"
#include "features/ZoneMgr.h"
#include "features/ZoneRep.h"
#include "foundation/FileHelpers.h"
#include "foundation/ObjectTypes.h"
#include "foundation/PathHelpers.h"
#include "os/FileSystem.h"

namespace {

enum class Form { List, Shared, Text, Table, Areas, Segments, None };

// Tested in this order, so a name that could match two forms takes the first.
Form formOf(const char* path)
{
    // An extension outside this table gives None, which makes both import and export stop before
    // they open a file.
    static const struct {
        const char* extension;
        Form form;
    } kForms[] = {{"xzn", Form::List},   {"spz", Form::Shared}, {"txt", Form::Text},
                  {"nolk", Form::Table}, {"vum", Form::Areas},  {"trembal", Form::Segments}};
    for (const auto& f : kForms)
        if (pathHasExtension(path, f.extension))
            return f.form;
    return Form::None;
}

// The report of a segment list: the imported file's folder and base name with ".out".
std::string reportPath(const std::string& path)
{
    // The dot is looked for in the file name only, so a dot in a folder name does no harm:
    // "/a.b/run.trembal" gives "/a.b/run.out" and "/a.b/run" gives the same.
    const char* dot = std::strrchr(pathFileName(path.c_str()), '.');
    const std::string stem = dot ? path.substr(0, static_cast<std::size_t>(dot - path.c_str())) : path;
    return stem + ".out";
}

}  // namespace

bool readZoneLine(FILE* file, std::string& line)
{
    while (readFeatureLine(file, line, std::string::npos)) {
        const std::size_t comment = line.find("//");
        if (comment == std::string::npos)
            return true;
        std::size_t end = comment;
        // Blanks before the comment go with it: "12 40 // north gate" is returned as "12 40". A
        // line with nothing but a comment is skipped and the next one read.
        while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t'))
            --end;
        line.resize(end);
        if (!line.empty())
            return true;
    }
    return false;
}

// Keeps a damaged count from driving a huge loop or allocation. With 100 bytes left and 8 bytes
// each, at most 12 items pass. Dividing avoids the overflow that count times bytesEach could
// cause; bytesEach must not be 0.
bool countFitsStream(FILE* file, long count, long bytesEach)
{
    if (count < 0)
        return false;
    const long left = streamBytesLeft(file);
    // A negative size means the length is unknown, and then the point limit is the bound.
    return left < 0 ? count <= ShapeRep::kMaxPoints : count <= left / bytesEach;
}

// .xzn ---------------------------------------------------------------------------------

int importZoneList(ZoneMgr& mgr, FILE* file)
{
    int level = 0, version = 0, count = 0;
    if (std::fscanf(file, "%d\n", &level) != 1 || std::fscanf(file, "%d\n", &version) != 1 ||
        std::fscanf(file, "%d\n", &count) != 1 || !countFitsStream(file, count, 1)) {
        reportStoppedRead("the zone list", file);
        return 0;
    }
    int read = 0;
    for (; read < count; ++read) {
        // The zone stays outside the manager until its record is read whole, so a cut record is
        // simply deleted. Zones read before it are kept, and the result counts them.
        auto* zone = new ZoneRep("", &mgr);
        if (!zone->load(file, level, version)) {
            delete zone;
            reportStoppedRead("the zone list", file);
            break;
        }
        zone->afterLoad();
        // A zone of the same name is replaced by the one from the file. If the file holds a name
        // twice, the later record stays, though both are counted.
        if (VFeature* held = mgr.findByName(zone->name))
            mgr.remove(held);
        mgr.add(zone);
    }
    return read;
}

int exportZoneList(ZoneMgr& mgr, FILE* file)
{
    std::fprintf(file, "%d\n%d\n%d\n", mgr.fileKind(), kFeatureFileVersion, mgr.features.count);
    for (int i = 0; i < mgr.features.count; ++i)
        mgr.features.items[i]->write(file);
    return mgr.features.count;
}

// .spz ---------------------------------------------------------------------------------

int importSharedZone(ZoneMgr& mgr, FILE* file, const WCoord* position)
{
    int kind = 0, level = 0, version = 0;
    if (std::fscanf(file, "%d\t%d\t%d\n", &kind, &level, &version) != 3) {
        reportStoppedRead("the shared zone", file);
        return 0;
    }
    // A shared feature of another kind is not a zone: nothing is read.
    if (kind != FT_SZone)
        return 0;
    auto* zone = static_cast<ZoneRep*>(mgr.newFeature());
    if (!zone->load(file, level, version)) {
        delete zone;
        reportStoppedRead("the shared zone", file);
        return 0;
    }
    zone->afterLoad();
    // The move comes after afterLoad and before project, so the screen position is worked out from
    // the new place.
    if (position)
        zone->moveTo(*position);
    zone->project();
    mgr.add(zone);
    return 1;
}

// Files ----------------------------------------------------------------------------------

int importZones(ZoneMgr& mgr, const char* path, const char* dir, const WCoord* position)
{
    const std::string where = featureFolderPath(path, dir);
    const Form form = formOf(where.c_str());
    if (form == Form::None)
        return 0;
    FILE* file = std::fopen(where.c_str(), "r");
    if (!file)
        return 0;
    int result = 0;
    switch (form) {
    case Form::List: result = importZoneList(mgr, file); break;
    case Form::Shared: result = importSharedZone(mgr, file, position); break;
    case Form::Text: result = importZoneText(mgr, file); break;
    case Form::Table: result = importZoneTable(mgr, file); break;
    case Form::Areas: {
        // This form is given its zone name from outside: the base name of the file.
        const std::string zoneName = pathBaseName(where.c_str());
        result = importZoneAreas(mgr, file, zoneName.c_str());
        break;
    }
    case Form::Segments: {
        // The import goes on without its report when the report cannot be created.
        FILE* report = osOpenTruncated(reportPath(where).c_str());
        result = importZoneSegments(mgr, file, report);
        if (report)
            std::fclose(report);
        break;
    }
    case Form::None: break;
    }
    std::fclose(file);
    // Done even after a read that stopped early, since the zones read up to then remain in the
    // manager.
    mgr.projectAll();
    mgr.freeLineBuffer();
    return result;
}

int exportZones(ZoneMgr& mgr, const char* path, const char* dir)
{
    const std::string where = featureFilePath(path, dir, ".xzn");
    // The form is checked before opening because mode "w" empties an existing file. Shared zones,
    // areas and segments are not written here.
    const Form form = formOf(where.c_str());
    if (form != Form::List && form != Form::Text && form != Form::Table)
        return 0;
    FILE* file = std::fopen(where.c_str(), "w");
    if (!file)
        return 0;
    int count = 0;
    if (form == Form::List)
        count = exportZoneList(mgr, file);
    else if (form == Form::Text)
        count = exportZoneText(mgr, file);
    else
        count = exportZoneTable(mgr, file);
    // Closing writes out what is still buffered, so a full disk may show up only here; the export
    // then counts as failed and gives 0.
    return std::fclose(file) == 0 ? count : 0;
}
