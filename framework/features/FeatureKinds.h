#pragma once
// The object kind of every feature and the numbers of the current feature file layout;
// the feature kind codes (FT_...) are the foundation's.
#include "foundation/ObjectTypes.h"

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
