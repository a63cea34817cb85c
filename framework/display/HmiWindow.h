/*
 * Holds one window's placement, look, code blocks and sprites, with defaults that stand until read
 * replaces them. The references are what the stream knows of the sprites, and resolve fills the
 * sprite list from them through the panel's definition. The numeric fields have fixed widths
 * because read scans straight into them, so a new type needs a new scan format.
 */
#pragma once
// A movable window of an HMI panel, with its own sprites.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CodeBlock.h"
#include "display/SpriteRef.h"
#include "foundation/Array.h"

class HmiPanel;
class Sprite;

// Copying is ruled out because the destructor frees description: two copies would free the same
// text.
class HmiWindow {
public:
    HmiWindow(HmiPanel* panel, int id, const char* name);
    ~HmiWindow();
    HmiWindow(const HmiWindow&) = delete;
    HmiWindow& operator=(const HmiWindow&) = delete;

    void clearSprites() { sprites.removeAll(); }
    void addSprite(Sprite* sprite) { sprites.add(sprite, 1); }
    void removeSprite(Sprite* sprite);
    int indexOf(const Sprite* sprite) const;
    int countKind(int kind) const { return countSpritesOfKind(sprites, kind); }
    int hasReference(const SpriteRef& ref) const { return hasSpriteRef(references, ref); }
    void removeMatching(const SpriteRef& ref) { removeMatchingSprites(&sprites, ref); }
    int getMark() const { return mark; }
    void clearMark() { mark = 0; }
    void resolve();
    const char* checkGdiOsg() const;
    void write(FILE* file);
    int read(FILE* file, int version);

    int32_t id = 0;
    char name[80] = {};
    char* description = nullptr;  // owned
    int32_t color = 0xFFFFFF;     // background
    int16_t x = 0, y = 0;
    int16_t width = 200, height = 150;
    int16_t modal = 1;
    int16_t frameless = 0;
    int16_t wparam3 = 0;
    int16_t movable = 1;
    int16_t wparam5 = 0, wparam6 = 0;
    int32_t titleBar = 1;
    int32_t titleColor = 0xFF0000;
    KArray<Sprite> sprites;
    HmiPanel* panel = nullptr;
    CodeBlock codeA, codeB;
    int32_t mark = 0;
    DArray<SpriteRef> references;
    DArray<SpriteRef> scratch;
};
