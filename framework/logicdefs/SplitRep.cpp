/*
 * Keeps a small box that owns up to two exit arrows and hands id, logic, description, relink and
 * forget calls on to them. Either arrow pointer can be null, after a clear or a read, so the
 * methods test it before use. write and read keep one order: first arrow, second arrow, delay and
 * second word, then the OperObj part.
 */
#include "logicdefs/SplitRep.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "dbmodel/ArrowRep.h"
#include "foundation/DbTextCodec.h"
#include "foundation/TimeFormat.h"
#include "logicdefs/NodeArrows.h"
#include "foundation/DbScan.h"

namespace {
constexpr int kFirstAnchor = 2;
constexpr int kSecondAnchor = 3;
constexpr int kHitRange = 10;
constexpr int kChecked = -1;

}  // namespace

// The delay owes nothing to the arrows, nor they to it: it is set with the box.
SplitRep::SplitRep(int x_, int y_, const char* text, WithoutArrows) : OperObj(kKind, x_, y_, text)
{
    w = 5;
    h = 10;
    opX = x + 5;
    opY = y - 5;
    setDelay("00:00:00");
}

SplitRep::SplitRep(int x_, int y_, const char* text) : SplitRep(x_, y_, text, WithoutArrows{})
{
    // The delegated constructor has already set w to 5, so the two arrows get 15 and -15 here and
    // start out mirrored.
    first = new ArrowRep(x, y, 40, w + 10, this);
    first->ends.setSource(this, kFirstAnchor);
    first->anchor = kFirstAnchor;
    second = new ArrowRep(x, y, 40, -w - 10, this);
    second->ends.setSource(this, kSecondAnchor);
    second->anchor = kSecondAnchor;
}

SplitRep::SplitRep(const SplitRep& from) : OperObj(kKind, from.x, from.y, from.name)
{
    const_cast<SplitRep&>(from).copyTo(this);
    delay = from.delay;
    secondWord = from.secondWord;
    // Set after copyTo, so the copy has no id whatever the base copy left there.
    id = -1;
    // The arrows are duplicated rather than shared, because each splitter deletes its own pair. A
    // missing arrow stays missing in the copy.
    first = from.first ? new ArrowRep(*from.first, this) : nullptr;
    second = from.second ? new ArrowRep(*from.second, this) : nullptr;
}

SplitRep::~SplitRep()
{
    deleteArrows();
    forgetInLogic(this);
}

void SplitRep::deleteArrows()
{
    // Nulling each pointer lets this run again: the destructor calls it after a clear, and read
    // calls it on a splitter that may have no arrows.
    delete first;
    first = nullptr;
    delete second;
    second = nullptr;
}

void SplitRep::assignId()
{
    OperObj::assignId();
    for (ArrowRep* arrow : {first, second})
        if (arrow)
            arrow->assignId();
}

void SplitRep::clear()
{
    // With deleted already set the arrows are left alone here, and the destructor still frees
    // them.
    if (!deleted)
        deleteArrows();
    OperObj::clear();
}

void SplitRep::write(FILE* file)
{
    writeNodeArrow(file, first, this, x, y);
    writeNodeArrow(file, second, this, x, y);
    dbWriteNumbers(file, {delay, secondWord});
    OperObj::write(file);
}

void SplitRep::read(FILE* file, int version)
{
    startRead();
    deleteArrows();
    first = readNodeArrow(file, version, this);
    second = readNodeArrow(file, version, this);
    // Up to version 25 the row holds the box and the second word, and delay keeps its value.
    // Versions 26 to 413 store the delay as a time text after the second word; from 414 on it is a
    // number of seconds, as write puts it.
    if (version <= 25) {
        scanned(dbScan(file, "%d\t%d\t%d\t%d\t%d\n", &x, &y, &w, &h, &secondWord) == 5);
    } else if (version <= 413) {
        scanned(dbScan(file, "%d\n", &secondWord) == 1);
        setDelay(dbReadToken(file));
    } else {
        scanned(dbScan(file, "%d\t%d\n", &delay, &secondWord) == 2);
    }
    ArrowsAside aside{&first, &second};
    OperObj::read(file, version);
}

void SplitRep::setDelay(const char* text)
{
    std::string time = text ? text : "";
    for (char& ch : time)
        if (ch == ' ')
            ch = '_';
    delay = static_cast<int32_t>(timeTextToSeconds(time.c_str()));
}

void SplitRep::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    // x is the middle of the box, not its left edge. At 100, 50 with w 5 and h 10, anchor 1 is
    // 100, 40, anchor 2 is 105, 60 and anchor 3 is 95, 60. Other numbers leave the point
    // untouched.
    switch (number) {
    case 1: *point = {x, y - h}; break;
    case 2: *point = {x + w, y + h}; break;
    case 3: *point = {x - w, y + h}; break;
    default: break;
    }
}

void SplitRep::relink()
{
    OperObj::relink();
    for (ArrowRep* arrow : {first, second})
        if (arrow)
            arrow->relink();
}

int SplitRep::check()
{
    for (ArrowRep* arrow : {first, second})
        if (arrow)
            arrow->check();
    setStatus(kChecked);
    return 1;
}

Base* SplitRep::forget(Base* record)
{
    BaseObj::forget(record);
    for (ArrowRep* arrow : {first, second})
        if (arrow)
            arrow->forget(record);
    return nullptr;
}

int SplitRep::hitAnchor(int px, int py)
{
    // Anchors 2 and 3 lie closer together than their hit ranges, so the lower number wins: for a
    // box at 100, 50, the position 100, 60 is 5 from both and answers 2.
    for (int number = 1; number <= 3; ++number) {
        Point2i at;
        getAnchor(number, &at);
        if (abs(at.x - px) <= kHitRange && abs(at.y - py) <= kHitRange)
            return number;
    }
    return -1;
}

void SplitRep::setDescription(const char* text)
{
    for (ArrowRep* arrow : {first, second})
        if (arrow)
            arrow->setDescription(text);
    OperObj::setDescription(text);
}

void SplitRep::setLogic(BaseObj* owner)
{
    OperObj::setLogic(owner);
    for (ArrowRep* arrow : {first, second})
        if (arrow)
            arrow->setLogic(owner);
}

void SplitRep::reconnectArrow(KArray<BaseObj>* records)
{
    reconnectArrowEnd(first, records);
    reconnectArrowEnd(second, records);
}

int SplitRep::leadsTo(const BaseObj* record) const
{
    // Without the null test, a null record would match an arrow that is missing or has no target.
    return (record && (firstTarget() == record || secondTarget() == record)) ? 1 : 0;
}

void SplitRep::setFirstTarget(BaseObj* record)
{
    if (first)
        first->setTargetRep(record);
}

void SplitRep::setSecondTarget(BaseObj* record)
{
    if (second)
        second->setTargetRep(record);
}

BaseObj* SplitRep::firstTarget() const { return first ? first->target : nullptr; }

BaseObj* SplitRep::secondTarget() const { return second ? second->target : nullptr; }
