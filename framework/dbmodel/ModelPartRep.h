#pragma once
// Records of a model's five sub-lists: components (18), data models (40), Matlab
// files (46), Simulink models (105) and GL Studio components (106).
// Interim form: each carries the name of the model it refers to and stores only
// its record-base part; the full component records replace them.
#include "dbmodel/AliasName.h"
#include "dbmodel/BaseObj.h"
#include "dbmodel/CycleRate.h"

class UsrInterface;

class ModelPartRep : public BaseObj {
public:
    ModelPartRep(int kind, int x, int y, const char* name);
    ~ModelPartRep() override;

    void moveBy(int dx, int dy) override;
    void moveTo(int newX, int newY) override;
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override;
    void getAnchor(int, Point2i* point) override;
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    void setReferenceName(const char* text);

    int32_t x = 0;
    int32_t y = 0;
    char* referenceName = nullptr;  // owned; the model this record refers to
    BaseObj* modelRef = nullptr;    // resolved by name after loading
    AliasName* aliases = nullptr;   // owned; other names the record answers to
    // What the run-time part of a component or data model reads: how often it runs,
    // whether that period keeps its real-time length (scaled), whether its first run
    // comes at a random phase, and its parameters.
    CycleRate cycleRate;
    int16_t scaledFlag = 0;
    int16_t randomPhase = 1;
    UsrInterface* userData = nullptr;  // owned
};

class CompRep : public ModelPartRep {
public:
    explicit CompRep(int x = 0, int y = 0, const char* name = nullptr) : ModelPartRep(18, x, y, name) {}
};

class DModRep : public ModelPartRep {
public:
    explicit DModRep(int x = 0, int y = 0, const char* name = nullptr) : ModelPartRep(40, x, y, name) {}
};

class MFilRep : public ModelPartRep {
public:
    explicit MFilRep(int x = 0, int y = 0, const char* name = nullptr) : ModelPartRep(46, x, y, name) {}
};

class SFilRep : public ModelPartRep {
public:
    explicit SFilRep(int x = 0, int y = 0, const char* name = nullptr) : ModelPartRep(105, x, y, name) {}
};

class GlStRep : public ModelPartRep {
public:
    explicit GlStRep(int x = 0, int y = 0, const char* name = nullptr) : ModelPartRep(106, x, y, name) {}
};
