#pragma once
// The flight-plan section that scenario records of database versions 288 to 291 carry:
// read into a list of its own, without a navigation container, and dropped with it.
#include "dbmodel/DbSection.h"
#include "navigation/FPlanList.h"

class FlightPlanSection final : public DbSection {
public:
    FlightPlanSection() : DbSection("FlightPlans") {}
    // The list owns nothing: its plans go with the section.
    ~FlightPlanSection() override { plans.deleteAll(); }

    int read(FILE* file, int version, const char*) override;
    void write(FILE* file, const char*) override { plans.write(file); }
    void clear() override { plans.deleteAll(); }
    DbSection* clone() const override { return new FlightPlanSection; }

    FPlanList plans;
};
