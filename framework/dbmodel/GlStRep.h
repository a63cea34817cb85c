#pragma once
// A GL Studio component of a model definition (kind 106): a component drawn from a
// GL Studio file, named after that file, with six blocks of user code and user data
// of its own for the graphical object.
#include "dbmodel/CompRep.h"
#include "dbmodel/MFilRep.h"

class GlStRep : public CompRep {
public:
    static constexpr int kKind = 106;
    static constexpr int kCodeBlocks = 6;

    // A new item "Gls" at (x, y) whose two interfaces take the given name.
    GlStRep(int x, int y, const char* name);
    GlStRep(const GlStRep& source);
    GlStRep& operator=(const GlStRep&) = delete;
    ~GlStRep() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    Base* clone() override { return new GlStRep(*this); }
    void relink() override;
    UsrInterface* getInterface() override { return glUserData; }
    void copyInto(DModRep* dest) const override;
    void postLink() override { postLinkOf(glUserData); }

    // The file, the name it gives the item and, unless set, the source folder beside it.
    void setPath(const char* text);
    int hasOption() const { return option != 0; }

    char path[256] = {};  // kept with the '\' it was stored with
    char sourceFolder[256] = {};
    char baseName[kItemTextMax + 1] = {};
    int32_t option = 1;
    // Not stored and not copied; nothing in the system fills them.
    DArray<MatlabParameter> inputs;
    DArray<MatlabParameter> outputs;
    DArray<MatlabParameter> events;
    CodeBlock codeBlocks[kCodeBlocks];
    UsrInterface* glUserData = nullptr;  // owned

private:
    // The second, fourth and sixth blocks start from a template while nearly empty.
    void applyTemplates();
};
