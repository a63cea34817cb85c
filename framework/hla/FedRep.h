/*
 * Declares the item together with the records it holds, and settles who owns what. FedRep owns its
 * entries and its interface, while usedBy, refs and list only point elsewhere. An entry points
 * back to its FedRep and takes its side flags from the role there, so an entry must not outlive
 * its item. Several fields serve the run time or the diagram and are not part of what write
 * stores.
 */
#pragma once
// A federation item (kind 53): the classes it sends or receives (SomEntry records with
// their user code), its cycle rate or trigger event, the entity definitions that use
// it, its user data and the instances the run time has met for it.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "dbmodel/BaseObj.h"
#include "dbmodel/CodeBlock.h"
#include "dbmodel/CycleRate.h"
#include "dbmodel/Root.h"

class FedList;
class FedRep;
class UsrInterface;

struct FedInstance {
    int32_t word = 0;
    int32_t handle = 0;
    char name[80] = {};
};

// Has two states: id alone after a read, id and pointer after addUser. Code that follows entity
// must test it first.
struct FedUse {
    int32_t id = 0;
    int32_t active = 1;
    BaseObj* entity = nullptr;  // not owned; null until relinked
};

class SomEntry : public Root {
public:
    static constexpr int kKind = 88;

    SomEntry(FedRep* owner, const char* name);

    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    // Kinds 0 and 2 are the classes; FedRep::check treats 1 and 3 as members.
    int isClassEntry() const { return entryKind == 0 || entryKind == 2; }
    int matchesClass(const char* text) const;
    int inPath(const char* text) const;
    int nameInPath(const char* text) const;

    FedRep* owner;
    // Borrowed from the owner and not a copy.
    const char* ownerName = nullptr;  // the owner's name text
    // Dotted path of class names, searched part by part; it may be empty, and nameInPath then goes
    // by the name.
    char classPath[512] = {};
    char className[512] = {};
    char memberType[512] = {};
    // Set from the owner's role by the constructor, replaced by the file's numbers in read and by
    // the role again in FedRep::setRole.
    int32_t sendSide = 0;
    int32_t receiveSide = 0;
    int32_t loaded = 0;
    int32_t option = 1;
    int32_t used = 0;
    // Non-zero keeps a member marked as used even while its code[2] is blank.
    int32_t pinned = 0;
    int32_t entryKind = 0;
    // The index is the place in the file, so reordering the blocks would change the stored format.
    CodeBlock code[6];
};

class FedRep : public BaseObj, public CycleRate {
public:
    static constexpr int kKind = 53;
    // The size of a new item's box in the diagram.
    static constexpr int16_t kBoxWidth = 100;
    static constexpr int16_t kBoxHeight = 40;

    // Centres the box on the origin, so it starts at -50, -20.
    explicit FedRep(const char* name) : FedRep(0, 0, name) {}
    FedRep(int x, int y, const char* name);
    FedRep(const FedRep& other);
    // Memberwise assignment would leave two items deleting the same interface; clone or the copy
    // constructor makes a second item.
    FedRep& operator=(const FedRep&) = delete;
    ~FedRep() override;

    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void clear() override;
    int rename(const char* text, int checkUnique) override;
    void assignId() override;
    void relink() override;
    Base* forget(Base* record) override;
    int check() override;
    void keepValues() override;
    void clearValues() override;
    void decrementHold() override;
    UsrInterface* getInterface() override { return interface; }
    int isDisabled() override { return disabled; }
    int isEnabled() override { return disabled == 0; }
    Base* clone() override { return new FedRep(*this); }

    void buildInterface();
    void tidyInterface();
    void setRole(int value);
    void setNoDiscovery(int value);
    void setBoxPosition(int x, int y);
    void addUser(BaseObj* entityDefinition);
    void removeUserLink(const BaseObj* entityDefinition);
    void removeUserId(int id);
    void removeRef(BaseObj* object);

    SomEntry* addEntry(const char* name, int entryKind, const char* className);
    SomEntry* entryById(int id) const;
    SomEntry* entryByName(const char* name) const;
    int entryIndex(const char* name, const char* className, int entryKind) const;
    int countUsedClasses() const;
    SomEntry* firstUsedObjectClass() const;
    SomEntry* firstUsedInteraction() const;
    int hasSeveralClasses() const;
    int countRun(int entryKind, int start) const;
    SomEntry* findTwin(const SomEntry* entry) const;
    SomEntry* ownerClassEntry(const SomEntry* entry) const;
    int countSpecialClasses() const { return 0; }

    // Adds an instance, or renames the instance of that handle.
    FedInstance* addInstance(int32_t handle, const char* name);
    FedInstance* findInstance(int32_t handle);
    // 1 when the handle was held.
    int removeInstance(int32_t handle);

    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    void getAnchor(int type, Point2i* point) override;
    void spareActionC() override {}
    int hitAnchor(int x, int y) override;
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    int32_t role = 0;         // 0 sends, 1 receives
    int32_t noDiscovery = 0;  // non-zero: no part in instance discovery
    char eventName[80] = {};
    // Refers to a data model by name; forget empties it when the model of that name goes.
    char dataModel[84] = {};
    std::vector<FedUse> usedBy;
    std::vector<BaseObj*> refs;  // not owned, not stored
    // Copied with the item but not written by write, as is option3; option2 is both copied and
    // written.
    int32_t option = 0;
    int32_t option2 = 0;
    int32_t disabled = 0;
    int32_t option3 = 1;
    FedList* list = nullptr;
    std::vector<std::unique_ptr<SomEntry>> entries;
    // Met at run time and not written by write. decrementHold empties it, and so does clear while
    // wordA is 0.
    std::vector<FedInstance> instances;
    UsrInterface* interface = nullptr;  // owned
    // Left, top, width and height, in the order in which write stores them.
    int16_t box[4] = {};
    // The upper left corner from which getAnchor and hitAnchor measure.
    float screenPos[2] = {};
    float zoom = 1.0f;

private:
    int nextEntryId();
};
