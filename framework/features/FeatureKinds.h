#pragma once
// The feature kind codes, the object kind of every feature and the numbers of the
// current feature file layout.

enum FeatureKind {
    FT_Void = 0,
    FT_LocPoint = 1,
    FT_TrajPoint = 2,
    FT_Trajectory = 3,
    FT_SZone = 4,
    FT_Shape = 5,
    FT_PathPoint = 9,
    FT_Path = 10,
    FT_SPattern = 14,
    FT_SearchArea = 15,
    FT_AreaGate = 16,
};

// Object kind of every feature (the Root kind).
inline constexpr int kFeatureObjectKind = 48;
// File kind and version of the feature files and sections this build writes.
inline constexpr int kFeatureFileKind = 301;
inline constexpr int kFeatureFileVersion = 687;
// A file kind of 11 marks the old layout: its records take the file version as level.
inline constexpr int kOldLayoutFileKind = 11;
// The first version whose files carry the flags line.
inline constexpr int kFlagsLineAfter = 581;

// The record format level of a file kind and version.
inline int featureRecordLevel(int fileKind, int version) { return fileKind == kOldLayoutFileKind ? version : fileKind; }
