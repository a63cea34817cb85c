#pragma once
// Run-time curve set: table look-ups over the curves of its definition, along x on
// one curve and across the family along the curves' parameter, with the set's
// out-of-range rule at either end of a curve.
#include "dbmodel/CurvesRep.h"
#include "simobjects/Ov_Base.h"

class Ov_Curves : public Ov_Base {
public:
    static constexpr int kType = 42;

    explicit Ov_Curves(int id = 0) : Ov_Base(id, kType) {}

    // Any code recomputes the statistics of every curve.
    void notify(int code, Ov_Value* value) override;
    void print(FILE*) override {}
    int step() override { return 0; }
    int cycle() override { return 0; }
    Root* getDef() override { return definition; }
    int save(SnapshotStream&) override { return 1; }
    void load(SnapshotStream&) override {}
    void relink() override {}

    // y at x on one curve of this set.
    float curveValueAt(const Curve* curve, float x) const;
    // y at (x, parameter) over the family; the parameter is never extrapolated.
    float valueAt(float x, float parameter) const;
    float minAt(float parameter) const;
    float maxAt(float parameter) const;
    float meanAt(float parameter) const;

    CurvesRep* definition = nullptr;  // not owned

private:
    template <class CurveValue>
    float acrossCurves(float parameter, CurveValue&& valueOf) const;
};
