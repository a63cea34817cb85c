/*
 * Keeps the sprites of one set in a list and runs the queries, edits and broadcasts over it.
 * Position matters: searches return the first match from the front, and adding or removing a
 * sprite renumbers ids by place. Names tell sprites apart, so cloning picks a free name before the
 * sprite enters the list, and bind drops later duplicates after a load. Selection and hit testing
 * are left to the sprites themselves, which are asked in list order.
 */
#include "display/SpriteMgr.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/ScratchPool.h"
#include "foundation/StringSplit.h"

SpriteMgr::SpriteMgr(int kind, const char* text, HmiSprites* hmi_, EventRing* channel_)
    : hmi(hmi_), channel(channel_), setKind(kind)
{
    // A null text gives an empty name, and a text over 79 characters is cut to fit.
    std::snprintf(name, sizeof name, "%s", text ? text : "");
}

SpriteMgr::~SpriteMgr() = default;

Sprite* SpriteMgr::findByName(int kind, const char* text)
{
    // The result is what matchName hands back, which the sprite decides; findSpriteByName below
    // compares the name itself and ignores kinds.
    for (int i = 0; i < sprites.count; ++i)
        if (Sprite* s = sprites.items[i]->matchName(kind, text))
            return s;
    return nullptr;
}

Sprite* SpriteMgr::findById(int kind, int wanted)
{
    for (int i = 0; i < sprites.count; ++i)
        if (Sprite* s = sprites.items[i]->matchId(kind, wanted))
            return s;
    return nullptr;
}

int SpriteMgr::appendToRunFile(const char* folder, const char* dbName)
{
    const char* n = dbName ? dbName : "";
    std::string path = std::string(folder ? folder : "") + "/" + n;
    // The dot is looked for in the name alone, so one in the folder does not count: "plant"
    // becomes "plant.rt", while "plant.db" stays as it is.
    if (!std::strchr(n, '.'))
        path += ".rt";
    // Append mode keeps what is already in the file, so several sets can write their sections one
    // after another.
    FILE* file = std::fopen(path.c_str(), "ab+");
    if (!file)
        return 0;
    writeSection(file);
    std::fclose(file);
    return 1;
}

void SpriteMgr::start()
{
    // The flag is set before the sprites are told, so an onStart that looks at its set finds it
    // active; stop clears it first in the same way.
    active = 1;
    for (int i = 0; i < sprites.count; ++i)
        sprites.items[i]->onStart();
}

void SpriteMgr::stop()
{
    active = 0;
    for (int i = 0; i < sprites.count; ++i)
        sprites.items[i]->onStop();
}

void SpriteMgr::bounds(SpriteBounds* out)
{
    *out = SpriteBounds{};
    // The result starts as a default SpriteBounds and is widened by one sprite after another, so
    // an empty set yields that default.
    for (int i = 0; i < sprites.count; ++i) {
        SpriteBounds b;
        sprites.items[i]->getBounds(&b);
        out->widen(b);
    }
}

void SpriteMgr::applyToSelected(int32_t value)
{
    for (int i = 0; i < sprites.count; ++i)
        if (sprites.items[i]->selected)
            sprites.items[i]->setAttr4(value);
}

void SpriteMgr::moveAll(float dx, float dy)
{
    for (int i = 0; i < sprites.count; ++i)
        sprites.items[i]->moveBy(dx, dy);
}

void SpriteMgr::addSprite(Sprite* sprite)
{
    if (!sprite)
        return;
    sprites.add(sprite, 1);
    // The new sprite stands last, so its place counted from 1 equals the new count.
    sprite->setId(sprites.count);
}

void SpriteMgr::removeByName(const char* text)
{
    if (!text)
        return;
    // The name may be the sprite's own, which goes with it.
    const std::string wanted = text;
    // Going backwards keeps the indexes still to be visited valid when removeAt closes the gap.
    for (int i = sprites.count - 1; i >= 0; --i)
        if (wanted == sprites.items[i]->name)
            sprites.removeAt(i, 1);
    // Closes the gaps in the ids: with A, B, A and the name A, both A sprites go and B changes
    // from id 2 to id 1.
    for (int i = 0; i < sprites.count; ++i)
        sprites.items[i]->setId(i + 1);
}

void SpriteMgr::removeSprite(Sprite* sprite)
{
    // Removal works by name, so other sprites that share the name go too.
    if (sprite)
        removeByName(sprite->name);
}

Sprite* SpriteMgr::addClone(Sprite* prototype, float x, float y)
{
    if (!prototype || !prototype->canCloneAt(x, y))
        return nullptr;
    Sprite* clone = prototype->cloneAt(x, y);
    if (!clone)
        return nullptr;
    // This check comes before addSprite; once in the list, the clone would find itself and be
    // renamed without need.
    if (findSpriteByName(clone->name)) {
        // The scratch text is copied into a string of its own before setName gets it.
        const std::string fresh = uniqueName(clone->name);
        clone->setName(fresh.c_str());
    }
    addSprite(clone);
    return clone;
}

Sprite* SpriteMgr::findSpriteByName(const char* text) const
{
    if (!text)
        return nullptr;
    for (int i = 0; i < sprites.count; ++i)
        if (std::strcmp(sprites.items[i]->name, text) == 0)
            return sprites.items[i];
    return nullptr;
}

Sprite* SpriteMgr::findSpriteById(int wanted) const
{
    for (int i = 0; i < sprites.count; ++i)
        if (sprites.items[i]->id == wanted)
            return sprites.items[i];
    return nullptr;
}

