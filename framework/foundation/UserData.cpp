/*
 * Holds the installed sink and turns user-data blocks into a fixed order of coded records: begin,
 * fields, end.
 */
#include "foundation/UserData.h"

namespace {
// Set to null at compile time, so a sink installed during static initialisation is not overwritten
// later.
constinit UserDataSink* gSink = nullptr;
}

void setUserDataSink(UserDataSink* sink) { gSink = sink; }
UserDataSink* userDataSink() { return gSink; }

void userDataBegin(UserDataSink& sink, const char* objectName, const char* typeName)
{
    sink.push(83, objectName, "", "");
    sink.push(14, "", "", "");
    sink.push(69, "", "", "");
    sink.push(82, typeName, "", "");
}

void userDataField(UserDataSink& sink, const char* key, const char* value) { sink.push(84, value, key, ""); }

void userDataEnd(UserDataSink& sink) { sink.push(0, "", "", ""); }
