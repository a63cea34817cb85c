#pragma once
// Small operator node (choice, synchro, splitter, delay) with an operator position.
#include "dbmodel/SimpleObj.h"

class OperObj : public SimpleObj {
public:
    OperObj(int kind, int x, int y, const char* name);

    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    BaseObj* getPoint(int type) override;
    int canAttach(int type) override;
    int spareQueryG() override { return -1; }
    virtual void spareOperA() = 0;
    virtual void spareOperB() = 0;
    void copyTo(BaseObj* dest) override;

    int32_t opX = 0;
    int32_t opY = 0;
};
