#pragma once
// Run-time objects (everything built on Ov_Base) made and not yet deleted, of every
// kind together: a run that makes and deletes objects must come back to where it began.
long liveObjects();
