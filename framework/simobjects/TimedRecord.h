#pragma once
// The snapshot record of a timed object with named clocks (a component, a task): its
// base part, its timer, its cycle rate and its clocks. The object hears 118 once it is
// saved and 119 once it is loaded.
class Ov_Base;
class Ov_ClockList;
class Ov_CycleRate;
class Ov_Timer;
class SnapshotStream;

void saveTimedRecord(Ov_Base& object, const Ov_Timer& timer, const Ov_CycleRate& rate, const Ov_ClockList& clocks,
                     SnapshotStream& s);
void loadTimedRecord(Ov_Base& object, Ov_Timer& timer, Ov_CycleRate& rate, Ov_ClockList& clocks, SnapshotStream& s);
