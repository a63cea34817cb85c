#pragma once
// The wake of a timed trigger: a time of day or a count of cycles from the trigger's
// time texts, or a draw of its random law between two of them. Points, delays and links
// wait the same way.
class CycleRate;
class Ov_CycleRate;
class Ov_Timer;
class TriggerRep;

// A draw of the law with (lo, hi): 1 normal (mean lo, sigma hi), 2 triangular (lo, hi,
// mode halfway), 3 Laplace (mu lo, scale hi), any other uniform in [lo, hi]. A relative
// wait's shift moves the location only, so a sigma or scale never grows with the run.
double drawWake(int law, double lo, double hi, double shift);

// Sets the timer's wake time (answers 1) or counts cycles on the rate (answers -1, the
// counter at 0; a period of -1 leaves the rate inactive). Timing mode 13 reads the fixed
// text, 17 the two bounds; any other mode answers 0 and leaves both as they are.
int computeWake(const TriggerRep& trigger, const CycleRate& definitionRate, const char* fixed, const char* lower,
                const char* upper, Ov_Timer& timer, Ov_CycleRate& rate);
