#pragma once
// The catalogue of feature kinds and plug-ins: "features.lst" and "features_user.lst"
// in the "Feature" folder of the installation, one tab-separated row of five fields
// a line (in-use flag, name, library, link library, header), "//" comments.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

struct FeatureConfig {
    static constexpr int kTextSize = 50;  // each text holds at most 49 characters

    int32_t inUse = 0;
    int32_t userFile = 0;  // 1 for a row of "features_user.lst"
    char name[kTextSize] = {};
    char dll[kTextSize] = {};
    char lib[kTextSize] = {};
    char include[kTextSize] = {};
};

// The process-wide catalogue: read on first use, and again on every use while the last
// file read did not open.
Array<FeatureConfig>& featureList();
// Reads "<install>/Feature/<fileName>" into the catalogue; when it does not open the
// catalogue is marked unread. 1 read, 0 not opened.
int readFeatureFile(const char* fileName, int userFile);
// The rows of one catalogue from any stream (a file, or bytes in memory), appended to
// rows; answers the number appended.
int readFeatureRows(FILE* file, int userFile, Array<FeatureConfig>& rows);
// Writes the rows of "features.lst" and of "features_user.lst" back to their files.
void writeFeatureList(const Array<FeatureConfig>& rows);
// Empties the catalogue and marks it unread (a fresh process).
void resetFeatureList();
