/*
 * Keeps one PDU handler's settings, code and user data, and ties it to the handler its exit arrow
 * leads to. A record is built empty or with a name, filled by read, and then needs relink, which
 * turns the arrow's stored target name into a pointer by asking the owning PduList. Write and read
 * must keep the same field order, since the text format has no field names. Copies share the list
 * pointer but get a number of their own.
 */
#include "network/PduRep.h"

#include <initializer_list>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/UsrInterface.h"
#include "dbmodel/UsrVariable.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Identifiers.h"
#include "foundation/StringSearch.h"
#include "network/PduList.h"

namespace {

// The PDU type names of IEEE 1278.1, by type number.
constexpr const char* kPduKindNames[PduRep::kLastKind + 1] = {
    "Other",
    "Entity_State",
    "Fire",
    "Detonation",
    "Collision",
    "Service_Request",
    "Resupply_Offer",
    "Resupply_Received",
    "Resupply_Cancel",
    "Repair_Complete",
    "Repair_Response",
    "Create_Entity",
    "Remove_Entity",
    "Start_Resume",
    "Stop_Freeze",
    "Acknowledge",
    "Action_Request",
    "Action_Response",
    "Data_Query",
    "Set_Data",
    "Data",
    "Event_Report",
    "Message",
    "Electromagnetic_Emission",
    "Designator",
    "Transmitter",
    "Signal",
    "Receiver",
    "IFF_ATC_NAVAIDS",
    "Underwater_Acoustic",
    "Supplemental_Emission_Entity_State",
    "Intercom_Signal",
    "Intercom_Control",
    "Aggregate_State",
    "Is_Group_Of",
    "Transfer_Control",
    "Is_Part_Of",
    "Minefield_State",
    "Minefield_Query",
    "Minefield_Data",
    "Minefield_Response_NAK",
    "Environmental_Process",
    "Gridded_Data",
    "Point_Object_State",
    "Linear_Object_State",
    "Areal_Object_State",
    "TSPI",
    "Appearance",
    "Articulated_Parts",
    "LE_Fire",
    "LE_Detonation",
    "Create_Entity_R",
    "Remove_Entity_R",
    "Start_Resume_R",
    "Stop_Freeze_R",
    "Acknowledge_R",
    "Action_Request_R",
    "Action_Response_R",
    "Data_Query_R",
    "Set_Data_R",
    "Data_R",
    "Event_Report_R",
    "Comment_R",
    "Record_R",
    "Set_Record_R",
    "Record_Query_R",
    "Collision_Elastic",
    "Entity_State_Update",
    "Directed_Energy_Fire",
    "Entity_Damage_Status",
    "IO_Action",
    "IO_Report",
    "Attribute",
};

// Hits count within this distance on both axes, bounds included.
constexpr int kAnchorHitRange = 10;
// The arrow leaves from the middle of the bottom side.
constexpr int kArrowAnchor = 5;
constexpr int kDataModelKind = 40;
// Status word of a record whose arrow did not link.
constexpr int kLinkFailed = 11;

bool near(const Point2i& at, int px, int py)
{
    return std::abs(at.x - px) <= kAnchorHitRange && std::abs(at.y - py) <= kAnchorHitRange;
}

}  // namespace

const char* PduRep::kindName(int code) { return code >= 0 && code <= kLastKind ? kPduKindNames[code] : "???"; }

// Scans the table from 0 upwards, so the index of the first matching name is the code.
int PduRep::kindByName(const char* text)
{
    for (int code = 0; code <= kLastKind; ++code)
        if (strEqual(kPduKindNames[code], text))
            return code;
    return -1;
}

PduRep::PduRep(int x_, int y_, const char* text) : StateObj(kKind, x_, y_, text), homeX(x_), homeY(y_)
{
    // The table spells this name "Other", so the match that ignores case gives code 0.
    pduKind = kindByName("OTHER");
    // The arrow starts here and has no target until one is set or relink finds it by name.
    if (arrow) {
        arrow->setAnchor(kArrowAnchor);
        arrow->ends.setSource(this, kArrowAnchor);
        arrow->setTargetRep(nullptr);
    }
}

