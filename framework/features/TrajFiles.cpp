// The trajectory files of TrajMgr: .trj records, the comma text, GPX tracks and CSV
// lists. Every reader takes a stream, so bytes in memory read as a file does.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "features/FeatureMessage.h"
#include "features/TrajMgr.h"
#include "foundation/Identifiers.h"
#include "foundation/InstallFolders.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringSearch.h"
#include "foundation/StringSplit.h"
#include "foundation/TagText.h"

namespace {

// One whole line however long, without its line break (LF or CRLF); false at the end.
bool readLine(FILE* file, std::string& line)
{
    line.clear();
    int c = 0;
    // Set by the first byte read, even a line break, so a blank line comes back as true with empty
    // text, and only the real end of the stream gives false. A last line without a break is still
    // delivered.
    bool any = false;
    while ((c = std::getc(file)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

// One line split at commas, owning the list. The accessors do not check the index or the list, so
// callers compare count() first; a null list counts as no fields. Text that is no number reads as
// 0.
struct Fields {
    explicit Fields(const std::string& line) : list(strSplitList(line.c_str(), ',', 1)) {}
    int count() const { return list ? list->count : 0; }
    const char* at(int i) const { return list->items[i]; }
    double number(int i) const { return std::strtod(at(i), nullptr); }
    int integer(int i) const { return static_cast<int>(std::strtol(at(i), nullptr, 10)); }
    std::unique_ptr<FArray<char>> list;
};

// A file name without a folder goes into dir, or into the data folder's shared features.
std::string completed(const char* path, const char* dir)
{
    if (pathHasDir(path))
        return path;
    if (dir && *dir)
        return std::string(dir) + "/" + path;
    return std::string(getDataDir()) + "/Shared/features/" + path;
}

// The position of text after the first case-blind match of word, or npos.
std::size_t findCaseBlind(const std::string& text, const char* word)
{
    const std::size_t n = std::strlen(word);
    // The test adds n rather than subtracting it from the size, because the unsigned difference
    // would wrap when the text is shorter than the word. The result is the index where the match
    // starts, so between() must add the length of the opening word itself.
    for (std::size_t i = 0; i + n <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < n && std::tolower(static_cast<unsigned char>(text[i + k])) ==
                            std::tolower(static_cast<unsigned char>(word[k])))
            ++k;
        if (k == n)
            return i;
    }
    return std::string::npos;
}

// The text between open and close on the line (to the line's end without close); false
// without open.
bool between(const std::string& line, const char* open, const char* close, std::string& out)
{
    const std::size_t at = findCaseBlind(line, open);
    if (at == std::string::npos)
        return false;
    const std::size_t from = at + std::strlen(open);
    // The search runs on the rest of the line, so the result is relative to from and serves
    // directly as a length. With "x=12;", "x=" and ";", from is 2 and to is 2, which yields "12".
    const std::size_t to = findCaseBlind(line.substr(from), close);
    out = line.substr(from, to == std::string::npos ? std::string::npos : to);
    return true;
}

std::string documentName(const std::string& line)
{
    std::string text;
    // Without an opening tag the text stays empty. In the cut that follows, a missing zero byte
    // gives npos, the largest value, so the minimum keeps the whole text.
    between(line, "<name>", "</name>", text);
    // A name ends at a zero byte, as the trajectory's name will: the segments' names
    // made from it stay apart.
    text.resize(std::min(text.find('\0'), text.size()));
    const std::size_t cdata = text.find("<![CDATA");
    if (cdata != std::string::npos)
        text.erase(cdata, 8);
    std::string clean;
    for (char c : text)
        if (c != '[' && c != ']')
            clean.push_back(c);
    return clean;
}

// The name a trajectory keeps of a comma text header's: a blank or a point becomes '_',
// and a name with nothing a name may hold ("#", "<>") is the one every nameless
// feature is given. Headers are looked up by it, so that headers of one kept name fill
// one trajectory, as they do when the written text is read again; looking up the name
// as given made a new nameless trajectory of every point.
std::string keptName(const char* given)
{
    static constexpr const char* kNameless = "Fea";
    const std::string kept = makeIdentifier(given, nullptr);
    return kept.empty() ? kNameless : kept;
}

// Takes latitude before longitude, in degrees as GPX and CSV give them, and converts in place, so
// both readers store flat coordinates in their points.
WCoord flatFromGeo(double lat, double lon, double alt)
{
    WCoord where(lat, lon, alt, 2);
    where.geoToFlat();
    return where;
}

}  // namespace

// .trj ---------------------------------------------------------------------------------

int TrajMgr::importTrj(FILE* file)
{
    int level = 0;
    int version = 0;
    int count = 0;
    // The three numbers stand in the order exportTrj writes them: kind, version, count. The first
    // two go on to each record's load. A negative count is refused, while zero reads nothing.
    if (std::fscanf(file, "%d\n", &level) != 1 || std::fscanf(file, "%d\n", &version) != 1 ||
        std::fscanf(file, "%d\n", &count) != 1 || count < 0)
        return 0;
    int read = 0;
    for (int i = 0; i < count && !std::feof(file); ++i) {
        auto* route = new TrajRep(nullptr, this);
        if (!route->load(file, level, version)) {
            // The route is not in the manager yet, so it must be deleted here. Routes added before
            // the failing record stay.
            delete route;
            reportStoppedRead("the trajectory file", file);
            break;
        }
        route->afterLoad();
        // A feature already held under the loaded name gives way to the new one. This also applies
        // within one file: records named A, B, A count as 3 read, though the second A takes the
        // place of the first.
        if (VFeature* held = findByName(route->name))
            remove(held);
        add(route);
        // The manager link tells whether add() took the route. If it did not, the route still
        // belongs to this loop and reading stops.
        if (route->manager != this) {
            delete route;
            break;
        }
        ++read;
    }
    projectAll();
    return read;
}

int TrajMgr::exportTrj(FILE* file) const
{
    // This header and the order of the records are what importTrj expects; change both functions
    // together.
    std::fprintf(file, "%d\n%d\n%d\n", fileKind(), kFeatureFileVersion, features.count);
    for (int i = 0; i < features.count; ++i)
        features.items[i]->write(file);
    return features.count;
}

// Comma text ---------------------------------------------------------------------------

int TrajMgr::importText(FILE* file)
{
    std::string line;
    if (!readLine(file, line))
        return 0;
    const Fields header(line);
    if (header.count() < 2)
        return 0;
    // Only the second field is used, as the number of trajectory headers to expect. For
    // "Trajectory, 2" the blank before the digit is skipped by strtol and the result is 2.
    const int promised = header.integer(1);
    int read = 0;
    bool ended = false;
    // The ended flag is tested before readLine, so no further line is consumed once a point list
    // has broken off.
    for (int t = 0; t < promised && !ended && readLine(file, line); ++t) {
        const Fields head(line);
        if (head.count() < 3)
            break;
        const std::string routeName = keptName(head.at(0));
        const int m = head.integer(1);
        const int colour = head.integer(2);
        // Counted at its header, so a trajectory whose points break off, or that has none, is
        // still part of the result.
        ++read;
        for (int k = 0; k < m; ++k) {
            if (!readLine(file, line)) {
                // The break leaves only the point loop; the flag stops the outer one. The
                // trajectory still gets its width, colour and visibility below, with the points
                // read so far.
                ended = true;
                break;
            }
            const Fields f(line);
            if (f.count() < 7) {
                ended = true;
                break;
            }
            WCoord where(f.number(0), f.number(1), f.number(2), 0);
            // Fields follow exportText's order: x, y, z, speed, arrival time, speed mode, reach
            // distance. A line "10,20,5,3,0,1,50" gives position 10, 20, 5 with speed 3, arrival
            // time 0, mode 1 and reach distance 50.
            setTrajectoryPoint(this, routeName.c_str(), -1, &where, static_cast<float>(f.number(3)), f.integer(4),
                               f.integer(5), static_cast<float>(f.number(6)));
        }
        // A header promising zero points makes no setTrajectoryPoint call, so the lookup may find
        // nothing.
        if (TrajRep* route = trajectory(routeName.c_str())) {
            route->setLineWidth(2);
            route->setColor(colour);
            route->notify(FeatureMessage::Display);
            // The text carries neither width nor visibility: every trajectory read here gets width
            // 2 and ends hidden, with a second Display notice after the flag changes.
            route->visible = 0;
            route->notify(FeatureMessage::Display);
        }
    }
    projectAll();
    return read;
}

int TrajMgr::exportText(FILE* file) const
{
    std::fprintf(file, "Trajectory, %d\n", features.count);
    for (int i = 0; i < features.count; ++i) {
        // A feature that is no trajectory still gets a header line, with 0 points, so the count in
        // the first line matches the headers that follow.
        auto* route = dynamic_cast<TrajRep*>(features.items[i]);
        const int m = route ? route->points.count : 0;
        std::fprintf(file, "%s,%d,%d\n", features.items[i]->name, m, features.items[i]->color);
        for (int k = 0; k < m; ++k) {
            const TrajPoint* p = route->points.items[k];
            // Type 0 is the coordinate type importText builds its points with, so the two must
            // agree.
            const WCoord flat = p->position.convertedTo(0);
            std::fprintf(file, "%f,%f,%f,%f,%d,%d,%f\n", flat.x, flat.y, flat.z, p->speed, p->arrivalTime, p->speedMode,
                         p->reachDistance);
        }
    }
    return features.count;
}

// GPX ----------------------------------------------------------------------------------

int TrajMgr::importGpx(FILE* file)
{
    const int firstNew = features.count;
    std::string line;
    std::string current;
    bool haveName = false;
    int segments = 0;
    TrajRep* route = nullptr;
    TrajPoint* open = nullptr;  // the last point until its </trkpt>: a later <ele> is its altitude
    while (readLine(file, line)) {
        if (tagInLine(line.c_str(), "metadata")) {
            // The name scan stops at the end of the block: a block without a name must
            // not swallow the tracks.
            bool more = true;
            // The current line is tested before the next is read, so a name on the same line as
            // the metadata tag is found.
            while (more) {
                if (tagInLine(line.c_str(), "name")) {
                    current = documentName(line);
                    haveName = true;
                    break;
                }
                if (findCaseBlind(line, "</metadata") != std::string::npos)
                    break;
                more = readLine(file, line);
            }
            if (!more)
                break;
        } else if (tagInLine(line.c_str(), "trkseg")) {
            // The number is added to the previous segment's name, so suffixes pile up: a document
            // named Run gives Run, Run_1 and Run_1_2.
            if (route)
                current += "_" + std::to_string(segments);
            route = new TrajRep(haveName || route ? current.c_str() : nullptr, this);
            // Without a document name the first route is built with a null name; whatever name it
            // then holds becomes the base for later segments.
            if (!haveName && segments == 0)
                current = route->name;
            add(route);
            ++segments;
            open = nullptr;
        } else if (tagInLine(line.c_str(), "trkpt")) {
            // Cleared before the checks, so that when this point is skipped, its later altitude
            // line cannot overwrite the previous point's.
            open = nullptr;
            tagParse(line.c_str());
            if (!route || tagAttrCount() != 2)
                continue;
            int lat = -1;
            int lon = -1;
            // The two attributes may come in either order. If one is missing, as with lat given
            // twice, its index stays -1 and the point is skipped.
            for (int i = 0; i < 2; ++i) {
                if (strSameNoCase(tagAttrName(i), "lat"))
                    lat = i;
                else if (strSameNoCase(tagAttrName(i), "lon"))
                    lon = i;
            }
            if (lat < 0 || lon < 0)
                continue;
            std::string ele;
            const bool sameLine = between(line, "<ele>", "</ele>", ele);
            const WCoord where =
                flatFromGeo(std::strtod(tagAttrValue(lat), nullptr), std::strtod(tagAttrValue(lon), nullptr),
                            sameLine ? std::strtod(ele.c_str(), nullptr) : 0.0);
            auto* point = new TrajPoint(route, static_cast<float>(where.x), static_cast<float>(where.y),
                                        static_cast<float>(where.z), this);
            if (!route->points.add(point)) {
                delete point;
                continue;
            }
            // The point stays open only if its altitude may still follow: none on this line, and
            // the element neither closed nor self-closing.
            if (!sameLine && findCaseBlind(line, "</trkpt") == std::string::npos &&
                findCaseBlind(line, "/>") == std::string::npos)
                open = point;
        } else if (open) {
            std::string ele;
            // The altitude is taken before the closing tag is looked for, since one line may hold
            // both.
            if (between(line, "<ele>", "</ele>", ele))
                open->position.z = static_cast<float>(std::strtod(ele.c_str(), nullptr));
            if (findCaseBlind(line, "</trkpt") != std::string::npos)
                open = nullptr;
        }
    }
    // Must wait until all lines are read, because a later altitude line still changes a point's
    // position and the lengths are computed from the points.
    finishImported(firstNew);
    projectAll();
    return segments;
}

// CSV ----------------------------------------------------------------------------------

int TrajMgr::importCsv(FILE* file, const char* fileName)
{
    const int firstNew = features.count;
    // The trajectory is named after the file and added before any line is read, so it remains even
    // when the result is 0.
    auto* route = new TrajRep(pathBaseName(fileName ? fileName : ""), this);
    add(route);
    std::string line;
    int lines = 0;
    while (readLine(file, line)) {
        const Fields f(line);
        if (f.count() == 0)
            break;
        if (f.count() < 2)
            continue;  // a latitude alone places nothing
        const WCoord where = flatFromGeo(f.number(0), f.number(1), f.count() > 2 ? f.number(2) : 0.0);
        auto* point = new TrajPoint(route, static_cast<float>(where.x), static_cast<float>(where.y),
                                    static_cast<float>(where.z), this);
        if (!route->points.add(point)) {
            delete point;
            continue;
        }
        // Counts points stored, not lines read: short lines and points the list did not take are
        // left out.
        ++lines;
    }
    finishImported(firstNew);
    projectAll();
    return lines;
}

void TrajMgr::finishImported(int firstNew)
{
    // Starts at the feature count taken before the import, so features held earlier keep their ids
    // and lengths. This relies on add() appending at the end.
    for (int i = firstNew; i < features.count; ++i) {
        if (auto* route = dynamic_cast<TrajRep*>(features.items[i])) {
            route->assignId();
            route->computeLengths();
        }
    }
}

// Files --------------------------------------------------------------------------------

int TrajMgr::import(const char* path, const char* dir)
{
    if (!path || !*path)
        return 0;
    const std::string where = completed(path, dir);
    // The order is tied to the case numbers of the switch below; the last entry falls to default.
    const char* kinds[] = {"trj", "txt", "gpx", "csv"};
    int which = -1;
    for (int i = 0; i < 4 && which < 0; ++i)
        if (pathHasExtension(where.c_str(), kinds[i]))
            which = i;
    if (which < 0)
        return 0;
    // Binary mode passes the bytes unchanged, and readLine drops the carriage returns itself. The
    // readers leave the stream open, so it is closed here after any result.
    FILE* file = std::fopen(where.c_str(), "rb");
    if (!file)
        return 0;
    int result = 0;
    switch (which) {
    case 0: result = importTrj(file); break;
    case 1: result = importText(file); break;
    case 2: result = importGpx(file); break;
    default: result = importCsv(file, where.c_str()); break;
    }
    std::fclose(file);
    return result;
}

int TrajMgr::exportFile(const char* path, const char* dir)
{
    if (!path || !*path)
        return 0;
    std::string where = completed(path, dir);
    // Only a name without any extension gets the default: "run" with folder "out" becomes
    // "out/run.trj".
    if (!pathHasAnyExtension(where.c_str()))
        where += ".trj";
    const bool trj = pathHasExtension(where.c_str(), "trj");
    // Checked before opening, because "wb" empties an existing file: asking for "run.gpx" returns
    // 0 and leaves that file untouched.
    if (!trj && !pathHasExtension(where.c_str(), "txt"))
        return 0;
    FILE* file = std::fopen(where.c_str(), "wb");
    if (!file)
        return 0;
    const int written = trj ? exportTrj(file) : exportText(file);
    std::fclose(file);
    return written;
}
