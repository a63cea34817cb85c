#include "features/FeatureSection.h"

#include "dbmodel/Base.h"

int FeatureSection::read(FILE* file, int, const char*)
{
    int n = 0;
    if (std::fscanf(file, "%d\n", &n) != 1 || n != 0)
        return 0;
    return 1;
}

void FeatureSection::write(FILE* file, const char*) { std::fprintf(file, "%d\n", 0); }

void FeatureSection::forget(Base* record) { set.forget(record); }

void FeatureSection::setScenario(ScnRep* scenario)
{
    set.scenario = scenario;
    for (int i = 0; i < set.managers->count; ++i)
        set.managers->items[i]->scenario = scenario;
}

DbSection* FeatureSection::clone() const
{
    auto* copy = new FeatureSection;
    set.copy(&copy->set);
    return copy;
}

void installFeatureSection()
{
    dbSectionSetMaker(DbSectionKind::Features, [] { return static_cast<DbSection*>(new FeatureSection); });
}
