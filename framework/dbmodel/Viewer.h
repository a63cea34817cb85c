#pragma once
// The common part of every viewer kind: the kind number, its user code, its main
// source file and further source files, and the operations each kind may override.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CodeBlock.h"
#include "foundation/Array.h"

class Base;
class Ov_Entity;
class ViewerRep;

// Viewer kinds without a class (8 and numbers outside 0..15) get no viewer.
inline constexpr int kViewerKindCount = 16;

class Viewer {
public:
    Viewer(int kind, ViewerRep* owner);
    virtual ~Viewer() = default;
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    // Copies the common part only: a copy's own settings start from their defaults.
    virtual void copyTo(Viewer& dst) const;
    virtual void write(FILE* file);
    virtual void read(FILE* file, int version);
    virtual void relink() {}
    virtual void spare1() {}
    virtual void spare2() {}
    virtual void forget(Base*) {}
    virtual void beginPass() {}
    virtual void endPass() {}
    virtual int spare3() { return 0; }
    virtual const char* headerSnippet() { return ""; }
    virtual int ownsMainLoop() { return 0; }
    virtual int isBusy() { return 0; }
    virtual void entityAdded(Ov_Entity*) {}
    virtual void entityRemoved(Ov_Entity*) {}

    // '\' becomes '/'; an equal entry (exact, else ignoring case) is replaced.
    void addSourceFile(const char* text);
    // Removes every entry equal to the text exactly as passed.
    void removeSourceFile(const char* text);
    int isEnabled() const;

protected:
    // The common part of a kind's assign, before its own settings.
    void assignCommon(const Viewer& src) { src.copyTo(*this); }

public:
    int32_t kind = 0;
    CodeBlock code;
    ViewerRep* owner = nullptr;  // not owned
    char mainFile[256] = {};
    FArray<char> sourceFiles;
};

// The viewer of a kind, or null for a kind without a class.
Viewer* makeViewer(int kind, ViewerRep* owner);
