#include "simobjects/GuiCommandTargets.h"

#include "simobjects/Ov_Entity.h"
#include "simobjects/RunContext.h"

GuiCommandTargets& guiCommandTargets()
{
    static GuiCommandTargets none;
    GuiCommandTargets* t = runContext().guiCommands;
    return t ? *t : none;
}

Ov_Base* GuiCommandTargets::focusObject(Ov_Entity& e, int kind, const char* name)
{
    constexpr int kModel = 38;
    return kind == kModel ? e.models.findModel(name) : nullptr;
}
