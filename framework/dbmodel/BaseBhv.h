#pragma once
// A node of an entity definition's behaviour diagram: a box with optional entry and
// exit points, a start reaction and a transition arrow to its successor, that selects
// one definition of the database or gathers selections of its own kind as a group.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbmodel/ReactRep.h"
#include "dbmodel/StateObj.h"
#include "foundation/Array.h"

class EntRep;

inline constexpr int kBehaviorKind = 69;
inline constexpr int kEntLogkKind = 15;
inline constexpr int kEntKnowKind = 16;
inline constexpr int kEntModlKind = 39;
inline constexpr int kEntBhvTKind = 136;

// A plain record a selection may carry in memory; never stored.
struct SelectionRecord {
    int32_t kind = 0;
    int32_t id = 0;
    char name[80] = {};
};

class BaseBhv : public StateObj {
public:
    // A bare selection: kind 69, box at (0, 0), no entity.
    BaseBhv();
    // A selection of an entity's diagram: box at (200, 200) in the entity's scenario.
    BaseBhv(int kind, EntRep* entity);
    // The bare selection a copy of one is made in (see StateObj::ForCopy).
    explicit BaseBhv(ForCopy);
    // A selection of an entity's diagram that a read is about to fill: reading makes its
    // transition arrow (or none), so none is made here.
    struct ForRead {};
    BaseBhv(int kind, EntRep* entity, ForRead);
    ~BaseBhv() override;
    BaseBhv(const BaseBhv&) = delete;
    BaseBhv& operator=(const BaseBhv&) = delete;

    void moveTo(int, int) override {}
    Base* pickAt(int, int) override { return nullptr; }
    Base* isSelected() override;
    void select(int delta) override;
    int check() override { return 1; }
    void spareActionB() override {}
    void spareActionC() override {}
    void spareActionD() override {}
    int spareQueryG() override { return 0; }
    int canAttach(int type) override;
    int isEnabled() override { return isDisabled() ? 0 : 1; }
    // Its own flag, or that of a group that holds it.
    int isDisabled() override;
    BaseObj* findById(int wanted) override;
    BaseObj* findByKindId(int wantedKind, int wanted) override;
    int hasDescription() override { return group ? 1 : 0; }
    // Forgets a member; the selections add the definition.
    Base* forget(Base* record) override;
    // The node, its start reaction and, for a group, a member array of clones of its own.
    void copyTo(BaseObj* dest) override;

    virtual BaseBhv* cloneShared() = 0;
    // Binds a selection pasted without definition by its own name (assignIds).
    virtual void findDefinition() = 0;
    virtual int isResizeAnchor(int) { return 0; }

    // Makes the selection a member of this group, out of its former one.
    void add(BaseBhv* selection);
    // Turns this selection into an empty group.
    void makeGroup();
    void removeMember(BaseBhv* selection);
    // The group labels of this selection and of its members, recursively.
    void updateLabels();
    // The owning entity of the selection and of all its members.
    void setEntity(EntRep* owner);
    int isGroup() const { return members ? 1 : 0; }
    int memberCount() const { return members ? members->count : 0; }
    BaseBhv* member(int i) const { return members->items[i]; }
    const char* label() const { return description; }

    int16_t selectionStatus = 0;  // reset by the user-data operations; not stored
    ReactRep startReaction;       // raised when the behaviour starts; kind 0 none
    // Present (possibly empty) for a group; the members are the entity's records.
    std::unique_ptr<KArray<BaseBhv>> members;
    DArray<SelectionRecord> records;
    int32_t disabled = 0;
    int32_t inactiveAtStart = 0;    // model selections: the behaviour starts disabled
    int32_t definitionKind = 0;     // as read beside the definition's name; lookups use the own kind
    BaseObj* definition = nullptr;  // not owned; none for a group
    EntRep* entity = nullptr;       // not owned
    BaseBhv* group = nullptr;       // not owned: the group that holds this selection

protected:
    // What a file names until the entity links its selections: the definition's name,
    // the group's id and the members' ids (with the names written beside them).
    struct Pending {
        bool definition = false;
        bool named = false;  // the file named one; "NULL" stands for the selection's own name
        std::string definitionName;
        bool ids = false;
        int32_t groupId = 0;
        std::vector<int32_t> memberIds;
        std::vector<std::string> memberNames;
    };

    // A shared copy's members are shared copies too, so a run-time copy keeps every id.
    void copyToMode(BaseBhv* dest, bool shared);
    // Leaves the group and lets go of the members, without touching the entity.
    void detachLinks();

    Pending pending;

    friend class BhvRep;
};
