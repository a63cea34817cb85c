/*
 * Implements the connection points of nodes, each with a trigger, a rate and a reaction. A point
 * knows its owner in two ways: as a pointer once linked, or as a name and kind taken from the file
 * until relink() looks the node up. The point's own name follows the owner's, and write() puts out
 * whichever form of the owner is at hand. read() accepts several older layouts and converts their
 * single trigger kind into the present three switches. Points of a synchro are also entered in
 * that synchro's inputs.
 */
#include "dbmodel/PointRep.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/NodeLookup.h"
#include "dbmodel/RecordWord.h"
#include "dbmodel/SimpleObj.h"
#include "dbmodel/SynchroInputs.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSplit.h"

namespace {
constexpr int kEntryKind = 2;
constexpr int kStateKind = 70;
constexpr int kSynchroKind = 10;
// A synchro's exit point sits apart from the box anchors.
constexpr int kSynchroExitAnchor = 99;
constexpr int kHitRange = 10;
// Far corner of the pick square, from the point.
constexpr int kPickSize = 9;

// Whether the line ahead holds one number alone, the stream left where it was. After a
// "NULL" owner word that number is the kind of an owner named "NULL": the line that
// follows a point without owner holds five numbers or more in every layout.
bool kindLineAhead(FILE* file)
{
    const long at = ftell(file);
    if (at < 0)
        return false;
    char line[64];
    const bool read = fgets(line, sizeof line, file) != nullptr;
    // The stream is put back even when reading failed, since the caller goes on from the same
    // place in either case.
    if (fseek(file, at, SEEK_SET) != 0 || !read)
        return false;
    int kind = 0;
    int used = 0;
    // Accepts "70" with its line end, but not "3 10 20 1 0", where text remains after the first
    // number. A line too long for the buffer has no line end in it and is refused as well.
    return sscanf(line, "%d%n", &kind, &used) == 1 && strspn(line + used, " \t\r\n") == strlen(line + used) &&
           strchr(line, '\n') != nullptr;
}

// The pick box beside a point's place; the place comes from the file, so the box is held
// to what an int32_t holds.
int32_t pickRight(int32_t x) { return static_cast<int32_t>(std::min<int64_t>(int64_t{x} + kPickSize, INT32_MAX)); }
// Computes in 64 bits so that the subtraction cannot overflow. A y of 100 gives 91, and a y at the
// lowest int32_t value stays there.
int32_t pickBelow(int32_t y) { return static_cast<int32_t>(std::max<int64_t>(int64_t{y} - kPickSize, INT32_MIN)); }

// The kinds for which relink() searches; a pending owner of another kind is not looked up and the
// point ends without an owner.
bool ownsNodeList(int kind)
{
    switch (kind) {
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
    case 13:
    case 70: return true;
    default: return false;
    }
}

// A square, not a circle, with its edges included: for a point at 100, 110 still hits and 111 does
// not.
bool near(int ax, int ay, int bx, int by) { return abs(ax - bx) <= kHitRange && abs(ay - by) <= kHitRange; }

void copyTimeText(char (&field)[10], const char* text)
{
    // Blanks turn into underscores, the text is cut to nine characters, and null or empty text
    // becomes a zero time.
    std::string stored = text ? text : "";
    for (char& ch : stored)
        if (ch == ' ')
            ch = '_';
    strncpy(field, stored.c_str(), sizeof field - 1);
    field[sizeof field - 1] = '\0';
    if (!*field)
        strcpy(field, "00:00:00");
}

}  // namespace

PointRep::PointRep(int x_, int y_, int kind_, BaseObj* owner_) : BaseObj(kind_, "Point"), owner(owner_)
{
    takeOwnerName();
    trigger.link = this;
    if (owner)
        scenario = owner->scenario;
    // Entry points start with a cycle trigger and exit code 0, all others with a condition trigger
    // and exit code 1.
    if (kind == kEntryKind) {
        trigger.switchA = kTriggerCycleList;
        exitCode = 0;
    } else {
        trigger.switchC = kTriggerCondition;
        exitCode = 1;
    }
    // A null owner, or one that is not a SimpleObj, makes the cast yield null and the anchor -1.
    auto* node = dynamic_cast<SimpleObj*>(owner);
    anchor = node ? node->pointAnchor(kind) : -1;
    // Both entries and exits of a synchro are registered as inputs; only the exits get the
    // separate anchor. clear() undoes the registration.
    if (owner && owner->kind == kSynchroKind) {
        if (auto* synchro = dynamic_cast<SynchroInputs*>(owner))
            synchro->addInput(this);
        if (kind != kEntryKind)
            anchor = kSynchroExitAnchor;
    }
    setPosition(x_, y_);
}

