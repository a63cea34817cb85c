#include "dbmodel/ArrowEnds.h"

#include <cctype>
#include <cstdlib>
#include <utility>
#include <string>

#include "dbmodel/BaseObj.h"
#include "dbmodel/RecordWord.h"
#include "dbmodel/SynchroInputs.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"

namespace {
// An entry point is written by its id, every other record by its name.
constexpr int kEntryPointKind = 2;

void writeEnd(FILE* file, const BaseObj* linked, const char* pendingName, int pendingKind)
{
    if (linked) {
        if (linked->kind == kEntryPointKind)
            fprintf(file, "%d\n%d\n", linked->id, kEntryPointKind);
        else
            fprintf(file, "%s\n%d\n", dbTokenWord(linked->name).c_str(), linked->kind);
    } else if (pendingName) {
        // Not linked yet (or not found): the reference goes back out as it came in.
        fprintf(file, "%s\n%d\n", dbTokenWord(pendingName).c_str(), pendingKind);
    } else {
        fprintf(file, "NULL\n");
    }
}

// "NULL", or a name followed by "%d\n" with the kind. The name is written as its record
// stores it: "***" for none, '@' for a blank, so that every name is one word. A record
// may itself be named "NULL": with nullIsName set, that word is read as a name.
int readEnd(FILE* file, char** pendingName, int32_t* pendingKind, bool nullIsName, bool* sawNull)
{
    std::string word = readRecordWord(file);
    if (word == "NULL")
        *sawNull = true;
    if (word.empty() || (word == "NULL" && !nullIsName))
        return 1;
    if (dbScan(file, "%d\n", pendingKind) != 1)
        return 0;
    *pendingName = strDup(dbDecodeToken(word.data()));
    return 1;
}

// What sscanf(line, "%d %d %d %d %d %d %d %d", ...) == 8 answers, and the values it stores,
// without the scanner's cost at every arrow: each number read as the database scanner
// reads one (saturated to the 64-bit range as strtol saturates it), then cut to an int.
bool scanEightNumbers(const char* line, int32_t* v)
{
    for (int i = 0; i < 8; ++i) {
        long long value = 0;
        if (!dbScanDecimal(line, value))
            return false;
        v[i] = static_cast<int32_t>(value);
    }
    return true;
}

// The eight numbers of the geometry stand on one line; holding them to it tells a
// misread end (whose kind took the line's first number) from the right one.
int readGeometryLine(FILE* file, int32_t* v)
{
    char line[256];
    int n = 0, ch;
    while ((ch = fgetc(file)) != EOF && ch != '\n')
        if (n < static_cast<int>(sizeof line) - 1)
            line[n++] = static_cast<char>(ch);
    line[n] = '\0';
    // What the "\n" of a scan format did: the white space after the line goes too.
    while ((ch = fgetc(file)) != EOF && std::isspace(ch))
        ;
    if (ch != EOF)
        ungetc(ch, file);
    return scanEightNumbers(line, v);
}

void writePair(FILE* file, const Point2i& point) { dbWriteNumbers(file, {point.x, point.y}); }

int readPair(FILE* file, Point2i* point) { return dbScan(file, "%d\t%d\n", &point->x, &point->y) == 2; }
}  // namespace

ArrowEnds::~ArrowEnds() { freeNames(); }

void ArrowEnds::write(FILE* file) const
{
    writeEnd(file, source, sourceName, sourceKind);
    writeEnd(file, target, targetName, targetKind);
    dbWriteNumbers(file, {sourceAnchor, targetAnchor, start.x, start.y, end.x, end.y, shapeMode, style});
    for (const Point2i& point : corner)
        writePair(file, point);
    for (const Point2i& point : bend)
        writePair(file, point);
}

