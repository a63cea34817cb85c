#pragma once
// A user class of the database in one of four scopes (global code, scenario, entity,
// player): its own code snippets, an optional base class and an optional routine list.
#include <cstdint>
#include <cstdio>

#include "dbmodel/Base.h"
#include "dbmodel/BaseCode.h"
#include "dbmodel/RoutineList.h"
#include "foundation/DbTextCodec.h"

class ArrowEnds;

// The longest parent word of a class record: the base class's name, which reads as a
// token (a shorter bound cut a longer base's name at every load).
inline constexpr size_t kParentWordMax = kDbTokenMax;

class ClassDef : public Base, public RoutineListOwner {
public:
    ClassDef(int kind, const char* name);
    explicit ClassDef(const ClassDef* source);
    ~ClassDef() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique = 0) override;
    void moveBy(int, int) override {}
    // The record-interface form does nothing; moveClassTo places the class.
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new ClassDef(this); }
    void getAnchor(int number, Point2i* out) override;
    Base* isSelected() override;
    void relink() override;
    int check() override { return 1; }
    int spareQueryC() override { return 0; }
    // The base class; an existing link arrow follows it.
    void setParent(Base* record) override;

    int32_t boxX() const override { return x; }
    int32_t boxY() const override { return y; }

    void assignTo(ClassDef* dest) const;
    int selectedAtLeast(int n) const;
    void moveClassTo(int newX, int newY);
    int depth(int start) const;
    int isDerivedFrom(const char* baseName) const;
    // The class, or a routine of its own list.
    Root* findById(int wanted);
    Root* find(int wantedKind, const char* wantedName);
    void copyCodeFrom(const BaseCode& record);
    ClassDef* parentClass() const { return static_cast<ClassDef*>(parent); }

    int32_t extraWord = 0;
    int32_t x = 0;
    int32_t y = 0;
    BaseCode classCode;               // the class's snippets, owned by the class
    RoutineList* routines = nullptr;  // owned
    int32_t spare = 0;
    int32_t textWidth = 0;
    ArrowEnds* arrow = nullptr;  // owned; the link to the base class
    char* parentName = nullptr;  // owned; the base class's name as read

private:
    void updateTextWidth();
    void takeArrowSource();
};
