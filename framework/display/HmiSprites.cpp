/*
 * Holds the sprite sets of an HMI display and ties them to its panels. The sprites live in the
 * sets, while panels, windows, the selection and currentList merely point at them, so those lists
 * are emptied before sets are cleared or deleted. The display record and the sets are read
 * separately, by read and readRunFile; link or bind then connects the sets and resolves the
 * panels' references against them. Drawing, hit tests and sorting work on currentList, while
 * totals, bounds and start or stop run over all sets.
 */
#include "display/HmiSprites.h"

#include <cstring>
#include <string>

#include "dbmodel/SimOutLog.h"
#include "display/SpriteCatalogue.h"
#include "display/SpritePlugins.h"

namespace {

constexpr int kSetNameMax = 79;

}  // namespace

HmiSprites::HmiSprites() : DbSection("HmiSprites"), sets(new KArray<SpriteMgr>) {}

HmiSprites::~HmiSprites()
{
    // The sets are deleted while panels and sets both exist, because deleteSets walks them; the
    // base class removes the panels afterwards.
    selection.removeAll();
    deleteSets();
    currentList = nullptr;
    delete sets;
    sets = nullptr;
    pending.removeAll();
}

// Drops pointers without deleting a sprite. When currentList is one of these panel or window
// lists, it is emptied with them.
void HmiSprites::forgetSprites()
{
    for (int i = 0; i < panels.count; ++i) {
        HmiPanel* p = panels.items[i];
        p->sprites.removeAll();
        for (int k = 0; k < p->windows.count; ++k)
            p->windows.items[k]->sprites.removeAll();
    }
    selection.removeAll();
}

void HmiSprites::deleteSets()
{
    forgetSprites();
    // The array holds plain pointers, so each set is deleted by hand before the array is emptied.
    for (int i = 0; i < sets->count; ++i)
        delete sets->items[i];
    sets->removeAll();
}

// The final 0 means no merge: the record replaces the existing panels and options.
int HmiSprites::read(FILE* file, int version, const char*) { return readRecord(file, version, 0); }

void HmiSprites::write(FILE* file, const char*) { writeRecord(file); }

void HmiSprites::clear()
{
    // Sets are cleared first, so that the panels drop their sprite pointers before those sprites
    // go; the set objects themselves stay.
    clearSets();
    clearPanels();
    addPanel("Panel1");
}

// The caller owns the copy.
DbSection* HmiSprites::clone() const
{
    auto* copy = new HmiSprites;
    copyTo(copy);
    return copy;
}

int HmiSprites::readRunFile(FILE* file)
{
    clearSets();
    int count = 0;
    if (std::fscanf(file, "%d\n", &count) != 1 || count < 0)
        return hmiRefuse("the count is missing", nullptr);
    for (int i = 0; i < count; ++i) {
        // Holds 80 characters and the terminator, one character more than allowed, so an overlong
        // name is noticed instead of being silently cut. The %80s conversion also stops at white
        // space, so a set name cannot contain any.
        char setName[kSetNameMax + 2] = {};
        if (std::fscanf(file, "%80s\n", setName) != 1)
            return hmiRefuse("the file ends in the section", nullptr);
        if (std::strlen(setName) > kSetNameMax)
            return hmiRefuse("a set name is longer than 79 characters: ", setName);
        int first = 0, second = 0;
        if (std::fscanf(file, "%d\n", &first) != 1 || std::fscanf(file, "%d\n", &second) != 1)
            return hmiRefuse("the header is damaged of the set ", setName);
        // The newSpriteSet hook must be installed before a file with sets is read; without it the
        // first set is refused.
        SpriteMgr* set = newSpriteSet ? newSpriteSet(setName) : nullptr;
        // The body's length is the set's own business: nothing after an unknown set
        // can be read.
        if (!set)
            return hmiRefuse("this program makes no sprite set ", setName);
        set->hmi = this;
        set->channel = channel;
        set->clear();
        const int ok = set->readSection(file, first, second);
        // Added even when its body failed, so the set is deleted with the others and not lost.
        sets->add(set);
        if (!ok)
            return hmiRefuse("the body is damaged of the set ", setName);
    }
    return 1;
}

