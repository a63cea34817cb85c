#pragma once
// The optional user data of a network definition: an interface named after the record,
// shared by count, written behind a "%d\n" flag line.
#include <cstdio>

class Root;
class UsrInterface;

class DefinitionUserData {
public:
    DefinitionUserData() = default;
    DefinitionUserData(const DefinitionUserData&) = delete;
    DefinitionUserData& operator=(const DefinitionUserData&) = delete;
    ~DefinitionUserData();

    UsrInterface* get() const { return data; }
    // A clone of other unless the data already has its name; null drops the data.
    void set(Root* owner, const UsrInterface* other);
    // One holder less; the interface is cleared and deleted when none is left.
    void drop(Root* owner);
    // Makes the data, named after the record, with the record's groups.
    void make(Root* owner);
    // Takes over an interface made by the caller, dropping the one held.
    void adopt(Root* owner, UsrInterface* fresh);
    // make, then drops the data again when it holds no variable.
    void ensure(Root* owner);
    void write(FILE* file, Root* owner);
    // The flag line and the interface; keepOwnGroup deletes every group not named
    // after the record. 1 when the flag line was there.
    int read(FILE* file, int version, Root* owner, bool keepOwnGroup);
    // An interface of several groups loses them all, then gets the record's groups.
    void relink(Root* owner);
    void renameGroup(const char* oldName, const char* newName);
    void copyTo(DefinitionUserData& other, Root* newOwner) const;
    void keepValues();
    void clearVariables();

private:
    UsrInterface* data = nullptr;  // owned while shareCount is 0
};