void ArrowEnds::read(FILE* file)
{
    // "NULL" is both the mark of no end and a name a record can carry: the ends are read
    // as no end first, and again with a "NULL" word taken as a name when that fails.
    const long at = ftell(file);
    bool sourceNull = false, targetNull = false;
    if (readOnce(file, false, false, &sourceNull, &targetNull) || at < 0)
        return;
    for (const auto& [asSource, asTarget] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        if ((asSource && !sourceNull) || (asTarget && !targetNull) || fseek(file, at, SEEK_SET) != 0)
            continue;
        if (readOnce(file, asSource, asTarget, &sourceNull, &targetNull))
            return;
    }
    // Damaged either way: left as the plain reading leaves it.
    if (fseek(file, at, SEEK_SET) == 0)
        readOnce(file, false, false, &sourceNull, &targetNull);
}

int ArrowEnds::readOnce(FILE* file, bool sourceNullIsName, bool targetNullIsName, bool* sourceNull, bool* targetNull)
{
    sourceKind = -1;
    targetKind = -1;
    source = nullptr;
    target = nullptr;
    freeNames();
    if (!readEnd(file, &sourceName, &sourceKind, sourceNullIsName, sourceNull) ||
        !readEnd(file, &targetName, &targetKind, targetNullIsName, targetNull))
        return 0;
    int32_t v[8];
    if (!readGeometryLine(file, v))
        return 0;
    sourceAnchor = v[0];
    targetAnchor = v[1];
    start = {v[2], v[3]};
    end = {v[4], v[5]};
    shapeMode = v[6];
    style = v[7];
    for (Point2i& point : corner)
        if (!readPair(file, &point))
            return 0;
    for (Point2i& point : bend)
        if (!readPair(file, &point))
            return 0;
    fresh = 0;
    return 1;
}

void ArrowEnds::setSource(BaseObj* object, int anchor)
{
    source = object;
    sourceAnchor = anchor;
    if (object) {
        object->getAnchor(anchor, &corner[0]);
        start = corner[0];
    }
}

void ArrowEnds::setTarget(BaseObj* object, int anchor)
{
    target = object;
    if (auto* synchro = dynamic_cast<SynchroInputs*>(object); synchro && source)
        synchro->addInput(source);
    targetAnchor = anchor;
    if (object) {
        // A target without anchor places (an entry point) leaves the end where it is.
        Point2i at = end;
        object->getAnchor(anchor, &at);
        corner[3] = at;
        end = at;
    }
}

void ArrowEnds::saveAnchors()
{
    corner[1] = start;
    corner[2] = end;
    shapeMode = 0;
}

Point2i ArrowEnds::getStart() const { return runsThroughCorners() ? corner[0] : start; }

Point2i ArrowEnds::getEnd() const { return runsThroughCorners() ? corner[3] : end; }

void ArrowEnds::endPoint(int* px, int* py) const
{
    const Point2i at = getEnd();
    if (px)
        *px = at.x;
    if (py)
        *py = at.y;
}

void ArrowEnds::resetEnd()
{
    if (!target)
        end = {start.x, start.y + 20};
}

void ArrowEnds::freeNames()
{
    strFree(sourceName);
    sourceName = nullptr;
    freeTargetName();
}

void ArrowEnds::freeTargetName()
{
    strFree(targetName);
    targetName = nullptr;
}

void ArrowEnds::copyFrom(const ArrowEnds& other)
{
    if (&other == this)
        return;
    freeNames();
    sourceKind = other.sourceKind;
    targetKind = other.targetKind;
    sourceAnchor = other.sourceAnchor;
    targetAnchor = other.targetAnchor;
    source = other.source;
    target = other.target;
    style = other.style;
    shapeMode = other.shapeMode;
    start = other.start;
    end = other.end;
    for (int i = 0; i < 3; ++i)
        bend[i] = other.bend[i];
    for (int i = 0; i < 4; ++i)
        corner[i] = other.corner[i];
    fresh = other.fresh;
}

int ArrowEnds::forget(const Base* object)
{
    if (!object)
        return 0;
    if (source && static_cast<const Base*>(source) == object) {
        source = nullptr;
        sourceAnchor = 0;
    }
    if (target && static_cast<const Base*>(target) == object) {
        target = nullptr;
        targetAnchor = 0;
        return 1;
    }
    return 0;
}
