/*
 * Test doubles that serve user data from in-memory maps, log which groups were asked for and
 * record what is pushed, storing null group names and null pushed strings as empty ones.
 */
#pragma once
// Recording doubles of the user-data source and sink.

#include "foundation/UserData.h"

#include <map>
#include <string>
#include <vector>

struct FakeGroup : UserDataGroup {
    std::map<std::string, std::string> values;
    const char* getValue(const char* key) override
    {
        // A missing key gives an empty string, not null. The pointer holds only until that entry
        // is changed or erased.
        auto it = values.find(key);
        return it == values.end() ? "" : it->second.c_str();
    }
};

struct FakeSource : UserDataSource {
    std::string name = "panel";
    std::map<std::string, FakeGroup> groups;
    std::vector<std::string> asked;
    UserDataGroup* getGroup(const char* group) override
    {
        asked.push_back(group ? group : "");
        auto it = groups.find(group ? group : "");
        // A missing group, unlike a missing key, gives null; a found one stays owned by the map.
        return it == groups.end() ? nullptr : &it->second;
    }
    const char* interfaceName() const override { return name.c_str(); }
};

struct PushedRecord {
    int code;
    std::string text, key, extra;
    bool operator==(const PushedRecord&) const = default;
};

struct RecordingSink : UserDataSink {
    std::vector<PushedRecord> records;
    void push(int code, const char* text, const char* key, const char* extra) override
    {
        records.push_back({code, text ? text : "", key ? key : "", extra ? extra : ""});
    }
};

// Installs a recording sink for the lifetime of a test.
struct SinkScope {
    RecordingSink sink;
    SinkScope() { setUserDataSink(&sink); }
    // Unhooks the sink before the member it points to is destroyed; an earlier sink is not
    // restored.
    ~SinkScope() { setUserDataSink(nullptr); }
};
