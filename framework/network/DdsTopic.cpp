/*
 * Holds one DDS topic, copies it and moves it to and from the record stream. read does not stop at
 * a failed step but notes it through scanned, so a caller has to ask readDamaged afterwards, as
 * DdsList does. clone and the copy constructor both end in copyTo, so a new field needs a line
 * there as well as in write and read.
 */
#include "network/DdsTopic.h"

#include <cstring>
#include <string>

#include "dbmodel/UsrVariable.h"
#include "foundation/DbTextCodec.h"
#include "network/DiagramAnchors.h"

namespace {
// From this version a record starts with the full record part; before, the code part
// followed the Base part without description and colour.
constexpr int kRecordPartFrom = 660;
}  // namespace

DdsTopic::DdsTopic(int x_, int y_, const char* text) : BaseObj(kKind, text), x(x_), y(y_) {}

// copyTo is not a const method, hence the cast. It runs in the constructor body because only there
// does its dynamic_cast see a DdsTopic.
DdsTopic::DdsTopic(const DdsTopic& source) : BaseObj(kKind, nullptr) { const_cast<DdsTopic&>(source).copyTo(this); }

void DdsTopic::setTypeName(const char* text)
{
    std::string compact = text ? text : "";
    // Blanks go before the cut to the field size, so they use up no room.
    std::erase(compact, ' ');
    usrCopyField(typeName, sizeof typeName, compact.c_str());
}

void DdsTopic::write(FILE* file)
{
    BaseObj::write(file);
    cycleRate.write(file);
    dbWriteToken(file, typeName);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", w, h, x, y, opt3, opt4, direction, opt1, opt2);
}

void DdsTopic::read(FILE* file, int version)
{
    startRead();
    if (version >= kRecordPartFrom) {
        BaseObj::read(file, version);
    } else {
        Base::read(file, version);
        BaseCode::read(file, version);
    }
    const long before = ftell(file);
    cycleRate.read(file, version);
    // An unchanged stream position is taken as the sign that no cycle rate was read.
    scanned(ftell(file) != before);
    setTypeName(dbReadToken(file));
    scanned(fscanf(file, "%d\t%d\t%d\t%d\t%hd\t%hd\t%hd\t%hd\t%hd\n", &w, &h, &x, &y, &opt3, &opt4, &direction, &opt1,
                   &opt2) == 9);
    scanned(!ferror(file));
}

void DdsTopic::getAnchor(int number, Point2i* point) { anchorAt(anchors, 4, number, point); }

int DdsTopic::hitAnchor(int px, int py) { return hitAnchors(anchors, 4, px, py); }

void DdsTopic::relink()
{
    needsRelink = 0;
    assignId();
}

void DdsTopic::copyTo(BaseObj* destRecord)
{
    auto* dest = dynamic_cast<DdsTopic*>(destRecord);
    // A destination of another type, or the topic itself, gets only the treatment of the base
    // class.
    if (!dest || dest == this) {
        BaseObj::copyTo(destRecord);
        return;
    }
    BaseObj::copyTo(dest);
    cycleRate.copyTo(&dest->cycleRate);
    std::memcpy(dest->typeName, typeName, sizeof typeName);
    dest->direction = direction;
    dest->opt1 = opt1;
    dest->opt2 = opt2;
    dest->opt3 = opt3;
    dest->opt4 = opt4;
    dest->x = x;
    dest->y = y;
    dest->w = w;
    dest->h = h;
    for (int i = 0; i < 4; ++i)
        dest->anchors[i] = anchors[i];
    // The copy counts as unnumbered, so DdsList::add gives it an id of its own.
    dest->id = -1;
}