PointRep::PointRep(const PointRep& from, BaseObj* owner_) : BaseObj(from.kind, "Point")
{
    const_cast<PointRep&>(from).copyTo(this);
    TriggerRep::assign(&trigger, &from.trigger);
    // The copy gets its own condition text, so that the two triggers do not depend on one string.
    trigger.condition = from.trigger.condition ? strDup(from.trigger.condition) : nullptr;
    trigger.code1.copyTextAndName(from.trigger.code1);
    trigger.code2.copyTextAndName(from.trigger.code2);
    from.rate.copyTo(&rate);
    from.react.copyTo(&react);
    reserved = from.reserved;
    anchor = from.anchor;
    x = from.x;
    y = from.y;
    exitCode = from.exitCode;
    repeat = from.repeat;
    pickX = from.pickX;
    pickY = from.pickY;
    // The copy must not pass for the source: it has no id yet, and its trigger has to lead back to
    // the copy.
    id = -1;
    trigger.link = this;
    owner = owner_;
    // A copy made for an owner is linked to it.
    pendingOwnerKind = owner ? -1 : from.pendingOwnerKind;
    // A copy made without an owner keeps the source's pending name and can still be linked by
    // relink().
    if (!owner && from.ownerName)
        ownerName = strDup(from.ownerName);
    takeOwnerName();
}

// The synchro hears of a point that goes through clear; the destructor leaves
// the owner alone, which may already be on its way out.
PointRep::~PointRep() { free(ownerName); }

// Calls Root::rename() directly. Without an owner the name becomes empty.
void PointRep::takeOwnerName() { Root::rename(owner ? owner->name : "", 0); }

void PointRep::leaveSynchro()
{
    // Nothing to do when either side is already marked deleted.
    if (!owner || owner->kind != kSynchroKind || deleted || owner->deleted)
        return;
    if (auto* synchro = dynamic_cast<SynchroInputs*>(owner))
        synchro->removeInput(this);
}

void PointRep::assignId()
{
    // The react part gets its id together with the point.
    trigger.link = this;
    BaseObj::assignId();
    react.assignId();
}

void PointRep::clear()
{
    // Comes first, while the point is not yet cleared and its owner can still be reached.
    leaveSynchro();
    trigger.clear();
    BaseObj::clear();
}

void PointRep::write(FILE* file)
{
    if (owner) {
        // The description goes out with the point because relink() hands it to findNode() along
        // with the owner's name and kind.
        BaseObj::setDescription(owner->description);
        if (strcmp(name, owner->name) != 0)
            takeOwnerName();
        // As a token, so that a name without letters or with a blank stays one word.
        fprintf(file, "%s\n%d\n", dbTokenWord(owner->name).c_str(), owner->kind);
    } else if (ownerName) {
        // Not linked yet: the owner goes back out as the file named it.
        fprintf(file, "%s\n%d\n", dbTokenWord(ownerName).c_str(), pendingOwnerKind);
    } else {
        fprintf(file, "NULL\n");
    }
    // The same six numbers, in the same order, as the layout read() uses for versions above 226.
    dbWriteNumbers(file, {anchor, x, y, exitCode, repeat, reserved});
    trigger.write(file);
    react.write(file);
    BaseObj::write(file);
    rate.write(file);
}

void PointRep::read(FILE* file, int version)
{
    // Old owner data is dropped first, so that a failed read does not leave the point tied to its
    // former owner.
    free(ownerName);
    ownerName = nullptr;
    owner = nullptr;
    pendingOwnerKind = -1;
    const std::string word = readRecordWord(file);
    if (word != "NULL" || kindLineAhead(file)) {
        if (dbScan(file, "%d\n", &pendingOwnerKind) != 1)
            return;
        // A name of nothing but NUL bytes names no owner: it could not be written back.
        if (word.empty())
            pendingOwnerKind = -1;
        else
            ownerName = strDup(dbDecodeToken(std::string(word).data()));
    }

    int oldKind = 0;
    // Stays 1 for the layouts without this flag, so their fixed-time triggers remain fixed.
    int timeKindFlag = 1;
    // Up to version 14 there are eight numbers with the react value and name inline; up to 70
    // seven numbers and a separate react record; 71 adds a second line with the time flag; up to
    // 226 five numbers; later ones add reserved. A line that does not match ends the read at that
    // place.
    if (version <= 14) {
        int timeReference = 0;
        if (dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &anchor, &x, &y, &exitCode, &repeat, &oldKind,
                   &timeReference, &react.value) != 8)
            return;
        copyTimeText(trigger.timeC, dbReadToken(file));
        trigger.setCondition(dbReadToken(file));
        react.setName(dbReadToken(file));
        trigger.selector = timeReference;
        trigger.reset();
    } else if (version <= 70) {
        int timeReference = 0;
        if (dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &anchor, &x, &y, &exitCode, &repeat, &oldKind,
                   &timeReference) != 7)
            return;
        copyTimeText(trigger.timeC, dbReadToken(file));
        trigger.setCondition(dbReadToken(file));
        // Files before version 65 hold no trigger name, and trying to read one would take a token
        // of the next record.
        if (version >= 65) {
            strncpy(trigger.name, dbReadToken(file), sizeof trigger.name - 1);
            trigger.name[sizeof trigger.name - 1] = '\0';
        }
        trigger.selector = timeReference;
        trigger.reset();
        react.read(file, version);
    } else if (version == 71) {
        int skipped = 0;
        if (dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\n", &anchor, &x, &y, &exitCode, &repeat, &oldKind) != 6 ||
            dbScan(file, "%d\t%d\n", &skipped, &timeKindFlag) != 2)
            return;
        trigger.read(file, version);
        trigger.reset();
        react.read(file, version);
    } else if (version <= 226) {
        if (dbScan(file, "%d\t%d\t%d\t%d\t%d\n", &anchor, &x, &y, &exitCode, &repeat) != 5)
            return;
        trigger.read(file, version);
        react.read(file, version);
    } else {
        if (dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\n", &anchor, &x, &y, &exitCode, &repeat, &reserved) != 6)
            return;
        trigger.read(file, version);
        react.read(file, version);
    }
    BaseObj::read(file, version);
    rate.read(file, version);

    if (version <= 70) {
        // Old points kept their trigger code in the third snippet.
        CodeBlock& old = snippet(3);
        if (old.text && *old.text) {
            trigger.code1.copyTextAndName(old);
            // The text now lives in the trigger; dropping it here keeps it from being stored
            // twice.
            old.releaseText();
        }
    }
    if (version <= 71)
        convertOldTrigger(oldKind, timeKindFlag);
    // The pick corner is not in the file and is derived from the place just read.
    pickX = pickRight(x);
    pickY = pickBelow(y);
}

