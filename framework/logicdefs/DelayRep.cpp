#include "logicdefs/DelayRep.h"

#include <cstdlib>

#include "dbmodel/ArrowRep.h"
#include "foundation/DbTextCodec.h"
#include "logicdefs/NodeArrows.h"
#include "logicdefs/TriggerCopy.h"
#include "foundation/DbScan.h"

namespace {
constexpr int kArrowAnchor = 2;
constexpr int kArrowLength = 30;
constexpr int kHitRange = 5;
// Counter word of a record whose ends were checked.
constexpr int kChecked = -1;
}  // namespace

DelayRep::DelayRep(int x_, int y_, const char* text) : OperObj(kKind, x_, y_, text)
{
    trigger.link = this;
    w = 0;
    h = 0;
    resetDrawing();
    arrow = new ArrowRep(x, y, kArrowLength, 0, this);
    arrow->ends.setSource(this, kArrowAnchor);
    arrow->anchor = kArrowAnchor;
}

DelayRep::DelayRep(const DelayRep& from) : OperObj(kKind, from.x, from.y, from.name)
{
    const_cast<DelayRep&>(from).copyTo(this);
    copyTrigger(&trigger, from.trigger, this);
    from.rate.copyTo(&rate);
    radius = from.radius;
    attached = from.attached;
    id = -1;
    if (from.arrow)
        arrow = new ArrowRep(*from.arrow, this);
}

DelayRep::~DelayRep()
{
    delete arrow;
    arrow = nullptr;
    forgetInLogic(this);
}

void DelayRep::assignId()
{
    trigger.link = this;
    OperObj::assignId();
    if (arrow)
        arrow->assignId();
}

void DelayRep::clear()
{
    if (!deleted) {
        delete arrow;
        arrow = nullptr;
    }
    OperObj::clear();
}

void DelayRep::write(FILE* file)
{
    writeNodeArrow(file, arrow, this, x, y);
    dbWriteNumbers(file, {radius});
    trigger.write(file);
    OperObj::write(file);
    rate.write(file);
}

void DelayRep::read(FILE* file, int version)
{
    startRead();
    if (!arrow)
        arrow = new ArrowRep(0, 0, this);
    arrow->read(file, version);
    // The old flag words: A and B the time reference, C random and D fixed timing,
    // E event and F condition mode; G is not used.
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
    if (version <= 25) {
        scanned(dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &x, &y, &radius, &a, &b, &c, &d, &e, &f, &g) ==
                10);
    } else if (version <= 68) {
        scanned(dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &radius, &a, &b, &c, &d, &e, &f, &g) == 8);
        setTriggerTime(trigger.timeA, dbReadToken(file));
        setTriggerTime(trigger.timeB, dbReadToken(file));
        setTriggerTime(trigger.timeC, dbReadToken(file));
        trigger.setCondition(dbReadToken(file));
        if (version >= 65) {
            snprintf(trigger.name, sizeof trigger.name, "%s", dbReadToken(file));
        }
    } else if (version <= 71) {
        scanned(dbScan(file, "%d\t%d\t%d\t%d\t%d\n", &radius, &c, &d, &e, &f) == 5);
        trigger.read(file, version);
    } else {
        scanned(dbScan(file, "%d\n", &radius) == 1);
        trigger.read(file, version);
    }
    if (version <= 68) {
        if (b != 0)
            trigger.selector = b;
        else if (a != 0)
            trigger.selector = a;
    }
    {
        ArrowsAside aside{&arrow};
        OperObj::read(file, version);
    }
    rate.read(file, version);
    if (version <= 70)
        moveSnippetToTrigger(&snippet(3), &trigger);
    if (version <= 71) {
        trigger.reset();
        if (d != 0)
            trigger.switchA = 13;
        else if (c != 0)
            trigger.switchA = 17;
        if (e != 0)
            trigger.switchB = 14;
        if (f != 0)
            trigger.switchC = 15;
    }
    trigger.link = this;
}

void DelayRep::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    switch (number) {
    case 0:
    case 1: *point = {x, y - radius}; break;
    case 2: *point = {x, y + radius}; break;
    case 3: *point = {x - radius, y}; break;
    case 4: *point = {x + radius, y}; break;
    default: break;
    }
}

Base* DelayRep::isSelected() { return arrow ? arrow->isSelected() : nullptr; }

void DelayRep::relink()
{
    OperObj::relink();
    if (arrow)
        arrow->relink();
}

int DelayRep::check()
{
    if (arrow)
        arrow->check();
    setStatus(kChecked);
    return 1;
}

Base* DelayRep::forget(Base* record)
{
    BaseObj::forget(record);
    if (arrow)
        arrow->forget(record);
    return nullptr;
}

int DelayRep::hitAnchor(int px, int py)
{
    for (int number = 1; number <= 4; ++number) {
        Point2i at;
        getAnchor(number, &at);
        if (abs(at.x - px) <= kHitRange && abs(at.y - py) <= kHitRange)
            return number;
    }
    return -1;
}

void DelayRep::setDescription(const char* text)
{
    if (arrow)
        arrow->setDescription(text);
    OperObj::setDescription(text);
}

void DelayRep::setLogic(BaseObj* owner)
{
    OperObj::setLogic(owner);
    if (arrow)
        arrow->setLogic(owner);
}

void DelayRep::reconnectArrow(KArray<BaseObj>* records) { reconnectArrowEnd(arrow, records); }

void DelayRep::resetDrawing()
{
    opX = x + radius + 2;
    opY = y - 16;
}

void DelayRep::setEndKind(int k)
{
    if (!arrow)
        return;
    arrow->endKind = k;
    if (k != 0)
        arrow->immediate = 0;
}

int DelayRep::isTarget(const BaseObj* record) const { return (arrow && record && arrow->target == record) ? 1 : 0; }

int DelayList::remove(BaseObj* record)
{
    auto* delay = dynamic_cast<DelayRep*>(record);
    if (delay && delay->attached)
        return 0;
    return NodeList::remove(record);
}

void DelayList::copyTo(NodeList& other)
{
    other.records.removeAll();
    for (int i = 0; i < records.count; ++i) {
        auto* delay = dynamic_cast<DelayRep*>(records.items[i]);
        if (!delay || delay->attached || delay->hasDescription())
            continue;
        auto* copy = new DelayRep(*delay);
        if (!other.records.add(copy))
            delete copy;
    }
}

int DelayList::allSelectedConnected()
{
    int selected = 0;
    for (int i = 0; i < records.count; ++i) {
        auto* delay = dynamic_cast<DelayRep*>(records.items[i]);
        if (!delay || delay->selectCount <= 0)
            continue;
        ++selected;
        if (delay->inputList()->count == 0)
            return 0;
        BaseObj* target = delay->arrow ? delay->arrow->target : nullptr;
        if (target && target->selectCount <= 0)
            return 0;
    }
    return selected > 0 ? 1 : 0;
}
