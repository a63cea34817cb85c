#pragma once
// How the tests start the built runtime: shared-memory keys of a block of the test's own,
// the install folder the test gives, the committed runtime file and the build's data
// folder (the elevation layer), both output streams in one.
#include <cstdio>
#include <string>

#include "os/tests/KeyBlock.h"
#include "os/tests/TestProgram.h"

namespace brasktest {

inline std::string hex(int v)
{
    char t[16];
    std::snprintf(t, sizeof t, "%x", v);
    return t;
}

inline proctest::Options runtimeOptions(const proctest::KeyBlock& keys, const std::string& installDir)
{
    proctest::Options options;
    options.set = {{"OVS_RTC_SHMKEY", hex(keys.base())},
                   {"OVS_UPD_SHMKEY", hex(keys.base() + 1)},
                   {"OVS_ENT_SHMKEY", hex(keys.base() + 2)},
                   {"OVS_IFC_SHMKEY", hex(keys.base() + 3)},
                   {"ORVIST_DIR", installDir},
                   {"ORVIST_RT_DIR", LU_BRASK_LAN_SOURCE_DIR},
                   {"ORVIST_DATA", ORV_BINARY_DIR "/data"}};
    options.mergeErr = true;
    return options;
}

}  // namespace brasktest
