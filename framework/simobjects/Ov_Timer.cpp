#include "simobjects/Ov_Timer.h"

#include "simobjects/SnapshotStream.h"

void Ov_Timer::save(SnapshotStream& s) const
{
    s.writeI32(kind);
    s.writeF32(deadline);
}

void Ov_Timer::load(SnapshotStream& s)
{
    kind = s.readI32();
    deadline = s.readF32();
}
