#pragma once
// A MATLAB component of a model definition (kind 46): a data model over a MATLAB file,
// with the parameter lists the code generator turns into C++ types.
#include "dbmodel/DModRep.h"

// One input or output of a MATLAB function: its name and its type word ("vector",
// "matrix", "scalar", "struct", or a word holding "string").
struct MatlabParameter {
    char name[kItemTextMax + 1] = {};
    char type[kItemTextMax + 1] = {};
};

class MFilRep : public DModRep {
public:
    static constexpr int kKind = 46;

    // A new item "Mlb" at (x, y) whose user data takes the given name.
    MFilRep(int x, int y, const char* name);
    MFilRep(const MFilRep& source);
    MFilRep& operator=(const MFilRep&) = delete;

    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    Base* clone() override { return new MFilRep(*this); }
    void copyInto(DModRep* dest) const override;

    // Stores the path with an older install folder moved on; 1 when it changed.
    int setPath(const char* text);
    // The MATLAB file as a heap text (the caller frees it), or the item's code
    // snippets when it has no path.
    char* sourceText() const;
    const char* inputType(int i, int byReference) const;
    const char* outputType(int i, int byReference) const;
    const char* inputName(int i) const;
    const char* outputName(int i) const;
    static int isMatrix(const MatlabParameter& p);
    static int isVector(const MatlabParameter& p);
    static int isScalar(const MatlabParameter& p);
    static int isStruct(const MatlabParameter& p);
    static int isString(const MatlabParameter& p);

    char path[256] = {};  // kept with the '\' it was stored with
    int32_t option = 0;
    // Not stored and not copied; nothing in the system fills them.
    DArray<MatlabParameter> inputs;
    DArray<MatlabParameter> outputs;
    char note[kItemTextMax + 1] = {};
};
