/*
 * Keeps a bar that joins several input records and owns one exit arrow and an optional exit point.
 * read stores the inputs only as pending names; relink later looks them up in the owning logic and
 * fills inputs. Until then write puts out both lists, so a record written before linking keeps its
 * inputs. The width w and opX follow the inputs in addInput, removeInput and dropInput, but not
 * during read or relink, because the width from the file already counts them.
 */
#include "logicdefs/SyncRep.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/ObjList.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/RecordWord.h"
#include "foundation/DbTextCodec.h"
#include "foundation/TimeFormat.h"
#include "logicdefs/LogkRep.h"
#include "logicdefs/NodeArrows.h"
#include "foundation/DbScan.h"

namespace {
constexpr int kEntryPointKind = 2;
constexpr int kExitPointKind = 3;
constexpr int kHeight = 10;
// The exit arrow leaves from the middle of the bottom edge, and the right edge's middle
// is where the exit point sits.
constexpr int kBottomAnchor = 0;
constexpr int kRightAnchor = 99;
constexpr int kArrowLength = 40;
constexpr int kHitMargin = 3;
// A description written for an input without one.
constexpr const char* kNoDescription = "***";

// Whether a record's description is the one an input line read back as: the line writes
// no description and the description "***" alike, and reads both as none.
bool sameAsRead(const char* description, const std::string& read)
{
    const std::string_view text = description && std::strcmp(description, kNoDescription) != 0 ? description : "";
    return text == read;
}

}  // namespace

// The delay owes nothing to the arrow, nor it to the delay: it is set with the box.
SyncRep::SyncRep(int x_, int y_, const char* text, WithoutArrow) : OperObj(kKind, x_, y_, text)
{
    w = kNarrowest;
    h = kHeight;
    setDelay("00:00:00");
}

SyncRep::SyncRep(int x_, int y_, const char* text) : SyncRep(x_, y_, text, WithoutArrow{})
{
    arrow = new ArrowRep(x + w / 2, y, kArrowLength, this);
    arrow->ends.setSource(this, kBottomAnchor);
    arrow->setAnchor(kBottomAnchor);
}

SyncRep::SyncRep(const SyncRep& from) : OperObj(kKind, from.x, from.y, from.name) { from.copyInto(this); }

SyncRep::~SyncRep()
{
    // clear leaves the arrow and exit point alone when deleted is already set, so they are freed
    // below. If clear did free them, both pointers are null and those steps do nothing.
    clear();
    delete arrow;
    arrow = nullptr;
    deleteExitPoint();
    forgetInLogic(this);
}

void SyncRep::copyInto(SyncRep* target) const
{
    // Copying onto itself has to stop here, since the target's arrow is deleted before the
    // source's arrow is copied.
    if (!target || target == this)
        return;
    target->inputs.removeAll();
    target->pending.clear();
    const_cast<SyncRep*>(this)->copyTo(target);
    arrival.copyTo(&target->arrival);
    target->delay = delay;
    target->storedWord = storedWord;
    delete target->arrow;
    target->arrow = arrow ? new ArrowRep(*arrow, target) : nullptr;
    target->deleteExitPoint();
    // A copied point does not register itself: the copy starts without inputs.
    target->exitPt = exitPt ? new PointRep(*exitPt, target) : nullptr;
    target->inputs.removeAll();
    // Set last, so that the id brought over by the base copy does not remain.
    target->id = -1;
}

void SyncRep::assignId()
{
    OperObj::assignId();
    if (arrow)
        arrow->assignId();
    arrival.assignId();
    if (exitPt)
        exitPt->assignId();
}

void SyncRep::deleteExitPoint()
{
    if (!exitPt)
        return;
    // The order matters: the member is nulled and the point leaves inputs before the logic is
    // told, so a call that comes back to this record finds neither, and a dropInput from there
    // does not narrow the bar. The point is deleted only after the others have let go of it.
    PointRep* point = exitPt;
    exitPt = nullptr;
    inputs.remove(point, 0);
    if (logic)
        logic->forget(point);
    delete point;
}

void SyncRep::clear()
{
    if (!deleted) {
        delete arrow;
        arrow = nullptr;
        deleteExitPoint();
    }
    inputs.removeAll();
    pending.clear();
    OperObj::clear();
}