PduRep::PduRep(const PduRep& source) : StateObj(kKind, 0, 0, nullptr) { const_cast<PduRep&>(source).copyTo(this); }

PduRep::~PduRep() = default;

// Frees the code text and drops the user data interface; the settings words declared in this
// class, such as pduKind and trigger, are not reset here.
void PduRep::clear()
{
    StateObj::clear();
    userCode.releaseText();
    dropInterface();
}

void PduRep::setLabel(const char* text) { usrCopyField(label, sizeof label, text ? text : ""); }

void PduRep::setDataModel(const char* text) { usrCopyField(dataModel, sizeof dataModel, text ? text : ""); }

// Fields go out in the order in which read takes them for the newest version. A field added here
// needs a version test in read, or older files fall out of step.
void PduRep::write(FILE* file)
{
    StateObj::write(file);
    dbWriteToken(file, label);
    fprintf(file, "%d\n", pduKind);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\n", trigger, always, direction, option, trace);
    fprintf(file, "%d\t%d\n", homeX, homeY);
    cycleRate.write(file);
    dbWriteToken(file, dataModel);
    userCode.write(file);
    userData.write(file, this);
}

void PduRep::read(FILE* file, int version)
{
    // A failed scan does not stop the read. Each outcome is passed to scanned, and
    // PduList::readBody asks readDamaged afterwards and discards the record.
    startRead();
    StateObj::read(file, version);
    // A PDU definition is one whatever kind its record gives: another kind (an entry
    // point's) makes the arrow that targets it write an id where the PDU's name belongs.
    kind = kKind;
    setLabel(dbReadToken(file));
    // Up to version 653 a name stands here instead of a number. Its token must still be consumed
    // to keep the following fields in step, and pduKind keeps the value it had.
    if (version > 653)
        scanned(fscanf(file, "%d\n", &pduKind) == 1);
    else
        dbReadToken(file);  // the kind was named then, and is not taken over
    scanned(fscanf(file, "%hd\t%hd\t%hd\t%hd\t%hd\n", &trigger, &always, &direction, &option, &trace) == 5);
    scanned(fscanf(file, "%d\t%d\n", &homeX, &homeY) == 2);
    // The cycle rate's read gives no result that is used here, so a file position that did not
    // move counts as a failure.
    const long before = ftell(file);
    cycleRate.read(file, version);
    scanned(ftell(file) != before);
    setDataModel(dbReadToken(file));
    userCode.read(file, version);
    scanned(userData.read(file, version, this, true) == 1);
    scanned(!ferror(file));
}

// Answers 0 without changing anything when checkUnique is set and the list already has the new
// identifier. A text that gives an empty or unchanged identifier skips the check and goes straight
// to the base class.
int PduRep::rename(const char* text, int checkUnique)
{
    const std::string fresh = makeIdentifier(text ? text : "", nullptr);
    if (!fresh.empty() && fresh != name) {
        if (checkUnique && list && list->find(fresh.c_str()))
            return 0;
        // Must run before the base class changes the name, because the group is looked up under
        // the old one.
        userData.renameGroup(name, fresh.c_str());
    }
    return Base::rename(text, checkUnique);
}

// The box is centred on x, y, with w and h as half sizes. With x 100, y 50, w 30 and h 20, anchors
// 1 to 4 are the corners (70,30), (70,70), (130,70) and (130,30), and 5 is (100,70). Other numbers
// leave the point as it was.
void PduRep::getAnchor(int number, Point2i* point)
{
    if (!point)
        return;
    switch (number) {
    case 1: *point = {x - w, y - h}; break;
    case 2: *point = {x - w, y + h}; break;
    case 3: *point = {x + w, y + h}; break;
    case 4: *point = {x + w, y - h}; break;
    case 5: *point = {x, y + h}; break;
    default: break;
    }
}

// The lowest number wins where ranges overlap. With the box at 100, 50 and half sizes 30 and 20, a
// hit at (80,40) lies exactly 10 from anchor 1 on both axes and gives 1, while (81,40) gives -1.
int PduRep::hitAnchor(int px, int py)
{
    for (int number = 1; number <= 5; ++number) {
        Point2i at;
        getAnchor(number, &at);
        if (near(at, px, py))
            return number;
    }
    return -1;
}