void HmiSprites::writeRunFile(FILE* file)
{
    // The count uses the same test as the loop below. If the two differed, readRunFile would
    // expect the wrong number of sets.
    std::fprintf(file, "%d\n", countNonEmptySets());
    for (int i = 0; i < sets->count; ++i)
        if (sets->items[i]->sprites.count > 0)
            sets->items[i]->writeSection(file);
}

int HmiSprites::writeRunFile(const char* folder, const char* dbName)
{
    const std::string path = std::string(folder ? folder : "") + "/" + (dbName ? dbName : "") + ".rt";
    // Append mode keeps what the file already holds and adds the section behind it.
    FILE* file = std::fopen(path.c_str(), "ab+");
    if (!file)
        return 0;
    std::fprintf(file, "%d\n", countNonEmptySets());
    std::fflush(file);
    // Closed before the sets append, since each is given the folder and name, not this handle; the
    // count must already stand in front of their data.
    std::fclose(file);
    for (int i = 0; i < sets->count; ++i)
        if (sets->items[i]->sprites.count > 0)
            sets->items[i]->appendToRunFile(folder, dbName);
    return 1;
}

void HmiSprites::linkSets()
{
    for (int i = 0; i < sets->count; ++i) {
        SpriteMgr* set = sets->items[i];
        // The display and channel are handed over before bind, so the set can use them there.
        set->hmi = this;
        set->channel = channel;
        set->bind();
    }
    // After sorting, the orders are renumbered without gaps or repeats: 3, 7, 7 become 0, 1, 2.
    if (currentList) {
        sortCurrent();
        for (int i = 0; i < currentList->count; ++i)
            currentList->items[i]->order = i;
    }
    // Runs last because the panels' references are looked up in the sets connected above.
    finishLoad();
}

void HmiSprites::link() { linkSets(); }

void HmiSprites::bind(EventRing* channel_)
{
    // Stored first, because linkSets passes this channel to the sets.
    channel = channel_;
    linkSets();
}

Root* HmiSprites::findSprite(int setKind, const char* text) { return findSpriteInSet(setKind, text); }

// Empties the sets but keeps them in the list, whereas deleteSets removes them altogether.
void HmiSprites::clearSets()
{
    forgetSprites();
    for (int i = 0; i < sets->count; ++i)
        sets->items[i]->clear();
}

void HmiSprites::clearAll()
{
    selection.removeAll();
    deleteSets();
}

void HmiSprites::startAll()
{
    for (int i = 0; i < sets->count; ++i)
        sets->items[i]->start();
}

void HmiSprites::stopAll()
{
    for (int i = 0; i < sets->count; ++i)
        sets->items[i]->stop();
}

void HmiSprites::refresh()
{
    for (int i = 0; i < sets->count; ++i)
        sets->items[i]->refreshAll();
}

SpriteMgr* HmiSprites::findSetByKind(int kind) const
{
    for (int i = 0; i < sets->count; ++i)
        if (sets->items[i]->setKind == kind)
            return sets->items[i];
    return nullptr;
}

SpriteMgr* HmiSprites::findSet(const char* text) const
{
    if (!text)
        return nullptr;
    // A set answers to its exact name or to the given text with an "s" added: "Valve" finds
    // "Valve" as well as "Valves". Case matters.
    const std::string plural = std::string(text) + "s";
    for (int i = 0; i < sets->count; ++i) {
        const char* n = sets->items[i]->name;
        if (std::strcmp(n, text) == 0 || plural == n)
            return sets->items[i];
    }
    return nullptr;
}

Sprite* HmiSprites::findSpriteInSet(int setKind, const char* text) const
{
    SpriteMgr* set = findSetByKind(setKind);
    return set ? set->findSpriteByName(text) : nullptr;
}

// Replaces the base class lookup that answers null. Sets are asked in list order, so the first
// match wins if two sets hold the same kind and name.
Sprite* HmiSprites::findSpriteByKindName(int kind, const char* text)
{
    for (int i = 0; i < sets->count; ++i)
        if (Sprite* s = sets->items[i]->findByName(kind, text))
            return s;
    return nullptr;
}

Sprite* HmiSprites::findSpriteByKindId(int kind, int wanted)
{
    for (int i = 0; i < sets->count; ++i)
        if (Sprite* s = sets->items[i]->findById(kind, wanted))
            return s;
    return nullptr;
}

