/*
 * Owns the behaviour trees and saves them in one of two layouts: with a null folder each tree is
 * written into the given file, otherwise that file gets just the count and the names, and each
 * tree goes to a side file in the folder. read() replaces the whole list but neither links nor
 * sorts it, which relinkAll() does afterwards. add() gives a tree its id and a unique name before
 * it enters the list.
 */
#include "logicdefs/BhvTreeList.h"

#include <cstring>
#include <string>

#include "dbmodel/RecordWord.h"
#include "dbmodel/SideFiles.h"
#include "foundation/DbTextCodec.h"
#include "foundation/ScratchPool.h"
#include "logicdefs/SideFileReport.h"
#include "foundation/DbScan.h"

namespace {
// A new tree lies this far below the lowest one of the list, and never above 150.
constexpr int kNewStep = 100;
constexpr int kNewLowestY = 50;

}  // namespace

BhvTreeList::BhvTreeList() : Root(kKind, "BTreeMgr")
{
    folders.setOwner(this, "folder");
    trees.mode = 1;
}

BhvTreeList::~BhvTreeList() { clear(); }

BaseObj* BhvTreeList::find(const char* wanted) { return objListFind(trees, wanted); }

BaseObj* BhvTreeList::findByKindId(int wantedKind, int wanted)
{
    for (int i = 0; i < trees.count; ++i) {
        BhvTreeRep* tree = at(i);
        if (BaseObj* hit = tree->findByKindId(wantedKind, wanted))
            return hit;
        // The root is asked after the tree itself and is used without a null test, so each listed
        // tree must have one.
        if (BaseObj* hit = tree->root->findByKindId(wantedKind, wanted))
            return hit;
    }
    return nullptr;
}

int BhvTreeList::remove(BhvTreeRep* tree)
{
    if (!tree || !trees.contains(tree))
        return 0;
    trees.remove(tree, 0);
    tree->clear();
    delete tree;
    return 1;
}

void BhvTreeList::clear()
{
    while (trees.count > 0) {
        BaseObj* tree = trees.items[trees.count - 1];
        // Each tree leaves the list before it is torn down, so code called from its clear() or
        // destructor finds no half-dead entry.
        trees.items[trees.count - 1] = nullptr;
        --trees.count;
        tree->clear();
        delete tree;
    }
    ++trees.changes;
}

void BhvTreeList::assignIds()
{
    for (int i = 0; i < trees.count; ++i)
        at(i)->assignId();
}

int BhvTreeList::taken(const char* candidate, const BhvTreeRep* except) const
{
    for (int i = 0; i < trees.count; ++i)
        if (trees.items[i] != except && strcmp(trees.items[i]->name, candidate) == 0)
            return 1;
    return 0;
}

const char* BhvTreeList::uniqueName(const BhvTreeRep* tree)
{
    if (!tree)
        return nullptr;
    // For a tree Patrol with id 7 whose name is taken, the candidates are the name from
    // makeUniqueName(), then BhvTree_7, then Patrol_7. An empty name is never kept, even when no
    // other tree has it.
    if (*tree->name && !taken(tree->name, tree))
        return tree->name;
    const char* next = makeUniqueName(tree->name, nullptr);
    if (next && *next && !taken(next, tree))
        return next;
    char* numbered = strGetNew(32);
    snprintf(numbered, 32, "BhvTree_%d", tree->id);
    if (!taken(numbered, tree))
        return numbered;
    const size_t size = strlen(tree->name) + 16;
    char* suffixed = strGetNew(static_cast<int>(size));
    snprintf(suffixed, size, "%s_%d", tree->name, tree->id);
    return suffixed;
}

BhvTreeRep* BhvTreeList::add(BhvTreeRep* tree)
{
    if (!tree)
        return nullptr;
    // The id has to exist first, because uniqueName() may build the new name from it.
    if (tree->id < 0)
        tree->assignId();
    const std::string wanted = uniqueName(tree);
    if (wanted != tree->name)
        tree->rename(wanted.c_str(), 0);
    tree->owner = this;
    // On refusal the tree still belongs to the caller, which is why addNew() deletes it. A tree
    // already listed is not entered twice.
    if (!trees.contains(tree) && !trees.add(tree))
        return nullptr;
    objListSortByName(trees);
    return tree;
}

BhvTreeRep* BhvTreeList::addNew(const char* wanted)
{
    int lowest = kNewLowestY;
    for (int i = 0; i < trees.count; ++i)
        if (at(i)->y > lowest)
            lowest = at(i)->y;
    auto* tree = new BhvTreeRep(wanted);
    // An empty list gives 50 + 100 = 150; with trees at 150 and 300 the new one lies at 400.
    tree->y = static_cast<int16_t>(lowest + kNewStep);
    if (!add(tree)) {
        delete tree;
        return nullptr;
    }
    return tree;
}

