#pragma once
// The synchro list of a logic in its empty form: it reads and writes a list without
// synchros and refuses any other count with a message naming the logic.
#include <cstdio>

#include "logicdefs/NodeList.h"

class SyncList : public NodeList {
public:
    static constexpr int kKind = 10;

    SyncList() : NodeList(kKind, 0) {}

    int read(FILE* file, int version) override;
    int add(BaseObj*) override { return 0; }

protected:
    BaseObj* makeRecord(int, int, const char*) override { return nullptr; }
};
