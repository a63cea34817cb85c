/*
 * Holds one routine of a user class: its name and rate, three code texts and an optional interface
 * that is named after it. Reading and writing go through the same sequence of parts, with a 0 or 1
 * telling whether an interface follows. The interface is owned here and is created on read or by
 * makeInterface, so the other methods must cope with its absence. A rename has to reach the
 * interface as well as the record.
 */
#include "dbmodel/RoutineRep.h"

#include <cstring>
#include <string>

#include "foundation/DbScan.h"
#include "foundation/IdCounter.h"
#include "foundation/Identifiers.h"
#include "foundation/StringCopy.h"

namespace {
constexpr int kRoutineKind = 92;
constexpr double kRoutineRate = 30;

const char* const kRoutineCode =
    "// call: number of iterations. Starts at 1\n"
    "// change: true after each interface update.\n"
    "// coords: WCoord& routine coordinates on Terrain.\n"
    "// chrono.time(\"activate\") is available.\n"
    "\n"
    "// This call moves the entity, with its current speed,// (unless another one specified on parameter) \n"
    "// towards the point coordinates, until it is reached \n"
    "if (reachedPos(speed)) {  // entity does not stop, use moveToPos() otherwise\n"
    "   // add your code here...  \n"
    "} \n"
    "return AGAIN; // or DONE to jump to the next plan's point \n";

const char* const kRoutineData = "// Declare here your data (for the interface)\n"
                                 "// All parameters are private to the Routine.\n"
                                 "// To define Interface (public), add //&& LBL[...\n"
                                 "\n"
                                 "   float speed;  //&&  DEF[] UNIT[m/s]\n"
                                 "   // add your declarations here...\n";
}  // namespace

const char* routineCodeTemplate() { return strGetCopy(kRoutineCode); }
const char* routineDataTemplate() { return strGetCopy(kRoutineData); }

// A null text names the routine by its type code. The owner is only remembered; adding the routine
// to the list is up to the caller.
RoutineRep::RoutineRep(const char* text, RoutineList* owner)
    : Root(kRoutineKind, text), CycleRate(kRoutineRate), list(owner)
{
    active = 1;
    base = 30;
}

RoutineRep::~RoutineRep()
{
    BWin::reset();
    if (interface)
        interface->clear(kAnyKind);
}

void RoutineRep::clear()
{
    BWin::reset();
    if (interface) {
        interface->clear(kAnyKind);
        interface.reset();
    }
}

void RoutineRep::write(FILE* file)
{
    Root::write(file);
    CycleRate::write(file);
    mainCode.write(file);
    dataCode.write(file);
    thirdCode.write(file);
    // The flag lets read know whether to expect interface data.
    fprintf(file, "%d\n", interface ? 1 : 0);
    if (interface)
        interface->save(file);
}

void RoutineRep::read(FILE* file, int version)
{
    Root::read(file, version);
    CycleRate::read(file, version);
    mainCode.read(file, version);
    dataCode.read(file, version);
    // Files up to version 304 have no third text; trying to read one would eat the fields after
    // it.
    if (version > 304)
        thirdCode.read(file, version);
    int hasInterface = 0;
    // A flag that can't be read counts as no interface.
    if (dbScan(file, "%d\n", &hasInterface) == 1 && hasInterface != 0) {
        // Uses the name that Root::read has just set, so the name must be read first.
        interface = std::make_unique<UsrInterface>(this, name);
        interface->load(file, version);
        interface->addGroupsOf(this);
    }
    // A routine stored without an id gets one now.
    if (id == -1)
        id = idNext();
}

int RoutineRep::rename(const char* text, int)
{
    const char* identifier = makeIdentifier(text ? text : "", nullptr);
    // Text that leaves no identifier is refused before anything has changed.
    if (!identifier || !*identifier)
        return 0;
    const std::string fresh = identifier;
    if (interface) {
        // The interface group is looked up by the old name, so this must come before setName. When
        // the name stays the same, only the interface's own name is set.
        if (fresh != name)
            interface->renameGroup(name, fresh.c_str());
        else
            interface->setName(fresh.c_str());
    }
    setName(fresh.c_str());
    return 1;
}

void RoutineRep::resetInterface()
{
    // An interface with a single group or none is kept as it is.
    if (interface && interface->groupCount() > 1)
        interface->clear(kAnyKind);
}

void RoutineRep::makeInterface()
{
    if (!interface)
        interface = std::make_unique<UsrInterface>(this, name);
    interface->addGroupsOf(this);
    // An interface with no group, or with no variable in its first group, is dropped, so write
    // then stores 0 for it.
    if (interface->groupCount() < 1 || interface->firstGroupVariables() < 1)
        interface.reset();
}

void RoutineRep::copyTo(RoutineRep* target) const
{
    if (!target || target == this)
        return;
    // Leaves the target with id -1, to be numbered on its own.
    copyRootTo(target);
    CycleRate::copyTo(target);
    mainCode.clearInto(&target->mainCode);
    dataCode.clearInto(&target->dataCode);
    thirdCode.clearInto(&target->thirdCode);
    // This is still the source's list; a caller copying into another list must set it afterwards.
    target->list = list;
    // The target gets its own clone and releases the interface it had; a source without one leaves
    // it with none.
    target->interface.reset(interface ? interface->clone() : nullptr);
}
