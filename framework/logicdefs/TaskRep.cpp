/*
 * Builds, copies and stores a task record: in the file the cycle rate goes first, the shared step
 * part next, the option word last.
 */
#include "logicdefs/TaskRep.h"

#include "dbmodel/ArrowRep.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

namespace {
constexpr int kTaskColour = 0xD3D36A;
}

TaskRep::TaskRep(int x_, int y_, const char* text) : StateObj(kKind, x_, y_, text), rate(2.0) { setDefaults(); }

TaskRep::TaskRep(ForCopy) : StateObj(kKind, 0, 0, "", ForCopy{}), rate(2.0) { setDefaults(); }

void TaskRep::setDefaults()
{
    rate.active = 1;
    rate.base = 30;
    colour = kTaskColour;
}

TaskRep::TaskRep(const TaskRep& from) : StateObj(kKind, from.x, from.y, from.name)
{
    // The shared part goes over here; cycle rate and option word are the task's own and follow
    // separately.
    const_cast<TaskRep&>(from).copyTo(this);
    from.rate.copyTo(&rate);
    optionWord = from.optionWord;
    id = -1;
}

TaskRep::~TaskRep() { forgetInLogic(this); }

void TaskRep::write(FILE* file)
{
    rate.write(file);
    StateObj::write(file);
    dbWriteNumbers(file, {optionWord});
}

void TaskRep::read(FILE* file, int version)
{
    startRead();
    rate.read(file, version);
    StateObj::read(file, version);
    // Older records end before the option word, which then keeps its value, 1 in a new task.
    if (version >= 207)
        scanned(dbScan(file, "%d\n", &optionWord) == 1);
}

int TaskRep::hasExit() const { return (exitPoint || (arrow && arrow->endKind != 0)) ? 1 : 0; }
