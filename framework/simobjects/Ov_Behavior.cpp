#include "simobjects/Ov_Behavior.h"

#include "dbmodel/BhvRep.h"

Root* Ov_Behavior::getDef() { return definition; }

void Ov_Behavior::markActive()
{
    disabled = 0;
    active = 1;
}

void Ov_Behavior::activate(Ov_Event* event, Ov_Base*)
{
    setCurrentEvent(event);
    markActive();
}

int Ov_Behavior::deactivate(int code)
{
    active = 0;
    return code;
}