void SyncRep::write(FILE* file)
{
    writeNodeArrow(file, arrow, this, x + w / 2, y);
    dbWriteNumbers(file, {delay, storedWord});
    arrival.write(file);
    // Not linked yet: the inputs go back out as the file named them, but for those whose
    // point or link already joined while the file was read (each input is one line).
    auto joined = [this](const PendingInput& entry) {
        for (int i = 0; i < inputs.count; ++i) {
            const BaseObj* input = inputs.items[i];
            if (input->kind == entry.type && entry.name == input->name &&
                sameAsRead(input->description, entry.description))
                return true;
        }
        return false;
    };
    std::vector<const PendingInput*> unjoined;
    for (const PendingInput& entry : pending)
        if (!joined(entry))
            unjoined.push_back(&entry);
    // The count has to equal the lines that follow, since read takes exactly that many. With 2
    // inputs joined and 3 names pending, one of them already joined, it is 2 + 2 = 4.
    dbWriteNumbers(file, {inputs.count + static_cast<int>(unjoined.size())});
    for (int i = 0; i < inputs.count; ++i) {
        const BaseObj* input = inputs.items[i];
        fprintf(file, "%d\t%s\t%s\n", input->kind, dbTokenWord(input->name).c_str(),
                input->description && *input->description ? input->description : kNoDescription);
    }
    for (const PendingInput* entry : unjoined)
        fprintf(file, "%d\t%s\t%s\n", entry->type, dbTokenWord(entry->name.c_str()).c_str(),
                entry->description.empty() ? kNoDescription : entry->description.c_str());
    OperObj::write(file);
    // A marker word goes out in both cases, because read expects one here from version 28 on.
    if (exitPt) {
        fprintf(file, "XPOINT\n");
        exitPt->write(file);
    } else {
        fprintf(file, "NULL\n");
    }
}

void SyncRep::read(FILE* file, int version)
{
    startRead();
    // The destructor resets the flag on each early return below. While it is set, addInput joins a
    // record without widening the bar.
    struct Reading {
        bool& flag;
        explicit Reading(bool& f) : flag(f) { flag = true; }
        ~Reading() { flag = false; }
    } during(reading);
    pending.clear();
    delete arrow;
    arrow = readNodeArrow(file, version, this);
    if (version >= 15) {
        // Versions 15 to 25 hold the box and no delay, 26 to 413 a time text after the stored
        // word, and 414 on the seconds as a number, which is the form write uses. Before 15, the
        // arrival's type stands in the box row, and its name follows the time text.
        if (version <= 25) {
            if (!scanned(dbScan(file, "%d\t%d\t%d\t%d\n", &x, &y, &w, &storedWord) == 4))
                return;
            delay = 0;
        } else if (version >= 414) {
            if (!scanned(dbScan(file, "%d\t%d\n", &delay, &storedWord) == 2))
                return;
        } else {
            if (!scanned(dbScan(file, "%d\n", &storedWord) == 1))
                return;
            setDelay(dbReadToken(file));
        }
        arrival.read(file, version);
    } else {
        int scope = 0;
        if (!scanned(dbScan(file, "%d\t%d\t%d\t%d\t%d\n", &x, &y, &w, &scope, &storedWord) == 5))
            return;
        arrival.type = scope;
        setDelay(dbReadToken(file));
        arrival.setName(dbReadToken(file));
    }
    int n = 0;
    // A negative count fails the read before any input is taken.
    if (!scanned(dbScan(file, "%d\n", &n) == 1 && n >= 0))
        return;
    for (int i = 0; i < n; ++i) {
        // Each line costs its bytes: a count past the end stops at the end.
        PendingInput entry;
        if (!scanned(!feof(file) && dbScan(file, "%d", &entry.type) == 1))
            return;
        entry.name = readRecordWord(file, kNameMax);
        entry.description = readRecordWord(file, kDescriptionMax);
        // Both words must be there: a missing description is written as "***", so an empty word
        // means the line is damaged.
        if (!scanned(!entry.name.empty() && !entry.description.empty()))
            return;
        // The name as its record stores it: "***" for none (a point that lost its owner),
        // '@' for a blank.
        entry.name.resize(std::strlen(dbDecodeToken(entry.name.data())));
        if (entry.description == kNoDescription)
            entry.description.clear();
        pending.push_back(std::move(entry));
    }
    {
        // The inner block ends the guard's life before the exit point is read.
        ArrowsAside aside{&arrow};
        OperObj::read(file, version);
    }
    // The kind word just read may say otherwise (the list puts it back once the record is
    // read); the exit point made below joins the inputs only of an owner of this kind.
    kind = kKind;
    if (version >= 28) {
        const std::string marker = readRecordWord(file);
        if (!scanned(!marker.empty()))
            return;
        if (markerPresent(marker)) {
            // An exit point the record already has is read into, not replaced, so pointers to it
            // stay valid.
            if (!exitPt)
                exitPt = new PointRep(0, 0, kExitPointKind, this);
            exitPt->read(file, version);
        }
    }
}