void PointRep::convertOldTrigger(int oldKind, int timeKindFlag)
{
    // One old number becomes one of three switches. A fixed-time kind with timeKindFlag 0,
    // possible only in version 71, turns into a random time; the event and fact kinds go to
    // switchB unchanged.
    switch (oldKind) {
    case kTriggerCycleList: trigger.switchA = kTriggerCycleList; break;
    case kTriggerFixedTime: trigger.switchA = timeKindFlag ? kTriggerFixedTime : kTriggerRandomTime; break;
    case kTriggerEvent:
    case kTriggerFact:
    case kTriggerEventAlt: trigger.switchB = oldKind; break;
    case kTriggerCondition: trigger.switchC = kTriggerCondition; break;
    default: break;
    }
}

void PointRep::relink()
{
    BaseObj::relink();
    // Without a pending name the point is either linked already or has no owner, and the present
    // pointer stays.
    if (!ownerName)
        return;
    BaseObj* found = nullptr;
    if (ownsNodeList(pendingOwnerKind))
        if (auto* scope = dynamic_cast<NodeLookup*>(logic))
            found = scope->findNode(pendingOwnerKind, ownerName, description);
    // The name is given up whether or not a node was found, so the lookup happens once: the nodes
    // must be in place before this call. When none is found the point has no owner and an empty
    // name.
    free(ownerName);
    ownerName = nullptr;
    owner = found;
    pendingOwnerKind = -1;
    takeOwnerName();
}

int PointRep::hitAnchor(int px, int py)
{
    if (near(px, py, x, y))
        return 1;
    if (owner && isLinked()) {
        // Starts from the point's own place, so if getAnchor() leaves it unchanged, the middle is
        // simply the point again.
        Point2i at{x, y};
        owner->getAnchor(anchor, &at);
        // The middle of the connection counts as a hit too. With the point at (0,0) and the anchor
        // at (100,40), that is (50,20), hit from 40 to 60 across and from 10 to 30 down.
        if (near(px, py, (x + at.x) / 2, (y + at.y) / 2))
            return 1;
    }
    return -1;
}

int PointRep::belongsTo(int wantedKind) const
{
    if (kind == wantedKind)
        return 1;
    // The owner's kind counts only while the point is linked.
    return (isLinked() && owner && owner->kind == wantedKind) ? 1 : 0;
}

void PointRep::setOwner(BaseObj* newOwner, int flag)
{
    // The pending name has to go, or a later relink() would replace the new owner with the one
    // from the file.
    free(ownerName);
    ownerName = nullptr;
    pendingOwnerKind = -1;
    owner = newOwner;
    takeOwnerName();
    // With the flag set, a point given to a state loses its repeat setting.
    if (flag && owner && owner->kind == kStateKind)
        repeat = 0;
}

void PointRep::setPosition(int px, int py)
{
    x = px;
    y = py;
    // The corner follows each move; (100,50) gives a pick corner of (109,41).
    pickX = pickRight(x);
    pickY = pickBelow(y);
}

void PointRep::placeAtAnchor(int ownerAnchor, int dx, int dy)
{
    if (!owner || !isLinked())
        return;
    Point2i at{x, y};
    // Uses the anchor asked for and leaves the anchor field as it is; dx and dy shift the point
    // from there.
    owner->getAnchor(ownerAnchor, &at);
    setPosition(at.x + dx, at.y + dy);
}

FArray<char>* PointRep::eventNames() const
{
    // For event triggers the condition text is a comma-separated list of event names. Other
    // triggers give null, whereas an event trigger without text still goes through the split, as
    // an empty string.
    if (trigger.switchB != kTriggerEvent && trigger.switchB != kTriggerEventAlt)
        return nullptr;
    return strSplitList(trigger.condition ? trigger.condition : "", ',', 0);
}
