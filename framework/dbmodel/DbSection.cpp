#include "dbmodel/DbSection.h"

#include "dbmodel/EmptySection.h"
#include "dbmodel/PatternSection.h"

namespace {

constexpr int kKinds = static_cast<int>(DbSectionKind::Count);
DbSectionMaker g_makers[kKinds] = {};

// The empty form of each part this library keeps no records of: its count lines with
// the version that added each. The logics, knowledge bases, behaviour trees, graphs, networks,
// meshes, winds, roads, the HMI definition with its sprites, the navigation section and the old scenario flight plans have no such form: a program that reads or
// writes a database installs their libraries' sections.
DbSection* makeStandIn(DbSectionKind kind)
{
    switch (kind) {
    case DbSectionKind::Logics:
    case DbSectionKind::Knowledge:
    case DbSectionKind::BhvTrees:
    case DbSectionKind::Graphs:
    case DbSectionKind::Networks: return nullptr;
    case DbSectionKind::Navigation: return nullptr;
    case DbSectionKind::Patterns: return new PatternSection;
    case DbSectionKind::FlightPlans: return nullptr;
    case DbSectionKind::Features: return new EmptySection("Features", {{0, 'n'}});
    case DbSectionKind::Meshes:
    case DbSectionKind::Winds:
    case DbSectionKind::Roads: return nullptr;
    case DbSectionKind::HmiSprites: return nullptr;
    case DbSectionKind::Count: break;
    }
    return nullptr;
}

}  // namespace

DbSectionMaker dbSectionSetMaker(DbSectionKind kind, DbSectionMaker maker)
{
    const int i = static_cast<int>(kind);
    if (i < 0 || i >= kKinds)
        return nullptr;
    DbSectionMaker before = g_makers[i];
    g_makers[i] = maker;
    return before;
}

DbSection* dbSectionMake(DbSectionKind kind)
{
    const int i = static_cast<int>(kind);
    if (i < 0 || i >= kKinds)
        return nullptr;
    return g_makers[i] ? g_makers[i]() : makeStandIn(kind);
}