int SpriteMgr::countKind(int kind) const
{
    int n = 0;
    for (int i = 0; i < sprites.count; ++i)
        n += sprites.items[i]->spriteKind == kind;
    return n;
}

void SpriteMgr::refreshAll()
{
    for (int i = 0; i < sprites.count; ++i)
        sprites.items[i]->refresh();
}

int SpriteMgr::moveUp(Sprite* sprite)
{
    // Starts at 1 because the first sprite has no place above it; for that one, or a sprite not in
    // the list, the result is 0.
    for (int i = 1; i < sprites.count; ++i)
        if (sprites.items[i] == sprite)
            return sprites.swap(i - 1, i);
    return 0;
}

int SpriteMgr::moveDown(Sprite* sprite)
{
    for (int i = 0; i + 1 < sprites.count; ++i)
        if (sprites.items[i] == sprite)
            return sprites.swap(i, i + 1);
    return 0;
}

Sprite* SpriteMgr::firstHit(const MouseEvent& e)
{
    // Where sprites overlap, the one nearer the front of the list wins.
    for (int i = 0; i < sprites.count; ++i)
        if (sprites.items[i]->hitTest(e))
            return sprites.items[i];
    return nullptr;
}

int SpriteMgr::anyPointTestA(int x, int y)
{
    // Stops at the first sprite that answers yes, so those after it are not asked. The three tests
    // that follow work alike.
    for (int i = 0; i < sprites.count; ++i)
        if (sprites.items[i]->pointTestA(x, y))
            return 1;
    return 0;
}

int SpriteMgr::anyPointTestB(int x, int y)
{
    for (int i = 0; i < sprites.count; ++i)
        if (sprites.items[i]->pointTestB(x, y))
            return 1;
    return 0;
}

int SpriteMgr::anyPlainTest()
{
    for (int i = 0; i < sprites.count; ++i)
        if (sprites.items[i]->plainTest())
            return 1;
    return 0;
}

int SpriteMgr::anyTripleTest(int a, int b, int c)
{
    for (int i = 0; i < sprites.count; ++i)
        if (sprites.items[i]->tripleTest(a, b, c))
            return 1;
    return 0;
}

void SpriteMgr::selectAll()
{
    for (int i = 0; i < sprites.count; ++i)
        sprites.items[i]->select();
}

void SpriteMgr::deselectAll()
{
    for (int i = 0; i < sprites.count; ++i)
        sprites.items[i]->deselect();
}

Sprite* SpriteMgr::firstSelected() const
{
    for (int i = 0; i < sprites.count; ++i)
        if (sprites.items[i]->selected)
            return sprites.items[i];
    return nullptr;
}

const char* SpriteMgr::uniqueName(const char* text) const
{
    // A free name comes back as the caller's own pointer, a taken one as scratch text, so the
    // caller must free neither.
    if (!text || !findSpriteByName(text))
        return text;
    char* head = nullptr;
    char* number = nullptr;
    strSplitNumber(text, &head, &number);
    const std::string base = head ? head : "";
    // Counting starts after the number found: for a taken "Pump7" split into "Pump" and 7, the
    // first try is "Pump8". Without a number it starts from 1, so the first try is "Pump2".
    long long counter = number ? strNumberValue(number) : 1;
    char candidate[128];
    // This makes count + 1 tries with different numbers against count sprites, so one of them is
    // free as long as the candidates fit the buffer.
    for (int tries = 0; tries <= sprites.count; ++tries) {
        ++counter;
        std::snprintf(candidate, sizeof candidate, "%s%lld", base.c_str(), counter);
        if (!findSpriteByName(candidate))
            return strGetNew(static_cast<int>(std::strlen(candidate)), candidate);
    }
    return text;
}

Array<void>* SpriteMgr::collect(int a, int b, int c, int d)
{
    // The list is shared by all sets, so a caller must be done with one result before asking any
    // set for the next.
    static KArray<void> found;
    found.clear(0);
    for (int i = 0; i < sprites.count; ++i)
        sprites.items[i]->collect(a, b, c, d, &found);
    return &found;
}

void SpriteMgr::copyHeaderTo(SpriteMgr* target) const
{
    target->currentValue = currentValue;
    target->active = active;
    target->setKind = setKind;
    std::snprintf(target->name, sizeof target->name, "%s", name);
    target->hmi = hmi;
    target->channel = channel;
    target->draw = draw;
    // The target takes over the settings but none of the sprites; its own list is emptied.
    target->sprites.clear(0);
}

void SpriteMgr::bind()
{
    // Owners are set before onBind, so a sprite can reach its set from there. Sprites dropped
    // further down go through this step as well.
    for (int i = 0; i < sprites.count; ++i) {
        Sprite* s = sprites.items[i];
        s->owner = this;
        s->onBind();
        s->refresh();
    }
    bool dropped = false;
    // The earlier sprite stays and the later one goes. With A, B, A the pair i = 0, k = 2 matches,
    // the last A is removed, and A and B keep ids 1 and 2. Running k downwards keeps the remaining
    // indexes valid.
    for (int i = 0; i < sprites.count; ++i)
        for (int k = sprites.count - 1; k > i; --k)
            if (std::strcmp(sprites.items[k]->name, sprites.items[i]->name) == 0) {
                sprites.removeAt(k, 1);
                dropped = true;
            }
    // Reading numbers the sprites by their place; after a drop so does the set, or its
    // next save would hold ids the save after it changes.
    for (int i = 0; dropped && i < sprites.count; ++i)
        sprites.items[i]->setId(i + 1);
}
