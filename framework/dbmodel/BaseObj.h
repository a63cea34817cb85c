#pragma once
// Base of every record that stands as an object of its own in the editor:
// description, side file, colour, owner links and five code snippets.
#include <cstdint>
#include <cstdio>
#include <string>

#include "dbmodel/Base.h"
#include "dbmodel/BaseCode.h"
#include "foundation/Array.h"

class UsrInterface;

class BaseObj : public Base, public BaseCode {
public:
    BaseObj(int kind, const char* name);
    ~BaseObj() override;

    // Base operations, replaced.
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    void relink() override { needsRelink = 0; }
    void detach() override;
    void toggleProtection() override {}
    Base* forget(Base* record) override;
    int spareQueryC() override { return 0; }

    // BaseCode templates of the condition and local-data snippets.
    const char* defaultSnippet2() override { return nullptr; }
    const char* defaultSnippet3() override;
    const char* defaultSnippet4() override;

    virtual void spareActionC() = 0;
    virtual BaseObj* firstItem() { return nullptr; }
    virtual BaseObj* findItemOfKind(int, int, int, int) { return nullptr; }
    virtual BaseObj* findItemAny(int, int, int, int) { return nullptr; }
    virtual int hitPointAnchor(int, int, int) { return -1; }
    virtual int hitAnchor(int x, int y) = 0;
    virtual void spareActionD() = 0;
    virtual BaseObj* getPoint(int type) = 0;
    virtual BaseObj* attachPoint(BaseObj* point) = 0;
    virtual int canAttach(int type) = 0;
    virtual void deletePoint(int type) = 0;
    virtual UsrInterface* getInterface() { return nullptr; }
    virtual int spareQueryD() { return 0; }
    virtual void setDescription(const char* text);
    virtual const char* qualifiedName();
    virtual void keepValues() {}
    virtual void clearValues() {}
    virtual void deselect() { selectCount = 0; }
    virtual void decrementHold()
    {
        if (hold != 0)
            --hold;
    }
    virtual int spareQueryE(BaseObj*) { return 0; }
    virtual BaseObj* spareQueryF() { return nullptr; }
    using BaseCode::copyTo;
    virtual void copyTo(BaseObj* dest);
    virtual void reconnectArrow(KArray<BaseObj>*) {}
    virtual void upgradeOld() {}
    virtual int isEnabled() { return 1; }
    virtual int isDisabled() { return 0; }
    virtual void setLogic(BaseObj* owner) { logic = owner; }
    virtual void setKnowledge(BaseObj* owner) { knowledge = owner; }
    virtual void setBhvTree(BaseObj* owner) { bhvTree = owner; }
    virtual void setModel(BaseObj* owner) { model = owner; }
    virtual void setGraph(BaseObj* owner) { graph = owner; }
    virtual void setOwnerA(BaseObj* owner) { ownerA = owner; }
    virtual void setOwnerB(BaseObj* owner) { ownerB = owner; }
    virtual void setPattern(BaseObj* owner) { pattern = owner; }
    virtual BaseObj* findById(int wanted);
    virtual BaseObj* findByName(int wantedKind, const char* wantedName);
    virtual BaseObj* findByKindId(int wantedKind, int wanted);
    virtual int specialFlag() { return 0; }
    virtual int hasDescription() { return (description && *description) ? 1 : 0; }

    // The side file dir/name.ext (the record's own name when name is null).
    FILE* openFile(const char* mode, const char* dir, const char* ext, const char* name);
    const char* getFilePath() const { return filePath; }
    // Writes the record to its side file headed with the kind code and 687.
    int writeSideFile(const char* dir, const char* ext, int kindCode);
    // Reads the record from dir/name.ext with the version of its header line;
    // answers that version, or -1 when the file does not open.
    int readSideFile(const char* dir, const char* ext, const char* name);

    int isNameFreeInOwner(const char* text);
    int sameDescription(const char* text) const;
    const char* descriptionPrefix() const;
    int descriptionHasPart(const char* part) const;
    int hasDefaultColour() const { return colour == 0xffffff; }
    KArray<BaseObj>* inputList();
    KArray<BaseObj>* outputList();
    void linkNotice(BaseObj*, int) {}

    int32_t sourceId = 0;
    char* description = nullptr;  // owned; blanks stored as '_'
    char* filePath = nullptr;     // owned
    int32_t locked = 0;
    int32_t wordA = 0;
    int32_t wordB = 0;
    int32_t wordC = 0;
    int32_t colour = 0xffffff;
    BaseObj* logic = nullptr;  // owner links, not owned
    BaseObj* knowledge = nullptr;
    BaseObj* bhvTree = nullptr;
    BaseObj* model = nullptr;
    BaseObj* graph = nullptr;
    BaseObj* ownerA = nullptr;
    BaseObj* ownerB = nullptr;
    BaseObj* pattern = nullptr;

protected:
    void copyObjFields(BaseObj* dest) const;
};

// Joins a side-file path with '/'; '\' of folders from old files become '/'.
std::string joinSidePath(const char* dir, const char* fileName);
// The same path in a heap text of its own, freed with strFree: for a path a record keeps.
char* joinSidePathCopy(const char* dir, const char* fileName);