int SyncRep::rename(const char* text, int checkUnique)
{
    if (!OperObj::rename(text, checkUnique))
        return 0;
    // The point gets the name member, not the text passed in, so both hold the name as the base
    // stored it.
    if (exitPt)
        exitPt->rename(name, 0);
    return 1;
}

void SyncRep::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    if (number == kBottomAnchor) {
        *point = {x + w / 2, y + h};
    } else if (number == kRightAnchor) {
        *point = {x + w, y + h / 2};
    } else {
        // The inputs share the top edge evenly. With x 100, w 60 and 2 inputs there are 3 parts of
        // 20, so anchors 1 and 2 lie at 120 and 140. Without inputs there are 2 parts, which puts
        // anchor 1 in the middle at 130. The division is done first and drops its remainder.
        const int parts = inputs.count > 0 ? inputs.count + 1 : 2;
        *point = {x + number * (w / parts), y};
    }
}

// Joins without widening; a null or a record already among the inputs is ignored.
void SyncRep::addPoint(Base* point) { join(dynamic_cast<BaseObj*>(point), false); }

void SyncRep::relink()
{
    OperObj::relink();
    if (arrow)
        arrow->relink();
    if (exitPt)
        exitPt->relink();
    // The logic has to be set before this runs: without a LogkRep as owner no name is found, and
    // the pending names are dropped all the same.
    auto* owner = dynamic_cast<LogkRep*>(logic);
    // The width read already counts these inputs.
    auto find = [owner](const PendingInput& entry, const char* description) {
        return owner ? owner->findObject(entry.type, entry.name.c_str(), description) : nullptr;
    };
    for (const PendingInput& entry : pending) {
        BaseObj* found = find(entry, entry.description.c_str());
        // Read as none, the description may have been "***".
        if (!found && entry.description.empty())
            found = find(entry, kNoDescription);
        if (found)
            inputs.add(found, 1);
    }
    // Swapping with an empty vector also gives back the memory, which clear would keep. From here
    // on write has only the joined inputs to put out.
    std::vector<PendingInput>().swap(pending);
}

int SyncRep::check()
{
    if (arrow)
        arrow->check();
    if (exitPt)
        exitPt->check();
    return 1;
}

Base* SyncRep::forget(Base* record)
{
    BaseObj::forget(record);
    if (arrow)
        arrow->forget(record);
    dropInput(record);
    return nullptr;
}

int SyncRep::hitAnchor(int px, int py)
{
    // A hit on the bar or up to 3 outside it answers the number after the last input, so a bar
    // with 2 inputs answers 3.
    if (px >= x - kHitMargin && px <= x + w + kHitMargin && py >= y - kHitMargin && py <= y + h + kHitMargin)
        return inputs.count + 1;
    return -1;
}

BaseObj* SyncRep::getPoint(int type) { return type == kExitPointKind ? exitPt : OperObj::getPoint(type); }

BaseObj* SyncRep::attachPoint(BaseObj* point)
{
    if (!point || point->kind != kExitPointKind)
        return OperObj::attachPoint(point);
    auto* attached = dynamic_cast<PointRep*>(point);
    // A second exit point, or a record that is not a PointRep, is refused with null and stays the
    // caller's.
    if (exitPt || !attached)
        return nullptr;
    // From here the bar owns the point and deletes it in deleteExitPoint. The point takes over the
    // bar's name, description and owners, and gets a new id only if it has none.
    exitPt = attached;
    attached->rename(name, 0);
    attached->setDescription(description);
    attached->setScenario(scenario);
    attached->setLogic(logic);
    attached->setKnowledge(knowledge);
    attached->setBhvTree(bhvTree);
    if (attached->id == -1)
        attached->assignId();
    return attached;
}

