#pragma once
// The dump of an engine's wait lists, each line under the engine's indent.
#include <cstdio>

#include "foundation/Array.h"

class Ov_Base;
class Ov_Timer;

namespace waitlist {

// "No <label> List" for an empty list, else "<label> <heading> (<count>)" and the
// entries' own dumps.
void print(FILE* file, const char* indent, const char* label, const Array<Ov_Base>& list,
           const char* heading = "Wait List");
// The same for the Time Wait List: the dumps of the timers' owners.
void printTimes(FILE* file, const char* indent, const Array<Ov_Timer>& list);

}  // namespace waitlist