Array<Sprite>* HmiSprites::spritesOfSet(int kind)
{
    // One list serves all callers and all displays. The result lasts until the next call, and the
    // caller must not delete it.
    static KArray<Sprite> found;
    found.removeAll();
    if (SpriteMgr* set = findSetByKind(kind))
        for (int i = 0; i < set->sprites.count; ++i)
            found.add(set->sprites.items[i]);
    return &found;
}

int HmiSprites::totalSprites() const
{
    int n = 0;
    for (int i = 0; i < sets->count; ++i)
        n += sets->items[i]->sprites.count;
    return n;
}

int HmiSprites::countKind(int kind) const
{
    int n = 0;
    for (int i = 0; i < sets->count; ++i)
        n += sets->items[i]->countKind(kind);
    return n;
}

int HmiSprites::countNonEmptySets() const
{
    int n = 0;
    for (int i = 0; i < sets->count; ++i)
        n += sets->items[i]->sprites.count > 0;
    return n;
}

void HmiSprites::bounds(SpriteBounds* out)
{
    *out = SpriteBounds{};
    for (int i = 0; i < sets->count; ++i) {
        SpriteBounds b;
        sets->items[i]->bounds(&b);
        out->widen(b);
    }
}

void HmiSprites::moveAll(float dx, float dy)
{
    for (int i = 0; i < sets->count; ++i)
        sets->items[i]->moveAll(dx, dy);
}

int HmiSprites::collectAll(int a, int b, int c, int d, Array<void>* target)
{
    int total = 0;
    for (int i = 0; i < sets->count; ++i) {
        Array<void>* found = sets->items[i]->collect(a, b, c, d);
        total += found->count;
        // Without a target the call only counts.
        if (target)
            for (int k = 0; k < found->count; ++k)
                target->add(found->items[k]);
    }
    return total;
}

void HmiSprites::drawCurrent(GlView* view)
{
    if (currentList)
        for (int i = 0; i < currentList->count; ++i)
            currentList->items[i]->draw(view);
}

Sprite* HmiSprites::hitCurrent(const MouseEvent& e)
{
    // Drawing runs from first to last, so later sprites lie on top; searching backwards returns
    // the topmost one under the mouse.
    if (currentList)
        for (int i = currentList->count - 1; i >= 0; --i)
            if (currentList->items[i]->hitTest(e))
                return currentList->items[i];
    return nullptr;
}

int HmiSprites::anyCurrentPointTestA(int x, int y)
{
    if (currentList)
        for (int i = 0; i < currentList->count; ++i)
            if (currentList->items[i]->pointTestA(x, y))
                return 1;
    return 0;
}

int HmiSprites::anyCurrentPointTestB(int x, int y)
{
    if (currentList)
        for (int i = 0; i < currentList->count; ++i)
            if (currentList->items[i]->pointTestB(x, y))
                return 1;
    return 0;
}

int HmiSprites::anyCurrentPlainTest()
{
    if (currentList)
        for (int i = 0; i < currentList->count; ++i)
            if (currentList->items[i]->plainTest())
                return 1;
    return 0;
}

int HmiSprites::anyCurrentTripleTest(int a, int b, int c)
{
    if (currentList)
        for (int i = 0; i < currentList->count; ++i)
            if (currentList->items[i]->tripleTest(a, b, c))
                return 1;
    return 0;
}

void HmiSprites::addToCurrent(Sprite* sprite)
{
    // A sprite already listed is left alone, so it is not drawn twice.
    if (!currentList || !sprite || currentList->contains(sprite))
        return;
    currentList->add(sprite);
    // An order of -1 means none was given yet. Adding a fourth sprite makes the count 4 and the
    // order 5, above the 0 to 2 that linkSets gave the others, so it sorts last.
    if (sprite->order == -1)
        sprite->order = currentList->count + 1;
    sortCurrent();
}

void HmiSprites::removeSetFromCurrent(SpriteMgr* set)
{
    if (!currentList)
        return;
    // Runs from the end so that a removal does not shift entries still to be checked.
    for (int i = currentList->count - 1; i >= 0; --i)
        if (currentList->items[i]->owner == set)
            currentList->removeAt(i, 0);
}

void HmiSprites::sortCurrent()
{
    if (!currentList)
        return;
    int i = 0;
    while (i + 1 < currentList->count) {
        // Sorts in place by swapping neighbours and stepping back after each swap: 2, 3, 1 becomes
        // 2, 1, 3 and then 1, 2, 3. The strict comparison keeps sprites of equal order in their
        // sequence. A list already in order takes a single pass, a reversed one quadratic time.
        if (currentList->items[i]->order > currentList->items[i + 1]->order) {
            currentList->swap(i, i + 1);
            if (i > 0)
                --i;
        } else {
            ++i;
        }
    }
}

