/*
 * Holds one CIGI packet definition: a state record with an entry point, an exit point and an arrow
 * that leads to the next packet. write() and read() agree on one order of fields, and read() also
 * takes older layouts by version and notes failed steps for the caller. After a read, relink()
 * ties points, user data and arrow to live records; it looks the arrow's target up by name, so
 * list has to be set before it runs. Renaming also reaches into the code and the user data, which
 * refer to the packet by name.
 */
#include "network/CigiPkt.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "dbmodel/ArrowRep.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/UsrInterface.h"
#include "dbmodel/UsrVariable.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Identifiers.h"
#include "foundation/StringSearch.h"
#include "network/CodeCopy.h"
#include "network/DiagramAnchors.h"
#include "network/PacketList.h"

namespace {

// The arrow leaves from the middle of the bottom side.
constexpr int kArrowAnchor = 5;
constexpr int kDataModelKind = 40;
constexpr int kEntryPointKind = 2;
constexpr int kExitPointKind = 3;
// Status word of a record whose arrow did not link.
constexpr int kLinkFailed = 11;

// The gates of the record's lines, by the version that brought each change.
constexpr int kCompactNameFrom = 456;
constexpr int kStatePartFrom = 468;
constexpr int kAlwaysFrom = 472;
constexpr int kDroppedTokenUntil = 472;
constexpr int kHomeFrom = 530;
constexpr int kDataModelFrom = 531;
constexpr int kCodeBlockFrom = 532;
constexpr int kUserDataFrom = 533;

// Null counts as empty text. Only the space character is removed, so "Own ship" becomes "Ownship"
// while a tab would stay.
std::string withoutBlanks(const char* text)
{
    std::string compact = text ? text : "";
    std::erase(compact, ' ');
    return compact;
}

}  // namespace

CigiPkt::CigiPkt(int x_, int y_, const char* text) : StateObj(kKind, x_, y_, text), homeX(x_), homeY(y_)
{
    // The arrow starts at this packet and has no target yet; relink() can find one later by name.
    if (arrow) {
        arrow->setAnchor(kArrowAnchor);
        arrow->ends.setSource(this, kArrowAnchor);
        arrow->setTargetRep(nullptr);
    }
}

// copyTo() is not const, hence the cast. The base part starts at 0, 0 without a name, and copyTo()
// fills in the rest.
CigiPkt::CigiPkt(const CigiPkt& source) : StateObj(kKind, 0, 0, nullptr) { const_cast<CigiPkt&>(source).copyTo(this); }

CigiPkt::~CigiPkt() = default;

void CigiPkt::clear()
{
    StateObj::clear();
    // A discarded record's text may be held by the record that replaced it.
    if (!deleted)
        userCode.releaseText();
    dropInterface();
}

void CigiPkt::setLabel(const char* text) { usrCopyField(label, sizeof label, text ? text : ""); }

void CigiPkt::setCompactName(const char* text)
{
    usrCopyField(compactName, sizeof compactName, withoutBlanks(text).c_str());
}

void CigiPkt::setDataModel(const char* text) { usrCopyField(dataModel, sizeof dataModel, text ? text : ""); }

// Position and home are set together here, whereas moveBy() and moveTo() do nothing for a packet.
void CigiPkt::setPosition(int px, int py)
{
    x = px;
    y = py;
    homeX = px;
    homeY = py;
}

// Writes the newest layout only. read() takes the fields in this same order, so a new field needs
// a place here and a version gate there.
void CigiPkt::write(FILE* file)
{
    StateObj::write(file);
    dbWriteToken(file, label);
    dbWriteToken(file, compactName);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\n", trigger, always, direction, option, trace);
    fprintf(file, "%d\t%d\n", homeX, homeY);
    cycleRate.write(file);
    dbWriteToken(file, dataModel);
    userCode.write(file);
    userData.write(file, this);
}

