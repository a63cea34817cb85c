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
    char* name = nullptr;  // the record's own, never null after construction; freed by Root only
    uint64_t auxLink = 0;

protected:
    void replaceName(const char* text);

private:
    // The name a record is made with, kept in the record when it fits (most records
    // start with their type's code, and many keep it): making a record, as each read
    // does, then costs no allocation for its name. The first name it takes after that
    // (the one a read gives it) is kept in a second place of its own when it fits; later
    // names live on the heap. Neither place is used twice, so a name given up is never
    // overwritten by a later one: the sanitizer reports a pointer kept to it.
    static constexpr int kMadeNameSize = 24;
    static constexpr int kFirstNameSize = 16;
    void releaseName();
    alignas(8) char madeName_[kMadeNameSize] = {};
    char firstName_[kFirstNameSize] = {};
    bool firstNameTaken_ = false;
};
