#pragma once

#include "foundation/DbTextCodec.h"
#include "foundation/Ellipsoid.h"
#include "foundation/IdCounter.h"
#include "foundation/ScratchPool.h"
#include "foundation/TagText.h"

// The process-wide state a reader and writer leave behind (the token reader, the tag
// writer, the scratch pool, the ellipsoid, the id counters), put back as a fresh process
// has it, so that one read does not depend on the reads before it.
inline void resetProcessState()
{
    strReleaseScratch();
    dbClearToken();
    tagWriterReset();
    resetEllipsoid();
    idSetCounter(nullptr);
    idSet(0);
    idClearFile();
}
