#pragma once
// A Simulink component of a model definition (kind 105): a component built from a
// Simulink model.
#include <string>

#include "dbmodel/CompRep.h"
#include "dbmodel/MFilRep.h"

class SFilRep : public CompRep {
public:
    static constexpr int kKind = 105;

    // A new item "Slk" at (x, y) whose user data takes the given name.
    SFilRep(int x, int y, const char* name);
    SFilRep(const SFilRep& source);
    SFilRep& operator=(const SFilRep&) = delete;

    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    Base* clone() override { return new SFilRep(*this); }
    void copyInto(DModRep* dest) const override;

    char firstText[256] = {};
    char secondText[180] = {};
    std::string thirdText;  // copied, not stored
    int32_t option = 2;
    // Not stored and not copied; nothing in the system fills them.
    FArray<char> portNames;
    DArray<MatlabParameter> inPorts;
    DArray<MatlabParameter> outPorts;
};
