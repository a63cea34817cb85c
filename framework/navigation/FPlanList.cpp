#include "navigation/FPlanList.h"

#include "dbmodel/SimOutLog.h"

namespace {

int refuse(const char* why)
{
    std::printf("Section FlightPlans: %s\n", why);
    if (FILE* log = simOutLog())
        std::fprintf(log, "Section FlightPlans: %s\n", why);
    return 0;
}

}  // namespace

int FPlanList::read(FILE* file, int version)
{
    removeAll();
    int n = 0;
    if (std::fscanf(file, "%d\n", &n) != 1)
        return refuse("the count is missing");
    if (n != 0)
        return refuse("only an empty section can be read in this build");
    if (!readHeader(file, version))
        return refuse("the list flag is missing");
    return 1;
}

void FPlanList::write(FILE* file)
{
    std::fprintf(file, "%d\n", plans.count);
    writeHeader(file);
}
