#pragma once
// An orbit record that carries a two-line element set as text. The system has no
// propagator for element sets: such a record has a track only when a satellite is
// attached to it from outside.
#include "navigation/OrbitRep.h"

class OrbitTLE : public OrbitRep {
public:
    OrbitTLE(OrbitList* owner, int x, int y, const char* name);
    explicit OrbitTLE(const OrbitTLE* source);
    ~OrbitTLE() override;

    void write(FILE* file) override;
    int readRecord(FILE* file, int version) override;
    Base* clone() override;
    void relink() override { check(); }
    int check() override
    {
        setupModel();
        return 1;
    }
    int setupModel() override { return 0; }  // no propagator
    int updateTrack(double date) override;
    void copyTleInto(OrbitTLE* other) const;

    // Trimmed; a text that starts with the first element line gets the name line first.
    void setTle(const char* text);
    // Line 1 to 3 of the element set as a scratch text; empty for any other n.
    const char* tleLine(int n) const;

    char* tleText = nullptr;  // owned
};
