#include "logicdefs/CntxtRep.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "dbmodel/PointRep.h"
#include "dbmodel/RecordWord.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
constexpr int kEntryKind = 2;
constexpr int kExitKind = 3;

bool within(int a, int b, int range) { return abs(a - b) <= range; }

// A rule whose file named another owner stays with the context that holds it.
void reportForeignOwner(const RuleRep* rule, const CntxtRep* context)
{
    if (FILE* log = simOutLog())
        fprintf(log, "Rule <%s> names the owner <%s>: context <%s> holds it and owns it\n", rule->name,
                rule->pendingOwnerName(), context->name);
}
}  // namespace

// A context has no transition: made without the arrow a node is made with.
CntxtRep::CntxtRep(int x_, int y_, const char* text) : StateObj(kKind, x_, y_, text, ForCopy{})
{
    rate.active = 1;
    rate.phase = 0;
    rate.base = 30;
}

CntxtRep::CntxtRep(const CntxtRep& from) : StateObj(kKind, from.x, from.y, from.name)
{
    deleteArrow();
    const_cast<CntxtRep&>(from).copyTo(this);
}

CntxtRep::~CntxtRep()
{
    if (knowledge) {
        for (int type : {kEntryKind, kExitKind})
            if (BaseObj* point = getPoint(type))
                knowledge->forget(point);
        knowledge->forget(this);
    }
}

void CntxtRep::copyTo(BaseObj* destRecord)
{
    auto* dest = dynamic_cast<CntxtRep*>(destRecord);
    if (!dest) {
        StateObj::copyTo(destRecord);
        return;
    }
    if (dest == this)
        return;
    StateObj::copyTo(dest);
    dest->deleteArrow();
    rate.copyTo(&dest->rate);
    endReaction.copyTo(&dest->endReaction);
    dest->flagWord = flagWord;
    for (int i = 0; i < 4; ++i)
        dest->anchors[i] = anchors[i];
    dest->rules.clear(1);
    for (int i = 0; i < rules.count; ++i) {
        auto* rule = static_cast<RuleRep*>(rules.items[i]->clone());
        rule->setOwner(dest);
        if (!dest->rules.add(rule))
            delete rule;
    }
    dest->id = -1;
}

void CntxtRep::assignId()
{
    StateObj::assignId();
    endReaction.assignId();
    for (int i = 0; i < rules.count; ++i)
        rules.items[i]->assignId();
}

void CntxtRep::clear()
{
    if (winWord)
        return;
    rules.clear(1);
    StateObj::clear();
}

void CntxtRep::write(FILE* file)
{
    rate.write(file);
    StateObj::write(file);
    endReaction.write(file);
    dbWriteNumbers(file, {rules.count});
    for (int i = 0; i < rules.count; ++i)
        rules.items[i]->write(file);
}

void CntxtRep::read(FILE* file, int version)
{
    startRead();
    rules.clear(1);
    rate.read(file, version);
    StateObj::read(file, version);
    // A context has no transition, whatever the arrow marker said.
    deleteArrow();
    endReaction.read(file, version);
    int n = 0;
    if (!scanned(dbScan(file, "%d\n", &n) == 1 && n >= 0))
        return;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build rules.
        if (!scanned(!feof(file) && !ferror(file)))
            return;
        auto* rule = new RuleRep(this);
        const long before = ftell(file);
        rule->read(file, version);
        if (!scanned(!rule->readDamaged() && streamMovedOn(file, before))) {
            delete rule;
            return;
        }
        if (!rules.add(rule))
            delete rule;
    }
}

void CntxtRep::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    switch (number) {
    case 1: *point = {x, y}; break;
    case 2: *point = anchors[0]; break;
    case 3: *point = anchors[1]; break;
    case 4: *point = {x, y + w / 6 + h}; break;
    case 5: *point = anchors[2]; break;
    case 6: *point = anchors[3]; break;
    default: break;
    }
}

int CntxtRep::hitAnchor(int px, int py)
{
    for (int number = 1; number <= 6; ++number) {
        Point2i at{x, y};
        getAnchor(number, &at);
        if (within(at.x, px, kHitRange) && within(at.y, py, kHitRange))
            return number;
    }
    return -1;
}

int CntxtRep::pointAnchor(int type)
{
    if (type == kEntryKind)
        return 1;
    if (type == kExitKind)
        return 4;
    return -1;
}

void CntxtRep::relink()
{
    StateObj::relink();
    for (PointRep* point : {entryPoint, exitPoint})
        if (point)
            point->setOwner(this, 0);
    for (int i = 0; i < rules.count; ++i) {
        RuleRep* rule = rules.items[i];
        rule->relink();
        if (rule->id < 0)
            rule->assignId();
        const char* named = rule->pendingOwnerName();
        if (!named)
            continue;
        if (rule->pendingOwnerKind() != kKind || strcmp(named, name) != 0)
            reportForeignOwner(rule, this);
        rule->setOwner(this);
    }
}

int CntxtRep::check()
{
    for (int i = 0; i < rules.count; ++i)
        rules.items[i]->check();
    setStatus(-1);
    return 1;
}

int CntxtRep::addRule(RuleRep* rule)
{
    if (!rule || rules.contains(rule))
        return 0;
    if (!rules.add(rule))
        return 0;
    rule->setOwner(this);
    return 1;
}

RuleRep* CntxtRep::newItem(int kind_, const char* text)
{
    if (kind_ != RuleRep::kKind)
        return nullptr;
    auto* rule = new RuleRep(this, text);
    rule->assignId();
    if (!rules.add(rule)) {
        delete rule;
        return nullptr;
    }
    return rule;
}

void CntxtRep::releaseRule(RuleRep* rule, int mode)
{
    if (mode == -1)
        mode = rules.mode;
    // A rule is always an object of its own: freeing stands for deleting it.
    if (mode == 1 || mode == 2)
        delete rule;
    else if (rule->owner == this)
        rule->setOwner(nullptr);
}

int CntxtRep::removeRule(RuleRep* rule, int mode)
{
    if (!rule || !rules.contains(rule))
        return 0;
    rules.remove(rule, 0);
    releaseRule(rule, mode);
    return 1;
}

int CntxtRep::removeRuleAt(int index, int mode)
{
    if (index < 0 || index >= rules.count)
        return 0;
    RuleRep* rule = rules.items[index];
    rules.removeAt(index, 0);
    releaseRule(rule, mode);
    return 1;
}

int CntxtRep::visitRules(int kind_, void*)
{
    int visited = 0;
    for (int i = 0; i < rules.count; ++i) {
        RuleRep* rule = rules.items[i];
        if ((kind_ != kAnyKind && rule->kind != kind_) || rule->auxWord != 0)
            continue;
        ++rule->auxWord;
        ++visited;
    }
    return visited;
}
