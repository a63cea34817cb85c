/*
 * Gives records their shared state and a wide set of virtual operations with neutral defaults, so
 * that a derived record overrides just what it needs. Links to other records and directories are
 * plain pointers set through setters, and their targets must outlive the record or be taken back
 * through those setters. A record starts with needsRelink set, and relink clears it.
 */
#pragma once
// Record base with database links, selection, display words and one code block.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CodeBlock.h"
#include "dbmodel/Root.h"

class RecordDirectory;
class ScnRep;

struct Point2i {
    int32_t x = 0;
    int32_t y = 0;
};

class Base : public Root {
public:
    Base(int kind, const char* name);
    ~Base() override;

    // Root operations, replaced.
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;

    virtual void moveBy(int dx, int dy) = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual int selectInRect(int x1, int y1, int x2, int y2) = 0;
    virtual Base* pickAt(int x, int y) = 0;
    virtual Base* clone() = 0;
    virtual void getAnchor(int number, Point2i* point) = 0;
    virtual void addPoint(Base* point);
    virtual Base* getSelected(int kind);
    virtual Base* isSelected();
    virtual Base* spareQueryA() { return nullptr; }
    virtual Base* spareQueryB() { return nullptr; }
    virtual void setScenario(ScnRep* scenario) { this->scenario = scenario; }
    virtual void setParent(Base* record) { parent = record; }
    virtual void setDatabase(RecordDirectory* db) { database = db; }
    virtual void setNavigation(RecordDirectory* nav) { navigation = nav; }
    virtual void select(int delta);
    virtual void writeShort(FILE* file);
    virtual void spareActionA() {}
    // Ends the state that construction and copyBaseTo start. An override that does not call this
    // has to clear the mark itself.
    virtual void relink() { needsRelink = 0; }
    virtual void detach() {}
    virtual int check() { return 1; }
    virtual void toggleProtection() { protection = protection ? 0 : 1; }
    virtual void refresh() {}
    virtual Base* forget(Base* record);
    virtual bool conditionFlag() { return false; }
    virtual Base* getProblem() { return nullptr; }
    virtual const char* getError() { return nullptr; }
    virtual int spareQueryC() = 0;
    virtual void spareActionB() {}
    virtual const char* getCode() { return code.text; }

    void noteRename(Base*) {}
    // Narrowed to 16 bits, so the word must lie within -32768 to 32767 to be kept unchanged.
    void setStatus(int word) { status = static_cast<int16_t>(word); }
    int isNameFree(const char* text) const;
    void copyBaseTo(Base* dest) const;
    void copyFields(Base* dest) const;
    void copyFreshTo(Base* dest) const;
    int isKindOf(int family) const;
    int isDiagramKind() const;

    int16_t needsRelink = 1;
    // A count, not a flag: above zero means selected.
    int16_t selectCount = 0;
    // Set to the record itself by the constructor and taken over from the source in a copy.
    Base* origin = nullptr;
    void* userLink = nullptr;
    float scale = 1.0f;
    int16_t status = 0;
    // Read with %hd, as displayWord is, so both must stay 16 bits wide; a change of type needs a
    // change of the scan format in Base::read.
    int16_t protection = 0;
    int16_t hold = 0;
    int16_t shown = 1;
    int16_t displayWord = 0;
    ScnRep* scenario = nullptr;             // not owned
    Base* parent = nullptr;                 // not owned
    RecordDirectory* database = nullptr;    // not owned
    RecordDirectory* navigation = nullptr;  // not owned
    CodeBlock code;
};
