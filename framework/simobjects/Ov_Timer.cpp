/*
 * Stores a timer's kind and deadline, and keeps wait lists sorted by deadline.
 */
#include "simobjects/Ov_Timer.h"

#include "simobjects/Ov_Base.h"
#include "simobjects/SnapshotStream.h"

// The owner is not written, so load leaves the timer's present owner in place.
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

int joinTimeList(Array<Ov_Timer>& list, Ov_Timer* timer)
{
    if (!timer)
        return 0;
    if (timer->owner)
        timer->owner->stampNextCycle();
    if (list.contains(timer)) {
        // Exchange and step back over neighbours: equal wake times keep their order.
        for (int i = 1; i < list.count;) {
            // With 4, 7, 3 the 3 passes 7, then 4; at index 0 the walk turns forward again.
            if (i > 0 && list.items[i - 1]->deadline > list.items[i]->deadline) {
                list.swap(i - 1, i);
                --i;
            } else {
                ++i;
            }
        }
        return 0;
    }
    // A new 5 joining 2, 5, 9 lands before the 9.
    for (int i = 0; i < list.count; ++i)
        if (list.items[i]->deadline > timer->deadline)
            return list.insertAt(i, timer);
    return list.add(timer);
}
