#pragma once
// A panel of an HMI display: its own sprites and its windows, with the references that
// the records store in their place.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CodeBlock.h"
#include "display/HmiWindow.h"
#include "display/SpriteRef.h"
#include "foundation/Array.h"

class HmiRep;
class Sprite;

class HmiPanel {
public:
    HmiPanel(HmiRep* hmi, int id, const char* name);
    ~HmiPanel();
    HmiPanel(const HmiPanel&) = delete;
    HmiPanel& operator=(const HmiPanel&) = delete;

    int selectWindow(int index);
    HmiWindow* currentWindowObject() const;
    HmiWindow* addWindow();
    void deleteWindow(HmiWindow* window);
    void deleteAllWindows();
    void removeSprite(Sprite* sprite);
    int placeSprite(HmiWindow* window, Sprite* sprite);
    int indexOf(const Sprite* sprite) const;
    int countKind(int kind) const { return countSpritesOfKind(sprites, kind); }
    int hasReference(const SpriteRef& ref) const { return hasSpriteRef(references, ref); }
    void removeMatching(const SpriteRef& ref) { removeMatchingSprites(&sprites, ref); }
    void clearWindowMarks();
    void resolve();
    // The message of the first of the panel and its windows with more than one GdiOsg.
    const char* checkGdiOsg() const;
    void write(FILE* file);
    int read(FILE* file, int version);

    int32_t id = 0;
    char name[80] = {};
    char* description = nullptr;  // owned
    int32_t color = 0xFFFFFF;
    HmiRep* hmi = nullptr;
    KArray<Sprite> sprites;
    DArray<HmiWindow> windows;
    CodeBlock codeA, codeB;
    int32_t currentWindow = -1;
    DArray<SpriteRef> references;
    DArray<SpriteRef> scratch;
};
