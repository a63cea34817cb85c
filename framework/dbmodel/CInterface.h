#pragma once
// One named group of user-data variables, with the keyed values of generated code.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "dbmodel/KeyedValueList.h"
#include "foundation/Array.h"
#include "foundation/UserData.h"

class UsrInterface;
class UsrVariable;

class CInterface : public UserDataGroup {
public:
    explicit CInterface(const char* name);
    // A deep copy of source's name, flags and variables; its keyed values start empty.
    explicit CInterface(const CInterface* source);
    CInterface(const CInterface&) = delete;
    CInterface& operator=(const CInterface&) = delete;
    virtual ~CInterface();

    // The group keeps the first 85 characters of its name: a longer name is its when it
    // begins with them, so a group named after a long record name is found again.
    bool isNamed(const char* wanted) const { return std::strncmp(name, wanted, sizeof name - 1) == 0; }
    UsrVariable* findVariable(const char* name) const;
    UsrVariable* variableAt(int index) const;
    UsrVariable* setVariable(const char* name, const char* valueText);
    // Appends a variable made elsewhere and names the group its owner, also when the
    // list could not store it (the caller then still holds it).
    void addVariable(UsrVariable* variable);
    const char* getValue(const char* name) override;
    const char* getValueById(int id) const;
    int hasVariable(const char* name) const { return findVariable(name) ? 1 : 0; }
    int compareValue(const char* name, const char* text) const;
    int setDefault(const char* name, const char* text);
    int setValue(const char* name, const char* text);
    const char* getLabel(const char* name) const;
    int setFlag1(const char* name, int byte);
    int setFlag2(const char* name, int byte);
    UsrInterface* findNested(const char* name) const;
    void merge(const CInterface* other);
    const char* summarize();
    const char* qualifiedName() const;
    void setName(const char* text);
    void fillPosition(const uint8_t* entityState);
    void keepValues();
    void restoreValues();
    void clearValues();
    void clearUse();
    void fillLabels();

    void read(FILE* file, int version, int depth = 0);
    void write(FILE* file);

    KeyedValueList values;
    UsrInterface* owner = nullptr;  // not owned
    int32_t useCount = 0;
    int32_t fillDefaults = 1;
    char summary[50] = {};
    char name[86] = {};
    DArray<UsrVariable> variables;

private:
    // Stores a new variable the group owns from now on; one that cannot be stored is deleted.
    int adoptVariable(UsrVariable* variable);
};
