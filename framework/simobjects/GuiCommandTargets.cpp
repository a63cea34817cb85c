#include "simobjects/GuiCommandTargets.h"

#include "simobjects/RunContext.h"

GuiCommandTargets& guiCommandTargets()
{
    static GuiCommandTargets none;
    GuiCommandTargets* t = runContext().guiCommands;
    return t ? *t : none;
}
