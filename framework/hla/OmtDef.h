#pragma once
// One HLA object model: its identification and its item records. The run time parses
// the records and drops them; a reader that keeps them (the editor's database family)
// sets keepRecords, and relink then keeps them too.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "hla/OmtClass.h"
#include "hla/OmtRep.h"

class Root;

class OmtDef {
public:
    OmtDef() = default;
    OmtDef(const OmtDef&) = delete;
    OmtDef& operator=(const OmtDef&) = delete;
    ~OmtDef() { clear(); }

    // A new record of the kind with its defaults; null for a kind that is not known.
    static OmtRep* makeRecord(int typeKind);

    void write(FILE* file) const;
    // 1 read; 0 with a message naming the owner when a record kind is not known or a
    // record makes no progress.
    int read(FILE* file, int version, const Root* owner = nullptr);

    OmtRep* find(const char* name, const char* description) const;
    // Numbers the record when it has none; the record is not listed.
    Root* insert(Root* record);
    void add(OmtRep* record) { records.push_back(record); }
    void remove(OmtRep* record);
    void removeAt(int index);
    int rename(const char* oldName, const char* newName);
    void clear();
    void relink()
    {
        if (!keepRecords)
            clear();
    }
    void removeKind(int typeKind);
    std::vector<OmtRep*> getList(int typeKind, int sorted) const;
    OmtRep* findKindName(int typeKind, const char* name) const;
    int hasKindName(int typeKind, const char* name) const { return findKindName(typeKind, name) ? 1 : 0; }
    // -2 "NA"/"N/A", kind + 1 of the data type of that name, -1 an unknown "HLA" name, else 0.
    int typeCode(const char* datatype) const;
    int countKind(int typeKind) const;
    int countChildren(const OmtRep* record) const;
    int isLarge() const { return countKind(kOmtClass) + countKind(kOmtInteraction) > 20 ? 1 : 0; }
    const char* firstError() const;
    int selectNonStandard();
    void clearFlags();
    void raiseLevelByName(const char* name, int n);
    // Higher levels first; basic representations and enumerations are raised to 1.
    static void sortByLevel(std::vector<OmtRep*>& list);
    void clearMarks();
    void markWithAncestors(OmtRep* record);
    void markWithDescendants(OmtRep* record);
    void copyAllTo(OmtDef& other) const;
    void resetIdentification();

    char name[256] = {};
    char moiExtra1[96] = "HLA";
    int32_t option = 0;
    int32_t option2 = 0;
    char modelName[512] = {};
    char modelType[20] = "FOM";
    char moiExtra2[20] = {};
    char modelVersion[10] = "1.0";
    char modificationDate[26] = {};
    std::string purpose;
    std::string applicationDomain;
    char sponsor[40] = {};
    char pocName[40] = {};
    char pocOrganization[50] = {};
    char pocTelephone[20] = {};
    char pocEmail[42] = {};
    std::string references;
    std::vector<OmtRep*> records;  // owned
    int keepRecords = 0;
};
