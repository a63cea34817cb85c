#include "simobjects/Ov_CycleRate.h"

#include "simobjects/RunContext.h"
#include "simobjects/SnapshotStream.h"

Ov_CycleRate::Ov_CycleRate() : lastRun(runContext().simTime) {}

void Ov_CycleRate::setRate(int period_, int scaled_, int mode)
{
    period = period_;
    scaled = scaled_;
    counter = period_;
    lastRun = runContext().simTime;
    runs = 1;
    active = (period_ == -1 || period_ == kRateNever) ? 0 : mode;
}

int Ov_CycleRate::isDue()
{
    ++counter;
    const RunContext& rc = runContext();
    bool due;
    if (rc.freeRun) {
        due = counter >= rc.cyclesLastSecond;
    } else if (period <= 0) {
        due = true;
    } else if (!(rc.rateDivisor > 0.0)) {
        due = false;  // an infinite quotient: never due, and no division by zero
    } else {
        due = static_cast<double>(counter) >= static_cast<double>(period) / rc.rateDivisor;
    }
    if (!due)
        return 0;
    counter = 0;
    return 1;
}

double Ov_CycleRate::periodSeconds() const
{
    const int frequency = runContext().tickFrequency;
    return static_cast<double>(period) / (frequency > 0 ? frequency : 30);
}

void Ov_CycleRate::save(SnapshotStream& s) const
{
    s.writeI32(active);
    s.writeI32(counter);
    s.writeI32(period);
    s.writeI32(scaled);
    s.writeF64(lastRun);
    s.writeI32(runs);
}

void Ov_CycleRate::load(SnapshotStream& s)
{
    active = s.readI32();
    counter = s.readI32();
    period = s.readI32();
    scaled = s.readI32();
    lastRun = s.readF64();
    runs = s.readI32();
}
