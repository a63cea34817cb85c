#pragma once
// A sprite set: the sprites of one sprite library (or of a database's generated code),
// with their ids 1..n in list order. Concrete sets supply the run-time-file body, the
// checks and the side files; the base keeps the list, its queries and its edits.
#include <cstdint>
#include <cstdio>

#include "display/Sprite.h"
#include "foundation/Array.h"

class EventRing;
class HmiSprites;
struct MouseEvent;

// The plug-in's drawing entry (stored only).
using SpriteSetDraw = void (*)(void*);

class SpriteMgr {
public:
    SpriteMgr(int setKind, const char* name, HmiSprites* hmi, EventRing* channel);
    virtual ~SpriteMgr();
    SpriteMgr(const SpriteMgr&) = delete;
    SpriteMgr& operator=(const SpriteMgr&) = delete;

    virtual Sprite* findByName(int kind, const char* text);
    virtual Sprite* findById(int kind, int wanted);
    // 0 means the check failed.
    virtual int verify(int, int) = 0;
    virtual int save(int, int, int) = 0;
    virtual int load(int, int, int) = 0;
    // The set's section of the runtime file: its name, two integers ("%d\n" each) and
    // its own body.
    virtual void writeSection(FILE* file) = 0;
    // "<folder>/<name>" when the name has an extension, else "<folder>/<name>.rt",
    // appended to: 1, or 0 when it cannot be opened.
    virtual int appendToRunFile(const char* folder, const char* dbName);
    // The body after the section's three header lines: 1 read, 0 refused.
    virtual int readSection(FILE* file, int first, int second) = 0;
    virtual void clear() {}
    virtual void start();
    virtual void stop();
    virtual void bounds(SpriteBounds* out);
    virtual void applyToSelected(int32_t value);
    virtual void moveAll(float dx, float dy);
    virtual void addSprite(Sprite* sprite);
    virtual void removeByName(const char* text);
    virtual void removeSprite(Sprite* sprite);
    virtual Sprite* addClone(Sprite* prototype, float x, float y);

    Sprite* findSpriteByName(const char* text) const;
    Sprite* findSpriteById(int wanted) const;
    int countKind(int kind) const;
    void refreshAll();
    int moveUp(Sprite* sprite);
    int moveDown(Sprite* sprite);
    Sprite* firstHit(const MouseEvent& e);
    int anyPointTestA(int x, int y);
    int anyPointTestB(int x, int y);
    int anyPlainTest();
    int anyTripleTest(int a, int b, int c);
    void selectAll();
    void deselectAll();
    Sprite* firstSelected() const;
    // The text, or the text with the next free number (a scratch text).
    const char* uniqueName(const char* text) const;
    // A process-wide list, emptied and refilled by every sprite's collect.
    Array<void>* collect(int a, int b, int c, int d);
    void copyHeaderTo(SpriteMgr* target) const;
    // Owner, onBind and refresh of every sprite; a later sprite named like an earlier
    // one is deleted.
    void bind();

    int32_t currentValue = 0;
    int32_t active = 0;
    char name[80] = {};
    HmiSprites* hmi = nullptr;
    EventRing* channel = nullptr;
    SpriteSetDraw draw = nullptr;
    DArray<Sprite> sprites;
    int32_t setKind = 0;
};
