#pragma once
// The hooks whose code every demo database shares: the start-up with its command line,
// environment folders read once, the channel sizes, the 30 Hz rate and the feature
// managers of a scenario.
#include <mutex>
#include <string>

#include "rtc/Ov_RTC.h"

class FeatureMgr;
class FeatureSet;
class Ov_DataModel;

// An environment folder read once: its value when set (empty too), else the fallback.
struct FolderSetting {
    const char* variable;
    const char* fallback;
    std::once_flag once;
    const char* value = nullptr;
    std::string stored;
    const char* get();
};

// The scenario name the command line selects, null when it selects none.
const char* scenarioArgument(int argc, char** argv);
// Console signals, batch mode, the angle format of the options and the scenario the
// command line names.
void startup(Ov_RTC& rtc, int argc, char** argv);
// "sim" 50, "gui" 10, any other 0.
int getChannelSizes(const char* name);
void setDefaultRate(Ov_RTC& rtc);
// "Points" and "Paths", "Trajectories", "Search_Patterns"; null for any other.
FeatureMgr* newFeatureMgr(const char* name);
void createFeatureMgrs(FeatureSet* holder);
// The feature runtime's hooks of the process, with the database's data-model factory.
void installFeatureHooks(Ov_DataModel* (*newDataModel)(int classId));
// The controller's hooks every demo database fills alike (start-up, channel sizes, the
// rate, no user notice or question, auto start), after installing the feature hooks
// with the database's data-model factory; the database adds its own.
RtHooks commonRtHooks(Ov_DataModel* (*newDataModel)(int classId));
