#pragma once
// How the receiver makes an entity for a DIS id it does not know: from the catalogue
// entry "Land" of the current scenario, named by the PDU's marking.
class Ov_Entity;

// The new entity, entered into the current scenario; null (with the message) when it
// cannot be made.
Ov_Entity* newLandEntity(const char* name);
// Tests and the generated database install their own maker; null restores the default.
void setLandEntityMaker(Ov_Entity* (*maker)(const char* name));
