/*
 * Stores the sprites of a panel or window as text references and finds the sprites again after a
 * load. Reading fills a list of references, and resolving then looks them up and marks the ones
 * found. Writing combines the live sprites with the references still unmarked, so an entry whose
 * sprite is absent survives a load and save.
 */
#include "display/SpriteRef.h"

#include <cstdlib>
#include <cstring>

#include "display/HmiRep.h"
#include "display/Sprite.h"
#include "display/SpriteMgr.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"

namespace {

// The owning set decides the kind; a sprite without an owner falls back on its own.
int setKindOf(const Sprite* sprite) { return sprite->owner ? sprite->owner->setKind : sprite->spriteKind; }

}  // namespace

int SpriteRef::sameAs(const SpriteRef& other) const
{
    // The resolved flag is left out, so a reference just read equals one already looked up.
    return setKind == other.setKind && spriteId == other.spriteId && std::strcmp(name, other.name) == 0;
}

void writeSpriteRefs(FILE* file, int ownerId, const KArray<Sprite>& sprites, const DArray<SpriteRef>& refs)
{
    // The reader takes exactly this many lines, so both counting loops must use the same
    // conditions as the writing loops below. Two named sprites, one unnamed and one unresolved
    // named reference give 3.
    int count = 0;
    for (int i = 0; i < sprites.count; ++i)
        count += sprites.items[i]->name && *sprites.items[i]->name;
    for (int i = 0; i < refs.count; ++i)
        count += !refs.items[i]->resolved && *refs.items[i]->name;
    std::fprintf(file, "%d\t%d\n", ownerId, count);
    for (int i = 0; i < sprites.count; ++i) {
        const Sprite* s = sprites.items[i];
        if (s->name && *s->name)
            std::fprintf(file, "%d\t%d\t%s\n", setKindOf(s), s->id, s->name);
    }
    for (int i = 0; i < refs.count; ++i) {
        const SpriteRef* r = refs.items[i];
        // A resolved reference is skipped because its sprite was added to the sprite list and is
        // written from there.
        if (!r->resolved && *r->name)
            std::fprintf(file, "%d\t%d\t%s\n", r->setKind, r->spriteId, r->name);
    }
}

int readNameWord(FILE* file, char (&name)[80])
{
    name[0] = '\0';
    if (std::fscanf(file, "%79s", name) != 1)
        return 0;
    // A longer word is cut: its rest is not the next field.
    std::fscanf(file, "%*[^ \t\r\n]");
    return 1;
}

int readSpriteRefs(FILE* file, int withNames, int32_t* ownerId, DArray<SpriteRef>* refs)
{
    int count = 0;
    // A negative count is refused like a line that does not scan.
    if (std::fscanf(file, "%d\t%d\n", ownerId, &count) != 2 || count < 0)
        return 0;
    for (int i = 0; i < count; ++i) {
        SpriteRef ref;
        if (std::fscanf(file, "%d\t%hd", &ref.setKind, &ref.spriteId) != 2)
            return 0;
        // Without names the field stays empty, which makes resolveSpriteRefs search by id.
        if (withNames && !readNameWord(file, ref.name))
            return 0;
        // The newline in the format skips any run of white space, blank lines included. On a later
        // failure the references already added stay in the list.
        std::fscanf(file, "\n");
        if (!hasSpriteRef(*refs, ref))
            refs->add(new SpriteRef(ref));
    }
    return 1;
}

void resolveSpriteRefs(HmiRep* hmi, DArray<SpriteRef>& refs, KArray<Sprite>* sprites)
{
    for (int i = 0; i < refs.count; ++i) {
        SpriteRef* r = refs.items[i];
        Sprite* found = *r->name ? hmi->findSpriteByKindName(r->setKind, r->name)
                                 : hmi->findSpriteByKindId(r->setKind, r->spriteId);
        // Written on a miss as well, so resolving again after the sets have changed corrects an
        // old mark.
        r->resolved = found ? 1 : 0;
        if (found)
            sprites->add(found, 1);
    }
}

int hasSpriteRef(const DArray<SpriteRef>& refs, const SpriteRef& ref)
{
    for (int i = 0; i < refs.count; ++i)
        if (refs.items[i]->sameAs(ref))
            return 1;
    return 0;
}

void removeMatchingSprites(KArray<Sprite>* sprites, const SpriteRef& ref)
{
    // Runs backwards so that a removal does not shift sprites still to be checked.
    for (int i = sprites->count - 1; i >= 0; --i)
        if (sprites->items[i]->spriteKind == ref.setKind && sprites->items[i]->id == ref.spriteId)
            sprites->removeAt(i, 0);
}

int countSpritesOfKind(const KArray<Sprite>& sprites, int kind)
{
    int n = 0;
    for (int i = 0; i < sprites.count; ++i)
        n += sprites.items[i]->spriteKind == kind;
    return n;
}

int readNameAndDescription(FILE* file, char (&name)[80], char** description)
{
    if (std::feof(file))
        return 0;
    std::snprintf(name, sizeof name, "%s", dbReadToken(file));
    // The end of the file right after a name is accepted; it fails when there is no name either.
    if (std::feof(file) && !*name)
        return 0;
    // The caller must pass null or a pointer that free accepts. The old text goes even when the
    // record has no description.
    std::free(*description);
    *description = nullptr;
    const char* text = dbReadToken(file);
    if (*text && std::strcmp(text, "???") != 0)
        *description = strDup(text);
    return 1;
}

void writeNameAndDescription(FILE* file, const char* name, const char* description)
{
    // The order must match readNameAndDescription, which takes the name first.
    dbWriteToken(file, name);
    dbWriteToken(file, description);
}
