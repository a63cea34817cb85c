#pragma once
// The database record of one HMI widget (a lamp, a knob, a gauge ...): what the base
// stores, copies and writes; drawing, hit testing, moving and cloning belong to the
// concrete classes of sprite libraries or of a database's generated code.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CodeBlock.h"
#include "dbmodel/CycleRate.h"
#include "dbmodel/Root.h"
#include "foundation/ObjectTypes.h"  // the sprite kinds
#include "foundation/SizedBuffer.h"

class GlView;
class HmiSprites;
class SpriteMgr;
struct MouseEvent;
template <class T>
class Array;

inline constexpr int kSpriteObjectKind = 107;

// The bounds a sprite reports: {xmin, ymax, xmax, ymin}.
struct SpriteBounds {
    int32_t xmin = 99999;
    int32_t ymax = -99999;
    int32_t xmax = -99999;
    int32_t ymin = 99999;
    void widen(const SpriteBounds& b);
};

class Sprite : public Root, public CycleRate {
public:
    // A null or empty name gives "Spt".
    Sprite(int kind, const char* name, SpriteMgr* owner, HmiSprites* hmi);
    ~Sprite() override;

    void clear() override;
    void write(FILE* file) override;
    using Root::read;

    virtual void draw(GlView* view) = 0;
    virtual void getBounds(SpriteBounds* bounds) = 0;
    virtual Sprite* cloneAt(float x, float y) = 0;
    virtual int canCloneAt(float x, float y) = 0;
    virtual Sprite* matchName(int wanted, const char* text);
    virtual Sprite* matchId(int wanted, int wantedId);
    virtual intptr_t hitTest(const MouseEvent& event) = 0;
    virtual int pointTestA(int x, int y) = 0;
    virtual int pointTestB(int x, int y) = 0;
    virtual int plainTest() = 0;
    virtual void moveBy(float dx, float dy) = 0;
    virtual void refresh() = 0;
    virtual int tripleTest(int, int, int) { return 0; }
    virtual void setSelected(int16_t on) { selected = on; }
    // V is the sprite format version, D the database version.
    virtual void read(FILE* file, int v, int d);
    virtual void onBind() {}
    virtual void onStart() {}
    virtual void onStop() {}
    virtual void setId(int32_t value) { id = value; }
    virtual void select() { setSelected(1); }
    virtual void deselect() { setSelected(0); }
    virtual void setAttr4(int32_t v) { attr4 = v; }
    virtual void setAttr3(int32_t v) { attr3 = v; }
    virtual void setAttr1(int32_t v) { attr1 = v; }
    virtual void forget(void* object)
    {
        if (link == object)
            link = nullptr;
    }
    virtual void copyTo(Sprite* target) const;
    virtual const char* prefix() const { return "Spt"; }
    virtual void setHmi(HmiSprites* h) { hmi = h; }
    virtual void setDisplay(void* context) { display = context; }
    // Concrete sprites add the objects they refer to.
    virtual int collect(int, int, int, int, Array<void>*) { return 0; }
    // Where align takes the reference point; the centre of the bounds by default.
    virtual void getPosition(float* x, float* y);

    // A null, empty or unchanged text changes nothing.
    void setName(const char* text);
    void clearMainCode() { clear(); }
    int isOwnerActive() const;
    void setLiveValue(int32_t v);

    int32_t spare = 0;
    int32_t liveValue = 0;
    int32_t attr1 = 0;
    int32_t order = -1;
    HmiSprites* hmi = nullptr;
    Sprite* link = nullptr;  // the sprite this one refers to
    SpriteMgr* owner = nullptr;
    CodeBlock variableCode;
    CodeBlock initCode;
    CodeBlock runtimeCode;
    int32_t flags2 = 0;
    int32_t enabled = 1;
    CodeBlock mainCode;
    SizedBuffer userText;
    void* display = nullptr;
    int32_t scratch = 0;
    int32_t spriteKind = 0;  // the kind of widget (SpriteKind)
    int32_t attr3 = 1;
    int32_t attr4 = 0;
    int16_t selected = 0;
    int16_t attr5 = 0;
    float factor = 1.0f;
};
