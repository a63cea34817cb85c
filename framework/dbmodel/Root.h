#pragma once
// Named, numbered record: object-type code, id and name of every database record.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BWin.h"

// The version number the writers put on the first line of every database file.
inline constexpr int kDbFormatVersion = 687;

// Any kind, in every kind-filtered query.
inline constexpr int kAnyKind = 1112;

class Root : public BWin {
public:
    Root();
    Root(int kind, const char* name);
    ~Root() override;

    virtual void assignId();
    virtual void clear();
    // Copies the root words and a fresh copy of the name; the copy gets id -1.
    virtual char* copyRootTo(Root* dest) const;
    virtual char* copyInto(Root* dest) const { return copyRootTo(dest); }
    virtual void write(FILE* file);
    virtual void read(FILE* file, int version);
    virtual int rename(const char* text, int checkUnique);

    void setName(const char* text);
    void setNameRaw(const char* text, int filter);
    void setNameIfChanged(const char* text);
    int nameWidth();
    int hasValidName() const;
    void resetToDefault();

    const char* getName() const { return name; }

    int16_t deleted = 0;
    int16_t labelWidth = 0;
    int32_t auxWord = 0;
    int32_t flags = 0;
    int32_t id = -1;
    int32_t kind = 0;
    char* name = nullptr;  // owned, never null after construction
    uint64_t auxLink = 0;

protected:
    void replaceName(const char* text);
};