// A failed step is noted through scanned() and reading goes on, so damage is known only
// afterwards. A record of version 460, for example, has the base part, a dropped token, the label,
// the compact name, a line of eight numbers and the cycle rate, but no always, home, data model or
// user data.
void CigiPkt::read(FILE* file, int version)
{
    startRead();
    const long start = ftell(file);
    if (version >= kStatePartFrom)
        StateObj::read(file, version);
    else
        BaseObj::read(file, version);
    // A packet definition is one whatever kind its record gives: another kind (an entry
    // point's) makes the arrow that targets it write an id where the packet's name belongs.
    kind = kKind;
    // A part that consumed nothing leaves the file position where it was, which counts as damage.
    scanned(ftell(file) != start);
    if (version <= kDroppedTokenUntil)
        dbReadToken(file);
    setLabel(dbReadToken(file));
    if (version >= kCompactNameFrom)
        setCompactName(dbReadToken(file));
    // Before 468 the box shares this line with four words. Later lines hold words only, five of
    // them once always joins at 472.
    if (version < kStatePartFrom)
        scanned(fscanf(file, "%d\t%d\t%d\t%d\t%hd\t%hd\t%hd\t%hd\n", &x, &y, &w, &h, &trigger, &direction, &option,
                       &trace) == 8);
    else if (version < kAlwaysFrom)
        scanned(fscanf(file, "%hd\t%hd\t%hd\t%hd\n", &trigger, &direction, &option, &trace) == 4);
    else
        scanned(fscanf(file, "%hd\t%hd\t%hd\t%hd\t%hd\n", &trigger, &always, &direction, &option, &trace) == 5);
    // Before 530 this line does not exist, and homeX and homeY keep the values they had.
    if (version >= kHomeFrom)
        scanned(fscanf(file, "%d\t%d\n", &homeX, &homeY) == 2);
    const long before = ftell(file);
    cycleRate.read(file, version);
    scanned(ftell(file) != before);
    if (version >= kDataModelFrom)
        setDataModel(dbReadToken(file));
    // Older records give their code through snippet 3; it is moved because rename() and write()
    // work on userCode.
    if (version >= kCodeBlockFrom)
        userCode.read(file, version);
    else
        moveCodeText(userCode, snippet(3));
    if (version >= kUserDataFrom)
        scanned(userData.read(file, version, this, true) == 1);
    scanned(!ferror(file));
}

int CigiPkt::rename(const char* text, int checkUnique)
{
    const std::string fresh = makeIdentifier(text ? text : "", nullptr);
    if (fresh.empty())
        return 0;
    // A refused name leaves the code and the user data as they were.
    if (checkUnique && !isNameFree(fresh.c_str()))
        return 0;
    // Has to run while name still holds the old name, since group and code are searched by it.
    // Renaming Ack to Reply replaces "Ack()" by "Reply()" and "Ack::" by "Reply::"; a bare "Ack"
    // is not searched for.
    if (fresh != name) {
        userData.renameGroup(name, fresh.c_str());
        const std::string old = name;
        replaceInBlock(userCode, old + "()", fresh + "()");
        replaceInBlock(userCode, old + "::", fresh + "::");
    }
    // The 0 skips a second uniqueness check; the one above has already run if it was wanted.
    return StateObj::rename(fresh.c_str(), 0);
}

void CigiPkt::getAnchor(int number, Point2i* point) { anchorAt(anchors, 6, number, point); }

int CigiPkt::hitAnchor(int px, int py) { return hitAnchors(anchors, 6, px, py); }

void CigiPkt::relink()
{
    StateObj::relink();
    userData.relink(this);
    for (PointRep* point : {entryPoint, exitPoint})
        if (point)
            point->setOwner(this, 0);
    if (arrow) {
        arrow->ends.source = this;
        // The packet that follows is always another packet of the same list.
        if (!arrow->target && (arrow->targetName || arrow->endKind == kArrowConnected)) {
            // A target kind of -1 is one not given, and only another packet can follow a packet.
            if (arrow->ends.targetKind == -1)
                arrow->ends.targetKind = kKind;
            // Without a list or a target name nothing is found, and the record gets the failure
            // status instead of a target.
            BaseObj* next = list && arrow->targetName ? list->find(arrow->targetName) : nullptr;
            if (next) {
                arrow->setTarget(next, arrow->ends.targetAnchor);
            } else {
                setStatus(kLinkFailed);
                if (FILE* log = simOutLog(); log && !arrow->target)
                    fprintf(log, "Cannot link CIGI Packet <%s>!!\n", name);
            }
        }
    }
    assignId();
}

