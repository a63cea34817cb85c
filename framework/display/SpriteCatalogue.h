#pragma once
// The sprite catalogue: the rows of "sprites.lst" and "sprites_user.lst" in the
// installation's Sprite folder, one sprite library per row, read once and again while
// the user file is missing.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

struct SpriteCatalogueRow {
    static constexpr int kFieldSize = 50;  // each text holds at most 49 characters

    int32_t enabled = 0;
    int32_t userFile = 0;  // 0 "sprites.lst", 1 "sprites_user.lst"
    char name[kFieldSize] = {};
    char dll[kFieldSize] = {};
    char lib[kFieldSize] = {};
    char include[kFieldSize] = {};
};

struct SpriteCatalogue {
    DArray<SpriteCatalogueRow> rows;
    int32_t loaded = 0;
};

// The process's catalogue, read when it is not loaded.
SpriteCatalogue& spriteCatalogue();
// Both files from the rows (each its own); a file that cannot be created is skipped.
void writeSpriteCatalogue(const Array<SpriteCatalogueRow>& rows);
// The first row of that library name (exact, then ignoring case), else null.
SpriteCatalogueRow* findCatalogueRowByDll(const char* dll);
// Forgets the rows, so the next request reads the files again.
void resetSpriteCatalogue();

// The lines of one catalogue stream appended to rows with that userFile; the files are
// read through this.
void readSpriteCatalogue(FILE* file, int userFile, Array<SpriteCatalogueRow>& rows);
