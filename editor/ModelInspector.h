#pragma once
// The outside model inspector that the model frame opens a model file in.

#include <string>

#include "os/ChildProcess.h"

// The program setting: LUMBRA_INSPECTOR, else "osgviewer"; a bare name is looked up on
// PATH when the inspector starts.
std::string inspectorSetting();

// Starts the inspector with the file name as its one argument, no shell between, in the
// editor's environment. "" when it started, else why not (the child's pid then stays 0).
std::string startInspector(const std::string& file, OsChild& child);
