/*
 * Turns a trigger's time texts into either a deadline on the timer or a cycle count on the rate.
 * The trigger's mode chooses between a fixed text and a random draw, and the form of the text
 * chooses between time and cycles.
 */
#include "simobjects/WakeTime.h"

#include "dbmodel/CycleRate.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/TriggerRep.h"
#include "foundation/Random.h"
#include "foundation/TimeFormat.h"
#include "simobjects/Ov_CycleRate.h"
#include "simobjects/Ov_Timer.h"
#include "simobjects/RunContext.h"

namespace {

int wholeSecond() { return static_cast<int>(runContext().simTime); }

int countCycles(const CycleRate& definitionRate, int period, Ov_CycleRate& rate)
{
    rate.setRate(period, definitionRate.phase, 1);
    rate.counter = 0;
    return -1;
}

}  // namespace

double drawWake(int law, double lo, double hi, double shift)
{
    switch (law) {
    case 1: return randNormal(lo + shift, hi);
    // The mode moves with both bounds: 10 and 20 with shift 100 give 110, 120 and a mode of 115.
    case 2: return randTriangular(lo + shift, hi + shift, (lo + hi) / 2 + shift);
    case 3: return randLaplace(lo + shift, hi);
    default: return randomUniform(lo + shift, hi + shift);
    }
}

int computeWake(const TriggerRep& t, const CycleRate& definitionRate, const char* fixed, const char* lower,
                const char* upper, Ov_Timer& timer, Ov_CycleRate& rate)
{
    // Selector 2 makes the wait relative: at time 100.7 a fixed text of 30 seconds gives a
    // deadline of 130.
    const int shift = t.selector == 2 ? wholeSecond() : 0;
    if (t.switchA == kTriggerRandomTime) {
        // The lower text alone decides how both bounds are read.
        if (timeIsText(lower)) {
            const int lo = static_cast<int>(timeTextToSeconds(lower));
            const int hi = static_cast<int>(timeTextToSeconds(upper));
            timer.deadline = static_cast<float>(drawWake(t.option, lo, hi, shift));
            return 1;
        }
        // No shift here, since the cycle counter starts again at 0 and does not depend on the
        // clock.
        const int n = static_cast<int>(drawWake(t.option, strDigitsToInt(lower), strDigitsToInt(upper), 0));
        return countCycles(definitionRate, n, rate);
    }
    if (t.switchA == kTriggerFixedTime) {
        if (timeIsText(fixed)) {
            timer.deadline = static_cast<float>(static_cast<int>(timeTextToSeconds(fixed)) + shift);
            return 1;
        }
        return countCycles(definitionRate, strDigitsToInt(fixed), rate);
    }
    return 0;
}
