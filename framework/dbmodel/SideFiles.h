#pragma once
// Extension and header kind code of each record kind stored in a side file of
// its own. Behaviour trees carry the logic code 1, as the existing files do.
struct SideFileKind {
    const char* extension;
    int kindCode;
};

inline constexpr SideFileKind kLogicSideFile{"lgk", 1};
inline constexpr SideFileKind kKnowledgeSideFile{"knw", 28};
inline constexpr SideFileKind kBhvTreeSideFile{"bvt", 1};
inline constexpr SideFileKind kModelSideFile{"mdl", 38};
inline constexpr SideFileKind kGraphSideFile{"gph", 41};
inline constexpr SideFileKind kPatternSideFile{"ptn", 98};
inline constexpr SideFileKind kSqlDbSideFile{"ptn", 102};
