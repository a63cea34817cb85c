#pragma once
// The user data of a definition: named groups (CInterface) of variables (UsrVariable),
// read and written inside the database files at the definition's place, and cloned into
// the run-time objects made from the definition.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BWin.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/UsrVariable.h"
#include "foundation/Array.h"
#include "foundation/UserData.h"

class Root;

class UsrInterface : public BWin, public UserDataSource {
public:
    UsrInterface(Root* owner, const char* name);
    UsrInterface(const UsrInterface&) = delete;
    UsrInterface& operator=(const UsrInterface&) = delete;
    ~UsrInterface() override;

    // The first group named name exactly; null or "" gives the first group.
    CInterface* getGroup(const char* name) override;
    const char* interfaceName() const override { return name; }
    void addGroup(CInterface* group);
    int renameGroup(const char* oldName, const char* newName);
    int removeOtherGroups(const char* keep);
    void removeDuplicates();
    // Deletes every group; code 1112 also clears the display word.
    void clear(int code);
    UsrInterface* clone() const;
    void copyInto(UsrInterface* dest) const;
    void merge(const UsrInterface* other);
    void fillPositionValues(const uint8_t* entityState);
    void keepValues();
    void restoreValues();
    void clearValues(int flag = 0);
    void clearVariables() { clearValues(0); }
    void clearUse();
    void fillLabels(const void* any);
    void setDefaultByName(const char* name, const char* text);
    // Makes sure a group named after the definition exists (for the kinds that carry one).
    void addGroupsOf(Root* definition);
    int isOwnedBy(int kind) const;
    UsrVariable* findByPath(const char* path);
    const char* qualifiedPrefix() const;
    void setName(const char* text);

    // Answers 1 (the reader trusts the file; what is missing stays empty).
    int load(FILE* file, int version, int depth = 0);
    void save(FILE* file) const;

    int groupCount() const { return groups.count; }
    int firstGroupVariables() const { return groups.count ? groups.items[0]->variables.count : 0; }

    int32_t version = 0;
    int32_t useCount = 0;
    Root* owner = nullptr;                 // not owned
    UsrVariable* ownerVariable = nullptr;  // not owned
    UsrVariable* lastUsed = nullptr;       // not owned
    char name[80] = {};
    DArray<CInterface> groups;
    // Holders beyond the first (shared plan points); neither clearUse nor load touch it.
    int32_t shareCount = 0;
};
