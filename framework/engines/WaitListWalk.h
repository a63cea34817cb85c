#pragma once
// The steps that the engines' walks over their wait lists share. A walk goes by index
// and re-reads the list's length: an element that runs may make others join or leave
// any list at once.
#include <cstdint>

#include "foundation/Array.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timeline.h"
#include "simobjects/RunContext.h"

namespace waitlist {

// The entry a step just handled leaves its list: at its index when it is still there,
// else wherever the step moved it. The walk goes on at the same index.
template <class T>
int leave(Array<T>& list, int index, T* entry)
{
    if (index < list.count && list.items[index] == entry)
        list.removeAt(index, 0);
    else if (list.contains(entry))
        list.remove(entry, 0, 1);
    return index;
}

// The entry stays: the walk goes on after it, or at the same index when the step took
// it out of the list itself.
template <class T>
int stay(const Array<T>& list, int index, const T* entry)
{
    return index < list.count && list.items[index] == entry ? index + 1 : index;
}

inline void evaluated(Ov_CycleRate* rate, double now)
{
    ++rate->runs;
    rate->lastRun = now;
}

// A node that joined in this tick, or a disabled one, is passed by.
inline bool isDue(const Ov_Base* node, int32_t counter) { return node->stamp <= counter && !node->disabled; }

inline void logEvent(const Ov_Event* event, Ov_Base* by)
{
    if (Ov_Timeline* line = runContext().timeline)
        line->logEvent(event, by);
}

inline void logFact(const Ov_Fact* fact, Ov_Base* by)
{
    if (Ov_Timeline* line = runContext().timeline)
        line->logFact(fact, by);
}

}  // namespace waitlist
