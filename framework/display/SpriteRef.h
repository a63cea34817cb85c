#pragma once
// A panel's or window's sprite as its record stores it: the kind of the sprite's set,
// the sprite's id and name. References are resolved to the sprites of the HMI's sets
// after a load; one that found nothing stays listed and is written back.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

class HmiRep;
class Sprite;

struct SpriteRef {
    int32_t setKind = 0;
    int16_t spriteId = 0;
    char name[80] = {};
    int32_t resolved = 0;

    int sameAs(const SpriteRef& other) const;
};

// The references line ("%d\t%d\n" owner id and count) and one line per reference: the
// named sprites of the list, then the named references that did not resolve.
void writeSpriteRefs(FILE* file, int ownerId, const KArray<Sprite>& sprites, const DArray<SpriteRef>& refs);

// Reads the references line into *ownerId and the references after it, skipping one
// equal to a reference already listed; withNames: each line carries the sprite's name.
// 0 when a line does not scan.
int readSpriteRefs(FILE* file, int withNames, int32_t* ownerId, DArray<SpriteRef>* refs);

// Looks every reference up in the HMI's sets (by kind and name, or by kind and id for an
// empty name) and adds each sprite found to the list.
void resolveSpriteRefs(HmiRep* hmi, DArray<SpriteRef>& refs, KArray<Sprite>* sprites);

// 1 when a reference of the list has the kind, id and name.
int hasSpriteRef(const DArray<SpriteRef>& refs, const SpriteRef& ref);
// Removes from the list every sprite of the reference's kind and id.
void removeMatchingSprites(KArray<Sprite>* sprites, const SpriteRef& ref);
int countSpritesOfKind(const KArray<Sprite>& sprites, int kind);

// One word into an 80-byte field, the rest of a longer word read and dropped.
int readNameWord(FILE* file, char (&name)[80]);
// The name and description tokens of a panel or window record; "???" means no description.
int readNameAndDescription(FILE* file, char (&name)[80], char** description);
void writeNameAndDescription(FILE* file, const char* name, const char* description);
