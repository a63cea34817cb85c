/*
 * Declares the list of a class's routines and the small interface through which it asks that class
 * for its box position. The list owns its routines, while each routine points back to its list,
 * and the class is merely referred to.
 */
#pragma once
// The routines of one user class, drawn as a box beside the class box.
#include <cstdint>

#include "dbmodel/Base.h"
#include "dbmodel/RoutineRep.h"
#include "foundation/Array.h"

// The user class that holds a routine list: the list's box follows the class box.
class RoutineListOwner {
public:
    virtual ~RoutineListOwner() = default;
    virtual int32_t boxX() const = 0;
    virtual int32_t boxY() const = 0;
};

class RoutineList : public Base {
public:
    RoutineList(RoutineListOwner* owner, const char* name);
    // A null source gives an empty list; otherwise the routines are copied and the new owner
    // replaces the source's.
    RoutineList(RoutineListOwner* owner, const RoutineList* source);
    ~RoutineList() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    // Moves are ignored because the position follows the class box.
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    // The clone refers to the same class but has its own routines; the caller owns it.
    Base* clone() override { return new RoutineList(classDef, this); }
    void getAnchor(int type, Point2i* out) override;
    void relink() override;
    int spareQueryC() override { return 0; }

    void followClass();
    RoutineRep* find(const char* routineName) const;
    // Returns the routine already carrying the name, if there is one, so the result isn't
    // necessarily new.
    RoutineRep* addRoutine(const char* routineName);
    void uniqueName(Root* record) const;
    int renameRoutine(const char* oldName, const char* newName);
    void setRoutineCode(const char* routineName, const char* main, const char* data, const char* third);
    void setRoutineRate(const char* routineName, int mode, int rate);
    void sortByName();
    void moveUp(RoutineRep* routine);
    void moveDown(RoutineRep* routine);
    // Replaces the routines the target held; a null target or the list itself is left alone.
    void copyTo(RoutineList* target) const;

    int32_t x = 0;
    int32_t y = 0;
    DArray<RoutineRep> routines;
    RoutineListOwner* classDef = nullptr;  // not owned
    // Set by addRoutine, and null in a copy and after relink.
    RoutineRep* current = nullptr;         // not owned
    int32_t displayFlag = 1;

private:
    void copyRoutinesInto(RoutineList* target) const;
};