// The data model is held by name, not by pointer, so the record is matched by its kind and its
// exact name, case included. Clearing the field keeps the packet from naming a record that is
// gone.
Base* CigiPkt::forget(Base* record)
{
    StateObj::forget(record);
    if (record && record->kind == kDataModelKind && record->name && std::strcmp(record->name, dataModel) == 0)
        dataModel[0] = '\0';
    return nullptr;
}

void CigiPkt::deselect()
{
    selectCount = 0;
    for (BaseObj* part :
         {static_cast<BaseObj*>(entryPoint), static_cast<BaseObj*>(exitPoint), static_cast<BaseObj*>(arrow)})
        if (part)
            part->deselect();
}

int CigiPkt::createPoint(int type)
{
    // Other kinds are refused, and so is a second point of a kind the packet already has.
    if ((type != kEntryPointKind && type != kExitPointKind) || getPoint(type))
        return 0;
    auto* point = new PointRep(0, 0, type, this);
    if (type == kEntryPointKind) {
        point->anchor = 1;
        point->repeat = 0;
        point->placeAtAnchor(1, -5, -40);
    } else {
        point->anchor = 3;
        point->placeAtAnchor(3, 5, 40);
    }
    // Any answer but the new point means it was not taken, so it has no owner and is deleted here.
    if (attachPoint(point) != point) {
        delete point;
        return 0;
    }
    return 1;
}

void CigiPkt::deletePointObject(const BaseObj* point)
{
    if (!point)
        return;
    if (point == static_cast<BaseObj*>(entryPoint))
        deletePoint(kEntryPointKind);
    else if (point == static_cast<BaseObj*>(exitPoint))
        deletePoint(kExitPointKind);
}

// An existing interface loses its duplicates before its labels are filled. Without one, the mark
// "//&&" in snippet 4 decides whether an interface is made.
void CigiPkt::prepareUserData()
{
    if (UsrInterface* data = userData.get()) {
        data->removeDuplicates();
        data->fillLabels(nullptr);
        return;
    }
    const char* fourth = snippet(4).text;
    if (fourth && strFind("//&&", fourth, 0)) {
        userData.make(this);
        // The second pass gives the new interface the same treatment as an existing one.
        prepareUserData();
    }
}

void CigiPkt::copyTo(BaseObj* destRecord)
{
    auto* dest = dynamic_cast<CigiPkt*>(destRecord);
    if (!dest || dest == this) {
        StateObj::copyTo(destRecord);
        return;
    }
    // Must come before the base copy; deleting afterwards would take away an arrow which that copy
    // had brought.
    dest->deleteArrow();
    StateObj::copyTo(dest);
    cycleRate.copyTo(&dest->cycleRate);
    std::memcpy(dest->compactName, compactName, sizeof compactName);
    std::memcpy(dest->label, label, sizeof label);
    std::memcpy(dest->dataModel, dataModel, sizeof dataModel);
    dest->trigger = trigger;
    dest->always = always;
    dest->direction = direction;
    dest->option = option;
    dest->trace = trace;
    for (int i = 0; i < 6; ++i)
        dest->anchors[i] = anchors[i];
    dest->homeX = homeX;
    dest->homeY = homeY;
    // Copies start without code.
    userCode.clearInto(&dest->userCode);
    userData.copyTo(dest->userData, dest);
    // Shared, not owned: the copy looks for its arrow's target in the source's list until it is
    // given another.
    dest->list = list;
    // Two records must not share an id, so the copy waits for relink() to assign one.
    dest->id = -1;
}
