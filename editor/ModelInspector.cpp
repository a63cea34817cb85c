/*
 * Finds the configured program and starts it on one file, returning failures as text.
 */
#include "editor/ModelInspector.h"

#include <cstdlib>

std::string inspectorSetting()
{
    const char* value = getenv("LUMBRA_INSPECTOR");
    return value && *value ? value : "osgviewer";
}

std::string startInspector(const std::string& file, OsChild& child)
{
    // Cleared first, so a failed lookup leaves no earlier pid.
    child.pid = 0;
    const std::string program = osFindProgram(inspectorSetting());
    if (program.empty())
        return "Cannot find the model inspector: " + inspectorSetting();
    return osStartChild({program, file}, "", child);
}