int BhvTreeList::rename(const char* oldName, const char* newName)
{
    if (!newName || find(newName))
        return 0;
    // An unknown old name changes nothing and still answers 1; 0 is kept for a new name that is
    // null or taken.
    if (BaseObj* tree = find(oldName))
        tree->rename(newName, 0);
    objListSortByName(trees);
    return 1;
}

int BhvTreeList::read(FILE* file, int version, const char* folder)
{
    clear();
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build trees.
        if (feof(file) || ferror(file))
            return 0;
        // A failure ends the read but leaves the trees read so far in the list, so a caller that
        // gets 0 holds a partial one.
        BhvTreeRep* tree = folder ? readSideFile(file, folder, i) : readInline(file, version, i);
        if (!tree)
            return 0;
        if (!trees.add(tree))
            delete tree;
    }
    return 1;
}

BhvTreeRep* BhvTreeList::newTreeAt(int index)
{
    auto* tree = new BhvTreeRep("");
    tree->x = 100;
    // These are start values for read() to replace. They remain when a side file cannot be opened:
    // the third tree, index 2, then lies at 100, 200.
    tree->y = static_cast<int16_t>(100 + 50 * index);
    tree->owner = this;
    return tree;
}

BhvTreeRep* BhvTreeList::readInline(FILE* file, int version, int index)
{
    BhvTreeRep* tree = newTreeAt(index);
    const long before = ftell(file);
    tree->read(file, version);
    if (tree->readDamaged() || ferror(file) || !streamMovedOn(file, before)) {
        delete tree;
        return nullptr;
    }
    return tree;
}

BhvTreeRep* BhvTreeList::readSideFile(FILE* file, const char* folder, int index)
{
    const std::string token = dbReadToken(file);
    if (token.empty() && (feof(file) || ferror(file)))
        return nullptr;
    BhvTreeRep* tree = newTreeAt(index);
    FILE* side =
        plainSideName(token) ? tree->openFile("r", folder, kBhvTreeSideFile.extension, token.c_str()) : nullptr;
    if (!side) {
        // Kept under the name the database file gives it, so the list still shows it.
        reportUnopenedSideFile("Cannot open behaviour tree file <%s>!!\n", *tree, folder, token,
                               kBhvTreeSideFile.extension);
        tree->setNameRaw(token.c_str(), 1);
        return tree;
    }
    // The header's kind word is not checked: the files carry 1 there.
    int kindWord = 0;
    int sideVersion = 0;
    // The side file is read by its own version, which may differ from that of the database file.
    // One above kDbFormatVersion is refused before the tree's fields are read.
    bool ok =
        dbScan(side, "%d\t%d\n", &kindWord, &sideVersion) == 2 && sideVersion >= 0 && sideVersion <= kDbFormatVersion;
    if (ok) {
        const long before = ftell(side);
        tree->read(side, sideVersion);
        ok = !tree->readDamaged() && !ferror(side) && streamMovedOn(side, before);
    }
    fclose(side);
    if (!ok) {
        // Nothing of a damaged side file is kept, so a save cannot replace it.
        reportSideFile("Cannot read behaviour tree file <%s>!!\n",
                       sideFilePath(folder, token, kBhvTreeSideFile.extension));
        delete tree;
        return nullptr;
    }
    return tree;
}

int BhvTreeList::write(FILE* file, const char* folder)
{
    int unwritten = 0;
    dbWriteNumbers(file, {trees.count});
    for (int i = 0; i < trees.count; ++i) {
        BhvTreeRep* tree = at(i);
        if (!folder) {
            tree->write(file);
            continue;
        }
        // The name is written even when the side file then fails, so the count above still matches
        // the number of names. The loop goes on with the other trees, and the caller gets the
        // number of failures.
        dbWriteToken(file, tree->name);
        if (!plainSideName(tree->name) ||
            !tree->writeSideFile(folder, kBhvTreeSideFile.extension, kBhvTreeSideFile.kindCode)) {
            reportSideFile("Cannot write behaviour tree file <%s>!!\n",
                           sideFilePath(folder, tree->name, kBhvTreeSideFile.extension));
            ++unwritten;
        }
    }
    return unwritten;
}

void BhvTreeList::relinkAll()
{
    for (int i = 0; i < trees.count; ++i)
        at(i)->relink();
    objListSortByName(trees);
}
