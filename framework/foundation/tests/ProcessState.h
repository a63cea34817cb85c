#pragma once

#include "foundation/DbTextCodec.h"
#include "foundation/Ellipsoid.h"
#include "foundation/IdCounter.h"
#include "foundation/Random.h"
#include "foundation/ScratchPool.h"
#include "foundation/TagText.h"

// The process-wide state a reader and writer leave behind (the token reader, the tag
// writer, the scratch pool, the ellipsoid, the id counters, the random generator and the
// deviate it keeps), put back as a fresh process has it, so that one read does not depend
// on the reads before it.
inline void resetProcessState()
{
    strReleaseScratch();
    dbClearToken();
    tagWriterReset();
    resetEllipsoid();
    idSetCounter(nullptr);
    idSet(0);
    idClearFile();
    randSeed(1);
    randNormalPolarReset();
}
