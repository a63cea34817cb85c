#pragma once
// The folder line of a definition list in its empty form: it reads and writes a list
// without folders and refuses any other count with a message naming the list. Every
// folder query answers null or 0.
#include <cstdint>
#include <cstdio>

class Base;
class Root;

class FolderList {
public:
    // Keeps the owner's kind and its name for messages.
    void setOwner(const Root* owner, const char* name);
    // 1 for a count of 0; else 0 with a message.
    int read(FILE* file);
    void write(FILE* file) const { fprintf(file, "%d\n", 0); }
    void resetAll() {}
    int count() const { return 0; }
    Base* findById(int) const { return nullptr; }
    Base* findByKindName(int, const char*) const { return nullptr; }
    Base* findByKindId(int, int) const { return nullptr; }

    int32_t ownerKind = 0;

private:
    const Root* owner = nullptr;  // not owned
};
