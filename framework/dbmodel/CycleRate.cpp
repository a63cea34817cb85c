#include "dbmodel/CycleRate.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringSearch.h"

const StandardRate kStandardRates[kStandardRateCount] = {
    {1, "30 hz"},
    {2, "15 hz"},
    {3, "10 hz"},
    {6, "5 hz"},
    {15, "2 hz"},
    {30, "1 hz"},
    {60, "2 sec"},
    {150, "5 sec"},
    {300, "10 sec"},
    {450, "15 sec"},
    {900, "30 sec"},
    {1800, "1 min"},
    {9000, "5 min"},
    {18000, "10 min"},
    {27000, "15 min"},
    {54000, "30 min"},
    {108000, "1 hour"},
    {216000, "2 hours"},
    {473364000, "On Event"},
    {946728000, "Manual"},
};

namespace {
// Half up: 2.5 gives 3, -2.5 gives -2.
float roundHalfUp(double value) { return static_cast<float>(std::floor(value + 0.5)); }
}  // namespace

CycleRate::CycleRate(double ticks) : rate(roundHalfUp(ticks)) {}

CycleRate CycleRate::makeUndefined()
{
    CycleRate undefined;
    undefined.rate = static_cast<float>(undefinedRate());
    return undefined;
}

namespace {

// A rate of 0 or below, or one so small that its six written decimals are 0: it reads
// back as 0. Asked of the written text itself: the float nearest 0.0000005 lies below it.
bool writtenAsNothing(float rate) { return asPrintedF(rate) <= 0; }

}  // namespace

void CycleRate::write(FILE* file) const { dbWriteValues(file, {active, rate, phase, base}); }

void CycleRate::read(FILE* file, int version)
{
    if (version >= 429)
        dbScan(file, "%hd\t%f\t%hd\t%hd\n", &active, &rate, &phase, &base);
    else if (dbScan(file, "%hd\t%f\n", &active, &rate) == 2 && rate == 18.0f)
        rate = 19.0f;
    // Whatever the line gave (a line cut before its rate keeps the rate held), a rate that
    // writes as 0 is mended: it would come back as 1 from the next save, and divides nothing.
    if (writtenAsNothing(rate))
        rate = 1.0f;
}

void CycleRate::copyTo(CycleRate* dest) const
{
    if (dest)
        *dest = *this;
}

void CycleRate::setRate(double ticks) { rate = roundHalfUp(ticks); }

int CycleRate::rateIndex() const
{
    for (int i = 0; i < kStandardRateCount; ++i) {
        const double ticks = kStandardRates[i].ticks;
        if (std::fabs(ticks - rate) < 1e-7)
            return i;
        if (rate < ticks)
            return i - 1;
    }
    return -1;
}

int CycleRate::isRateName(const char* text) const
{
    const int row = rateIndex();
    if (row < 0)
        return 0;
    return strEqual(text, kStandardRates[row].name) ? 1 : 0;
}