void HmiSprites::deleteSprite(Sprite* sprite)
{
    if (!sprite)
        return;
    // A linked sprite is handed to its object alone; the lists and the owning set are not touched
    // here.
    if (sprite->link) {
        // The object it refers to decides.
        sprite->link->forget(sprite);
    } else {
        if (currentList)
            while (currentList->remove(sprite, 0, 1)) {
            }
        selection.remove(sprite, 0);
        // The owner comes last, once the current list and the selection no longer hold the
        // pointer.
        if (sprite->owner)
            sprite->owner->removeSprite(sprite);
    }
    // Emptied as a whole in both cases, not searched for this sprite.
    pending.removeAll();
}

int HmiSprites::moveSelection(float dx, float dy)
{
    for (int i = 0; i < selection.count; ++i)
        selection.items[i]->moveBy(dx, dy);
    return selection.count;
}

int HmiSprites::align(int mode)
{
    if (selection.count == 0)
        return 0;
    float rx = 0, ry = 0;
    // The first selected sprite is the reference and stays where it is.
    selection.items[0]->getPosition(&rx, &ry);
    for (int i = 1; i < selection.count; ++i) {
        float x = 0, y = 0;
        selection.items[i]->getPosition(&x, &y);
        // Mode 5 lines up x and mode 6 lines up y. With the reference at x 100, a sprite at 130
        // moves by -30. Other modes move nothing, yet the selection count is still returned.
        if (mode == 5)
            selection.items[i]->moveBy(rx - x, 0);
        else if (mode == 6)
            selection.items[i]->moveBy(0, ry - y);
    }
    return selection.count;
}

void HmiSprites::copyTo(HmiSprites* target) const
{
    // The base part brings over placement, options and title, but not the panels.
    HmiRep::copyTo(target);
    target->channel = channel;
    target->plugins = plugins;
    target->newSpriteSet = newSpriteSet;
    target->selection.removeAll();
    for (int i = 0; i < selection.count; ++i)
        target->selection.add(selection.items[i]);
    target->pending.removeAll();
    for (int i = 0; i < pending.count; ++i)
        target->pending.add(pending.items[i]);
    target->deleteSets();
    copyPluginSets(*this, *target);
}

int HmiSprites::verifyAll(int a, int b)
{
    int failed = 0;
    SpriteCatalogue& c = spriteCatalogue();
    for (int i = 0; i < c.rows.count; ++i) {
        if (!c.rows.items[i]->enabled)
            continue;
        SpriteMgr* set = findSet(c.rows.items[i]->name);
        // Disabled rows, unknown sets and empty sets are not counted as failures, so 0 means that
        // no checked set failed.
        if (set && set->sprites.count > 0 && set->verify(a, b) == 0)
            ++failed;
    }
    return failed;
}

int HmiSprites::loadAll(int a, int b, int c)
{
    // With c at 0 the load replaces the present sprites; any other value keeps them, and the sets
    // receive c as well.
    if (c == 0)
        clearSets();
    SpriteCatalogue& cat = spriteCatalogue();
    // The catalogue decides which sets load and in what sequence; a set without an enabled row is
    // passed over. The answer is 1 whatever the sets report.
    for (int i = 0; i < cat.rows.count; ++i)
        if (cat.rows.items[i]->enabled)
            if (SpriteMgr* set = findSet(cat.rows.items[i]->name))
                set->load(a, b, c);
    return 1;
}

void HmiSprites::saveAll(int a, int b, int c)
{
    SpriteCatalogue& cat = spriteCatalogue();
    // Follows the same catalogue order and the same enabled rows as loadAll.
    for (int i = 0; i < cat.rows.count; ++i)
        if (cat.rows.items[i]->enabled)
            if (SpriteMgr* set = findSet(cat.rows.items[i]->name))
                set->save(a, b, c);
}

void installSpriteSection()
{
    // Registers a maker function, so the database can create this section by its kind alone. It
    // must run before the first section of that kind is requested, and each call of the maker
    // yields a new object.
    dbSectionSetMaker(DbSectionKind::HmiSprites, []() -> DbSection* { return new HmiSprites; });
}
