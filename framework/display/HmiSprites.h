#pragma once
// The database's HMI definition as the holder of its sprite sets: the definition's record
// in the stream, the set list and its queries, the sprites' section of the runtime file,
// the link and bind passes of the root, the edits on the current list and the sets made
// from sprite plug-ins.
#include <cstdint>
#include <cstdio>

#include "dbmodel/DbSection.h"
#include "display/HmiRep.h"
#include "display/SpriteMgr.h"
#include "foundation/Array.h"

class PluginDefList;

// The database's generated maker of a set read from the runtime file; null for a name
// it does not know.
using SpriteSetFactory = SpriteMgr* (*)(const char* name);

class HmiSprites : public HmiRep, public DbSection {
public:
    HmiSprites();
    ~HmiSprites() override;

    // The HMI definition in the root's stream, read without merging.
    int read(FILE* file, int version, const char* folder) override;
    void write(FILE* file, const char* folder) override;
    // The sprite sets after the runtime file's other sections.
    int readRt(FILE* file) override { return readRunFile(file); }
    void writeRt(FILE* file) override { writeRunFile(file); }
    void link() override;
    void bind(EventRing* channel) override;
    // The sets emptied and the definition back to one empty panel.
    void clear() override;
    Root* findSprite(int setKind, const char* text) override;
    DbSection* clone() const override;

    // "%d\n" with the number of sets holding a sprite, then each such set's section.
    // 1 read; 0 with a message when a set cannot be read.
    int readRunFile(FILE* file);
    void writeRunFile(FILE* file);
    // The same appended to "<folder>/<name>.rt"; 0 when it cannot be opened.
    int writeRunFile(const char* folder, const char* dbName);

    void clearSets();
    void clearAll();
    void startAll();
    void stopAll();
    void refresh() override;
    // The view update of this definition refreshes every sprite.
    void resetPan() override { refresh(); }

    SpriteMgr* findSetByKind(int kind) const;
    // The set of that name, or of that name followed by "s".
    SpriteMgr* findSet(const char* text) const;
    Sprite* findSpriteInSet(int setKind, const char* text) const;
    Sprite* findSpriteByKindName(int kind, const char* text) override;
    Sprite* findSpriteByKindId(int kind, int wanted) override;
    // A process-wide list refilled with the sprites of the set of that kind.
    Array<Sprite>* spritesOfSet(int kind);
    int totalSprites() const;
    int countKind(int kind) const;
    int countNonEmptySets() const;
    void bounds(SpriteBounds* out);
    void moveAll(float dx, float dy);
    int collectAll(int a, int b, int c, int d, Array<void>* target);

    // The current list.
    void drawCurrent(GlView* view);
    Sprite* hitCurrent(const MouseEvent& e);
    int anyCurrentPointTestA(int x, int y);
    int anyCurrentPointTestB(int x, int y);
    int anyCurrentPlainTest();
    int anyCurrentTripleTest(int a, int b, int c);
    void addToCurrent(Sprite* sprite);
    void removeSetFromCurrent(SpriteMgr* set);
    // Ascending by order; equal orders keep their places.
    void sortCurrent();

    void deleteSprite(Sprite* sprite);
    int moveSelection(float dx, float dy);
    // 5 lines the selection up on the first one's x, 6 on its y: the selection's size.
    int align(int mode);

    // The placement, the channel, the plain lists and the plug-in list; the target gets
    // a new set of each plug-in that makes one (the plug-in operations: SpritePlugins.h).
    void copyTo(HmiSprites* target) const;

    // Walks the catalogue's enabled rows.
    int verifyAll(int a, int b);
    int loadAll(int a, int b, int c);
    void saveAll(int a, int b, int c);

    EventRing* channel = nullptr;  // the run's "sim" ring, given by bind
    KArray<Sprite> selection;
    KArray<void> pending;
    Array<SpriteMgr>* sets = nullptr;
    PluginDefList* plugins = nullptr;  // the owner's; null unless set
    SpriteSetFactory newSpriteSet = nullptr;

private:
    // Binds every set and numbers the current list, then the finishing step.
    void linkSets();
    void deleteSets();
    // Every panel and window lets go of the sets' sprites.
    void forgetSprites();
};

// The database's sprite section is made as an HmiSprites from now on.
void installSpriteSection();
