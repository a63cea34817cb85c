/*
 * Prints a wait list as one indented heading with its count, followed by what the entries print of
 * themselves, or a single line when the list is empty.
 */
#include "engines/WaitListPrint.h"

#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_Timer.h"

namespace waitlist {

void print(FILE* file, const char* indent, const char* label, const Array<Ov_Base>& list, const char* heading)
{
    if (!list.count) {
        std::fprintf(file, "%sNo %s List\n", indent, label);
        return;
    }
    std::fprintf(file, "%s%s %s (%d)\n", indent, label, heading, list.count);
    for (int i = 0; i < list.count; ++i)
        list.items[i]->print(file);
}

void printTimes(FILE* file, const char* indent, const Array<Ov_Timer>& list)
{
    if (!list.count) {
        std::fprintf(file, "%sNo Time List\n", indent);
        return;
    }
    std::fprintf(file, "%sTime Wait List (%d)\n", indent, list.count);
    // A timer without an owner is counted in the heading but prints nothing.
    for (int i = 0; i < list.count; ++i)
        if (Ov_Base* node = list.items[i]->owner)
            node->print(file);
}

}  // namespace waitlist
