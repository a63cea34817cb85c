/*
 * Keeps a reaction's kind in step with its event name and carries its position through copying,
 * moving and text files. Constructors and reads both end in a name being set; the setName here is
 * what turns a nameless reaction into kind 0, which then can't be selected.
 */
#include "dbmodel/ReactRep.h"
#include "foundation/DbTextCodec.h"
#include "foundation/DbScan.h"

#include <string>

ReactRep::ReactRep() : Base(0, nullptr) {}

ReactRep::ReactRep(int kind_) : Base(kind_, nullptr) {}

ReactRep::ReactRep(int kind_, const char* event) : Base(kind_, nullptr) { EvtObj::setName(event); }

ReactRep::ReactRep(const ReactRep& source) : Base(source.kind, nullptr), FctObj() { source.copyTo(this); }

ReactRep::~ReactRep() = default;

void ReactRep::setName(const char* text)
{
    EvtObj::setName(text);
    // A name stored as none (blanks, the token for none) is none: the reaction read back
    // from a save would be of kind 0.
    if (!EvtObj::name[0]) {
        flag = 0;
        kind = 0;
    }
}

void ReactRep::copyTo(ReactRep* dest) const
{
    if (!dest || dest == this)
        return;
    EvtObj::copyTo(dest);
    dest->value = value;
    copyBaseTo(dest);
    dest->x = x;
    dest->y = y;
    // The arrow belongs to the source's place in the diagram, so a copy starts without one.
    dest->arrow = nullptr;
}

void ReactRep::write(FILE* file)
{
    dbWriteNumbers(file, {x, y});
    Base::write(file);
    FctObj::write(file);
}

void ReactRep::read(FILE* file, int version)
{
    if (version >= 26) {
        if (dbScan(file, "%d\t%d\n", &x, &y) != 2)
            return;
        Base::read(file, version);
    } else {
        // Before version 26 a record holds just its kind here, so x and y keep their values.
        if (dbScan(file, "%d\n", &kind) != 1)
            return;
        flag = 0;
    }
    FctObj::read(file, version);
    // Passed through a copy, so that setName isn't given a pointer into the very name it sets. The
    // call is needed even though the text is the same: it clears the kind of a nameless reaction.
    const std::string readName = EvtObj::name;
    setName(readName.c_str());
}

void ReactRep::moveBy(int dx, int dy)
{
    x += dx;
    y += dy;
}

void ReactRep::moveTo(int newX, int newY)
{
    x = newX;
    y = newY;
}

void ReactRep::getAnchor(int, Point2i* point)
{
    if (point) {
        point->x = x;
        point->y = y;
    }
}

void ReactRep::select(int delta)
{
    if (kind == 0)
        selectCount = 0;
    else
        Base::select(delta);
}