// Restores the pointers that a file cannot hold: the owner of the user data and points, the
// arrow's source and the arrow's target. The list must already hold the other definitions, or the
// target's name is not found.
void PduRep::relink()
{
    StateObj::relink();
    userData.relink(this);
    for (PointRep* point : {entryPoint, exitPoint})
        if (point)
            point->setOwner(this, 0);
    if (arrow) {
        arrow->ends.source = this;
        // The follow-up handler is always another PDU definition of the same list.
        if (!arrow->target && (arrow->targetName || arrow->endKind == kArrowConnected)) {
            // A target kind of -1 means none was given, so the PDU kind is filled in.
            if (arrow->ends.targetKind == -1)
                arrow->ends.targetKind = kKind;
            // Without a list the search counts as failed, and the record gets the failure status
            // below.
            BaseObj* next = list ? list->find(arrow->targetName) : nullptr;
            if (next) {
                arrow->setTarget(next, arrow->ends.targetAnchor);
            } else {
                setStatus(kLinkFailed);
                if (FILE* log = simOutLog(); log && !arrow->target)
                    fprintf(log, "Cannot link DIS PDU <%s>!!\n", name);
            }
        }
    }
    // Copies arrive with id -1 and get their own number here.
    if (id < 0)
        assignId();
}

// The data model is held by name, not by pointer, so the field is emptied when a data model record
// of exactly that name goes away. The answer is null in either case.
Base* PduRep::forget(Base* record)
{
    StateObj::forget(record);
    if (record && record->kind == kDataModelKind && record->name && std::strcmp(record->name, dataModel) == 0)
        dataModel[0] = '\0';
    return nullptr;
}

// The selection is also taken off the points and the arrow, each of which may be missing.
void PduRep::deselect()
{
    selectCount = 0;
    for (BaseObj* part :
         {static_cast<BaseObj*>(entryPoint), static_cast<BaseObj*>(exitPoint), static_cast<BaseObj*>(arrow)})
        if (part)
            part->deselect();
}

// Does nothing when trigger is 1, when a point of that type exists already, or when the type is
// neither 2 nor 3. An entry point belongs to anchor 1, the top left corner, and an exit point to
// anchor 3, the bottom right.
void PduRep::createPoint(int type)
{
    if (trigger == 1 || getPoint(type))
        return;
    if (type != 2 && type != 3)
        return;
    auto* point = new PointRep(0, 0, type, this);
    if (type == 2) {
        point->anchor = 1;
        point->placeAtAnchor(1, -5, -40);
    } else {
        point->anchor = 3;
        point->placeAtAnchor(3, 5, 40);
    }
    // Any answer other than the point itself means the record did not take it over, so it is
    // deleted here.
    if (attachPoint(point) != point)
        delete point;
}

// An existing interface loses its duplicates before its labels are filled. Without one, the fourth
// snippet decides: only code with the marker "//&&" gets an interface built.
void PduRep::prepareUserData()
{
    if (UsrInterface* data = userData.get()) {
        data->removeDuplicates();
        data->fillLabels(nullptr);
        return;
    }
    const char* fourth = snippet(4).text;
    if (fourth && strFind("//&&", fourth, 0)) {
        userData.make(this);
        prepareUserData();
    }
}

// A destination of another type, or the record itself, gets only the base class part.
void PduRep::copyTo(BaseObj* destRecord)
{
    auto* dest = dynamic_cast<PduRep*>(destRecord);
    if (!dest || dest == this) {
        StateObj::copyTo(destRecord);
        return;
    }
    StateObj::copyTo(dest);
    cycleRate.copyTo(&dest->cycleRate);
    std::memcpy(dest->label, label, sizeof label);
    std::memcpy(dest->dataModel, dataModel, sizeof dataModel);
    dest->pduKind = pduKind;
    dest->trigger = trigger;
    dest->always = always;
    dest->direction = direction;
    dest->option = option;
    dest->trace = trace;
    dest->userCode.copyFrom(userCode);
    dest->homeX = homeX;
    dest->homeY = homeY;
    userData.copyTo(dest->userData, dest);
    dest->list = list;
    // The copy must not share the source's number; relink assigns a new one to an id below 0.
    dest->id = -1;
}
