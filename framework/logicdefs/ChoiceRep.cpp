/*
 * Implements a choice node that owns two arrows, one for yes and one for no, which start at its
 * anchors 2 and 3. Calls that concern the whole node, such as assigning ids, relinking or setting
 * the logic, are passed on to both arrows. Either arrow may be null, so each use tests for it. The
 * record holds the arrows, the three corners, the display value and then the base part, and read
 * has to follow the same order as write.
 */
#include "logicdefs/ChoiceRep.h"

#include <cstdlib>
#include <initializer_list>

#include "dbmodel/ArrowRep.h"
#include "logicdefs/NodeArrows.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
constexpr int kChoiceColour = 0x808000;
constexpr int kYesAnchor = 2;
constexpr int kNoAnchor = 3;
constexpr int kHitRange = 10;
constexpr int kChecked = -1;

}  // namespace

// Makes the node without its arrows; the public constructor builds on this one and then adds them.
ChoiceRep::ChoiceRep(int x_, int y_, const char* text, WithoutArrows)
    : OperObj(kKind, x_, y_, text), p1{x_, y_}, p2{x_, y_}, p3{x_, y_}
{
    colour = kChoiceColour;
    // All three corners start at the given point, so a node made at (100, 60) gets opX 102 and opY
    // 55.
    opX = p2.x + 2;
    opY = (p1.y + p2.y) / 2 - 5;
}

ChoiceRep::ChoiceRep(int x_, int y_, const char* text) : ChoiceRep(x_, y_, text, WithoutArrows{})
{
    yes = new ArrowRep(p2.x, p2.y, 40, 10, this);
    yes->ends.setSource(this, kYesAnchor);
    yes->anchor = kYesAnchor;
    no = new ArrowRep(p3.x, p3.y, 40, -10, this);
    no->ends.setSource(this, kNoAnchor);
    no->anchor = kNoAnchor;
}

ChoiceRep::ChoiceRep(const ChoiceRep& from) : OperObj(kKind, from.x, from.y, from.name)
{
    const_cast<ChoiceRep&>(from).copyTo(this);
    p1 = from.p1;
    p2 = from.p2;
    p3 = from.p3;
    display = from.display;
    id = -1;
    // The copy gets arrows of its own, made with the copy as their node, since each node deletes
    // its arrows.
    yes = from.yes ? new ArrowRep(*from.yes, this) : nullptr;
    no = from.no ? new ArrowRep(*from.no, this) : nullptr;
}

ChoiceRep::~ChoiceRep()
{
    deleteArrows();
    forgetInLogic(this);
}

// The pointers are reset because clear, read and the destructor all come through here, and a later
// call must find null.
void ChoiceRep::deleteArrows()
{
    delete yes;
    yes = nullptr;
    delete no;
    no = nullptr;
}

void ChoiceRep::assignId()
{
    OperObj::assignId();
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->assignId();
}

void ChoiceRep::clear()
{
    // The arrows are deleted only while the node is not yet marked deleted; the base clear runs
    // either way.
    if (!deleted)
        deleteArrows();
    OperObj::clear();
}

void ChoiceRep::write(FILE* file)
{
    writeNodeArrow(file, yes, this, x, y);
    writeNodeArrow(file, no, this, x, y);
    for (const Point2i& corner : {p1, p2, p3})
        dbWriteNumbers(file, {corner.x, corner.y});
    dbWriteNumbers(file, {display});
    OperObj::write(file);
}

void ChoiceRep::read(FILE* file, int version)
{
    startRead();
    // The old arrows go before the pointers are overwritten, or they would leak.
    deleteArrows();
    yes = readNodeArrow(file, version, this);
    no = readNodeArrow(file, version, this);
    // A corner line that fails to scan is noted as damage, and reading goes on with the next one.
    for (Point2i* corner : {&p1, &p2, &p3})
        scanned(dbScan(file, "%d\t%d\n", &corner->x, &corner->y) == 2);
    scanned(dbScan(file, "%d\n", &display) == 1);
    // Lives until the end of the function and so spans the base read, which runs with both arrow
    // pointers in its care.
    ArrowsAside aside{&yes, &no};
    OperObj::read(file, version);
}

void ChoiceRep::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    switch (number) {
    case 0: *point = {x, y}; break;
    case 1: *point = p1; break;
    case 2: *point = p2; break;
    case 3: *point = p3; break;
    // An unknown number leaves the caller's point unchanged.
    default: break;
    }
}

// The node itself comes first, then the yes arrow, then the no arrow.
Base* ChoiceRep::isSelected()
{
    if (selectCount > 0)
        return this;
    if (Base* hit = yes ? yes->isSelected() : nullptr)
        return hit;
    return no ? no->isSelected() : nullptr;
}

void ChoiceRep::relink()
{
    OperObj::relink();
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->relink();
}

int ChoiceRep::check()
{
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->check();
    setStatus(kChecked);
    return 1;
}

Base* ChoiceRep::forget(Base* record)
{
    BaseObj::forget(record);
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->forget(record);
    return nullptr;
}

// Tests p1 only, within a square that includes its edge: with p1 at (100, 60), (110, 50) answers 1
// and (111, 60) answers -1.
int ChoiceRep::hitAnchor(int px, int py)
{
    return (abs(p1.x - px) <= kHitRange && abs(p1.y - py) <= kHitRange) ? 1 : -1;
}

void ChoiceRep::setDescription(const char* text)
{
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->setDescription(text);
    OperObj::setDescription(text);
}

void ChoiceRep::setLogic(BaseObj* owner)
{
    OperObj::setLogic(owner);
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->setLogic(owner);
}

void ChoiceRep::reconnectArrow(KArray<BaseObj>* records)
{
    reconnectArrowEnd(yes, records);
    reconnectArrowEnd(no, records);
}

int ChoiceRep::leadsTo(const BaseObj* record) const
{
    // A null record is ruled out first, as it would otherwise match an arrow that has no target.
    return (record && (yesTarget() == record || noTarget() == record)) ? 1 : 0;
}

// Without a yes arrow the call does nothing; no arrow is made for the target.
void ChoiceRep::setYesTarget(BaseObj* record)
{
    if (yes)
        yes->setTargetRep(record);
}

void ChoiceRep::setNoTarget(BaseObj* record)
{
    if (no)
        no->setTargetRep(record);
}

// Null means either that there is no arrow or that the arrow has no target.
BaseObj* ChoiceRep::yesTarget() const { return yes ? yes->target : nullptr; }

BaseObj* ChoiceRep::noTarget() const { return no ? no->target : nullptr; }