int SyncRep::canAttach(int type)
{
    if (type == kExitPointKind)
        return exitPt ? 0 : 1;
    return OperObj::canAttach(type);
}

void SyncRep::deletePoint(int type)
{
    if (type == kExitPointKind) {
        deleteExitPoint();
        return;
    }
    // A point that goes leaves the inputs first, whatever the width.
    if (type == kEntryPointKind && entryPoint)
        dropInput(entryPoint);
    OperObj::deletePoint(type);
}

void SyncRep::setDescription(const char* text)
{
    if (arrow)
        arrow->setDescription(text);
    if (exitPt)
        exitPt->setDescription(text);
    OperObj::setDescription(text);
}

void SyncRep::reconnectArrow(KArray<BaseObj>* records)
{
    reconnectArrowEnd(arrow, records);
    // Joining again does no harm: join skips a missing point and one that is already an input, and
    // the width stays as it is.
    addPoint(entryPoint);
    addPoint(exitPt);
}

void SyncRep::setLogic(BaseObj* owner)
{
    if (arrow)
        arrow->setLogic(owner);
    if (exitPt)
        exitPt->setLogic(owner);
    OperObj::setLogic(owner);
}

BaseObj* SyncRep::findByKindId(int wantedKind, int wanted)
{
    // The base is asked first, so the exit point answers only when nothing else matched.
    if (BaseObj* hit = OperObj::findByKindId(wantedKind, wanted))
        return hit;
    if (exitPt && exitPt->belongsTo(wantedKind) && exitPt->id == wanted)
        return exitPt;
    return nullptr;
}

void SyncRep::join(BaseObj* record, bool widen)
{
    if (!record || inputs.contains(record))
        return;
    // The entry point goes to the front and so takes input anchor 1; other records are appended.
    // The bar grows only if the list really stored the record.
    const int stored = record->kind == kEntryPointKind ? inputs.insertAt(0, record) : inputs.add(record);
    if (stored && widen) {
        w += kInputWidth;
        // opX moves by the same amount as the right edge, so its distance from that edge stays the
        // same.
        opX += kInputWidth;
    }
}

void SyncRep::addInput(BaseObj* record) { join(record, !reading); }

void SyncRep::removeInput(BaseObj* record)
{
    // At the narrowest width the input is kept as well, unlike in dropInput, which removes the
    // record and only leaves the width alone.
    if (!record || w <= kNarrowest || !inputs.contains(record))
        return;
    inputs.remove(record, 0);
    w -= kInputWidth;
    opX -= kInputWidth;
}

void SyncRep::dropInput(const Base* record)
{
    bool found = false;
    // Runs backwards because removeAt shifts the later entries. A record listed more than once
    // loses all its entries but narrows the bar just once.
    for (int i = inputs.count - 1; i >= 0; --i)
        if (static_cast<const Base*>(inputs.items[i]) == record) {
            inputs.removeAt(i, 0);
            found = true;
        }
    if (found && w > kNarrowest) {
        w -= kInputWidth;
        opX -= kInputWidth;
    }
}

void SyncRep::setDelay(const char* text)
{
    // A null text is converted as an empty one, and blanks become '_' first, so "1 :05" is passed
    // on as "1_:05".
    std::string time = text ? text : "";
    for (char& ch : time)
        if (ch == ' ')
            ch = '_';
    delay = static_cast<int32_t>(timeTextToSeconds(time.c_str()));
}

void SyncRep::setEndKind(int k)
{
    if (!arrow)
        return;
    arrow->endKind = k;
    // A nonzero end kind switches immediate off; going back to 0 does not switch it on again.
    if (k != 0)
        arrow->immediate = 0;
}

int SyncRep::isArrowTarget(const BaseObj* record) const { return (record && arrow && arrow->target == record) ? 1 : 0; }

int SyncList::rename(const char* oldName, const char* description, const char* newName)
{
    // The new name is tested against the whole list here, so the record's own rename is called
    // with its unique check off. The answer is 0 for a null or taken name, and 1 otherwise, even
    // when no record has the old name.
    if (!newName || objListFind(records, newName))
        return 0;
    if (BaseObj* record = find(oldName, description))
        record->rename(newName, 0);
    return 1;
}
