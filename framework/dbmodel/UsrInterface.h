#pragma once
// The user-data interface of a definition: named groups of typed variables.
// Interim form: it keeps only group names and variable counts and reads and
// writes only an empty interface (its name and a group count of 0); any other
// is refused with a message. The full interface replaces it.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class Root;

class UsrInterface {
public:
    UsrInterface(Root* owner, const char* name);
    UsrInterface(const UsrInterface&) = delete;
    UsrInterface& operator=(const UsrInterface&) = delete;
    ~UsrInterface();

    // For a routine (kind 92): its group, named after it, unless one of that name exists.
    void addGroupsOf(Root* definition);
    // Deletes every group; code 1112 also clears the display word.
    void clear(int code);
    void clearVariables() {}
    UsrInterface* clone() const;
    void keepValues() {}
    // Reads an interface as save writes it; 0 when it refused what it found.
    int load(FILE* file, int version);
    int renameGroup(const char* oldName, const char* newName);
    void save(FILE* file) const;

    void setName(const char* text);
    void addGroup(const char* groupName, int variables = 0);
    int groupCount() const { return static_cast<int>(groups.size()); }
    int firstGroupVariables() const { return groups.empty() ? 0 : groups.front().variables; }

    struct Group {
        std::string name;
        int variables = 0;
    };

    Root* owner = nullptr;  // not owned
    char name[80] = {};
    int32_t shareCount = 0;
    uint64_t winWord = 0;
    std::vector<Group> groups;
};
