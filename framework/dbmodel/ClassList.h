#pragma once
// The user classes of the database in their four scopes, in the database file or in
// the side file "classes.db". Each scope always starts with its default class.
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/ClassDef.h"

class ClassList : public BaseList {
public:
    // The scopes in file order: Global, Scenario, Entity, Player.
    static constexpr int kScopeCount = 4;
    static constexpr int kScopeKinds[kScopeCount] = {33, 31, 32, 64};

    ClassList();
    ~ClassList() override;

    BaseObj* find(const char*) override { return nullptr; }
    ObjList* items() override { return nullptr; }

    void createDefaults();
    // Every class gone, the defaults too.
    void clearAll();
    void reset();
    void relinkAll();
    Root* findById(int id);
    using BaseList::find;
    Root* find(int kind, const char* name);
    int inheritsFrom(int kind, const char* className, const char* baseName);
    void deleteClass(ClassDef* doomed);
    void write(FILE* db, const char* dir);
    void read(FILE* db, int version, const char* dir);

    DArray<ClassDef> scopes[kScopeCount];

private:
    void writeBody(FILE* file);
    void readBody(FILE* file, int version);
};
