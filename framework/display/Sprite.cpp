/*
 * Implements what all sprites share: naming, matching, the text record in the database file, and
 * copying. Write produces one layout, while read follows the format version to accept older ones;
 * the order of fields and code blocks must stay the same in both. Sprites point to their owner and
 * HMI without freeing them here.
 */
#include "display/Sprite.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "dbmodel/RuntimeFileMode.h"
#include "display/SpriteMgr.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Identifiers.h"

// The default bounds are inverted, so widening them by {10, 50, 30, 20} gives exactly those
// bounds.
void SpriteBounds::widen(const SpriteBounds& b)
{
    if (b.xmin < xmin)
        xmin = b.xmin;
    if (b.ymax > ymax)
        ymax = b.ymax;
    if (b.xmax > xmax)
        xmax = b.xmax;
    if (b.ymin < ymin)
        ymin = b.ymin;
}

Sprite::Sprite(int kind_, const char* text, SpriteMgr* owner_, HmiSprites* hmi_)
    : Root(kSpriteObjectKind, nullptr), CycleRate(1.0), hmi(hmi_), owner(owner_), spriteKind(kind_)
{
    Root::setNameRaw(text && *text ? makeIdentifier(text, nullptr) : "Spt", 0);
}

Sprite::~Sprite()
{
    // Inside a destructor this call reaches Sprite's own clear, not an override in a derived
    // class.
    clear();
    userText.release();
}

void Sprite::clear()
{
    // A borrowed text belongs to someone else; the block only lets go of it.
    mainCode.releaseText();
}

void Sprite::setName(const char* text)
{
    // The raw text is compared, before makeIdentifier has converted it.
    if (!text || !*text || std::strcmp(text, name) == 0)
        return;
    Root::setNameRaw(makeIdentifier(text, nullptr), 0);
}

int Sprite::isOwnerActive() const { return owner ? owner->active : 0; }

// The owner's current value follows whichever of its sprites was set last.
void Sprite::setLiveValue(int32_t v)
{
    liveValue = v;
    if (owner)
        owner->currentValue = v;
}

Sprite* Sprite::matchName(int wanted, const char* text)
{
    return wanted == spriteKind && text && std::strcmp(text, name) == 0 ? this : nullptr;
}

Sprite* Sprite::matchId(int wanted, int wantedId) { return wanted == spriteKind && wantedId == id ? this : nullptr; }

void Sprite::getPosition(float* x, float* y)
{
    SpriteBounds b;
    getBounds(&b);
    *x = 0.5f * static_cast<float>(b.xmin + b.xmax);
    *y = 0.5f * static_cast<float>(b.ymin + b.ymax);
}

void Sprite::write(FILE* file)
{
    Root::write(file);
    std::fprintf(file, "%d\t%d\t%d\n", spriteKind, attr5, attr4);
    std::fprintf(file, "%d\t%d\t%d\n", attr1, order, attr3);
    CycleRate::write(file);
    // Sprite code travels with the sprite, into the runtime file too.
    const int wasRuntime = runtimeFileMode();
    // With runtime mode on, the blocks would not be written as the sprite needs them, so it is off
    // for these four writes and then restored for the rest of the file.
    setRuntimeFileMode(0);
    mainCode.write(file);
    variableCode.write(file);
    initCode.write(file);
    runtimeCode.write(file);
    setRuntimeFileMode(wasRuntime);
}

// Fields that a version lacks keep the values the object already has. Version 10, for example, has
// the old header, attr1 alone, the cycle rate and the main code; version 15 has the new header,
// attr1 and order, the cycle rate and all four code blocks.
void Sprite::read(FILE* file, int v, int d)
{
    if (v < 13) {
        // The old header's name word is kept to its 79 characters; the rest of the
        // word is skipped, not read as the next field. It is a token like the new
        // header's ("***" is no name), so the two read the same written name alike.
        char word[80] = {};
        if (std::fscanf(file, "%79s", word) == 1)
            Root::setNameRaw(dbDecodeToken(word), 0);
        // Kept apart from the newline read: if nothing is left on the line this conversion fails,
        // and a joint format would stop before consuming the newline.
        std::fscanf(file, "%*[^\n]");
        std::fscanf(file, "\n");
        std::fscanf(file, "%d\t%d\t%hd\t%d\n", &id, &spriteKind, &attr5, &attr4);
    } else {
        Root::read(file, d);
        std::fscanf(file, "%d\t%hd\t%d\n", &spriteKind, &attr5, &attr4);
    }
    if (v <= 13)
        std::fscanf(file, "%d\n", &attr1);
    else if (v < 20)
        std::fscanf(file, "%d\t%d\n", &attr1, &order);
    else
        std::fscanf(file, "%d\t%d\t%d\n", &attr1, &order, &attr3);
    if (v > 7)
        CycleRate::read(file, d);
    mainCode.read(file, d);
    if (v > 12) {
        variableCode.read(file, d);
        initCode.read(file, d);
        runtimeCode.read(file, d);
    }
}

// The target must be another sprite, since its code and user text are released before the source's
// text is copied. Pointers such as hmi, link, owner and display are shared, while the user text
// gets its own memory.
void Sprite::copyTo(Sprite* target) const
{
    copyRootTo(target);
    CycleRate::copyTo(target);
    target->spare = spare;
    target->liveValue = liveValue;
    target->attr1 = attr1;
    target->order = order;
    target->hmi = hmi;
    target->link = link;
    target->owner = owner;
    target->flags2 = flags2;
    target->enabled = enabled;
    target->display = display;
    target->spriteKind = spriteKind;
    target->attr3 = attr3;
    target->attr4 = attr4;
    target->selected = selected;
    target->factor = factor;
    // A copy carries no code.
    for (CodeBlock* block : {&target->mainCode, &target->variableCode, &target->initCode, &target->runtimeCode})
        block->releaseText();
    // The copy gets no identity from the source; -1 replaces whatever id it had.
    target->id = -1;
    target->userText.release();
    if (userText.size > 0 && userText.bytes) {
        target->userText.bytes = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(userText.size)));
        if (target->userText.bytes) {
            std::memcpy(target->userText.bytes, userText.bytes, static_cast<std::size_t>(userText.size));
            // Set only once the bytes are there, so a failed allocation never leaves this size
            // with a null pointer.
            target->userText.size = userText.size;
        }
    }
    target->scratch = 0;
    target->attr5 = 0;
}
