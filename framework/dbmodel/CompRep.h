#pragma once
// A component of a model definition (kind 18): a data model that runs at its own
// cycle rate, with code of its own; the base of the Simulink and GL Studio items.
#include "dbmodel/CycleRate.h"
#include "dbmodel/DModRep.h"

class CompRep : public DModRep, public CycleRate {
public:
    static constexpr int kKind = 18;

    // A new component "Cpt" at (x, y) whose user data takes the given name.
    CompRep(int x, int y, const char* name);
    CompRep(const CompRep& source);
    CompRep& operator=(const CompRep&) = delete;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    Base* clone() override { return new CompRep(*this); }
    void copyInto(DModRep* dest) const override;

    CodeBlock componentCode;
    int16_t componentFlag = 1;
    // Non-zero: the run-time component starts each reset at a random point of its cycle.
    int16_t randomPhase = 1;

protected:
    CompRep(int kind, int x, int y, const char* recordName, const char* interfaceName);
    explicit CompRep(int kind) : DModRep(kind) {}
};
