/*
 * Holds the message definitions in file order, finds them by name, number or id, and reads and
 * writes them together with a word and the folders. The list owns its definitions, and each one
 * points back to it through its list member. Numbered names are a separate matter: they are filled
 * from plain text files, and writeBody does not store them. readBody empties the list first and
 * stops at the first damage, keeping the definitions read up to then.
 */
#include "network/StnDefList.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/RecordWord.h"
#include "dbmodel/RuntimeFileMode.h"
#include "dbmodel/UsrVariable.h"

namespace {
// The folder line came with this version.
constexpr int kFoldersFrom = 527;
// A line of a numbered-name file is read up to this many characters; the rest is dropped.
constexpr size_t kLineMax = 511;

// The first signed decimal number in the text; 0 when there is none.
int firstNumber(const std::string& line)
{
    // A sign counts only directly before a digit, so "A-7 Name" gives -7. Reading is in base ten
    // and stops at the first other character, so "0x1F" gives 0.
    for (size_t i = 0; i < line.size(); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        const bool sign =
            (line[i] == '-' || line[i] == '+') && i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9';
        if (digit || sign)
            return static_cast<int>(strtol(line.c_str() + i, nullptr, 10));
    }
    return 0;
}

// One line without its line end, cut to kLineMax characters; false at the end of the file.
bool readLine(FILE* file, std::string& line)
{
    line.clear();
    int c = fgetc(file);
    if (c == EOF)
        return false;
    // The loop runs to the line end even past the limit, otherwise the dropped rest would come
    // back as a line of its own. A last line without a line end is still returned.
    for (; c != EOF && c != '\n'; c = fgetc(file))
        if (line.size() < kLineMax)
            line.push_back(static_cast<char>(c));
    return true;
}
}  // namespace

StnDefList::StnDefList() : Root(kKind, nullptr)
{
    setNameRaw("STANAG-4586-DEF", 0);
    folders.setOwner(this, "folders");
    defs.mode = 1;
}

StnDefList::~StnDefList() { clear(); }

StnDef* StnDefList::find(const char* wanted, const char* description)
{
    if (!wanted)
        return nullptr;
    for (int i = 0; i < defs.count; ++i)
        if (std::strcmp(at(i)->name, wanted) == 0 && at(i)->sameDescription(description))
            return at(i);
    return nullptr;
}

StnDef* StnDefList::add(StnDef* def)
{
    if (!def)
        return nullptr;
    // An id of -1 marks a definition without a number; one that has a number keeps it.
    if (def->id == -1)
        def->assignId();
    def->list = this;
    defs.add(def, 1);
    return def;
}

StnDef* StnDefList::addNew(int x, int y, const char* wanted)
{
    StnDef* def = add(new StnDef(this, x, y, wanted));
    // add returns the definition whether or not the array took it, so membership is checked here;
    // an unlisted definition would have no owner.
    if (!defs.contains(def)) {
        delete def;
        return nullptr;
    }
    return def;
}

Base* StnDefList::findByName(int wantedKind, const char* wanted)
{
    if (wantedKind == kFolderKind)
        return folders.findByName(wantedKind, wanted);
    return objListFindByName(defs, wantedKind, wanted);
}

Base* StnDefList::findByKindId(int wantedKind, int wanted)
{
    if (wantedKind == kFolderKind)
        return folders.findByKindId(wantedKind, wanted);
    return objListFindByKindId(defs, wantedKind, wanted);
}

StnDef* StnDefList::findByNumber(int number) const
{
    // When several definitions share a number, the first in file order is found.
    for (int i = 0; i < defs.count; ++i)
        if (at(i)->number == number)
            return at(i);
    return nullptr;
}

const NumberedName* StnDefList::findNumberedName(int number, const Array<NumberedName>& names)
{
    for (int i = 0; i < names.count; ++i)
        if (names.items[i]->number == number)
            return names.items[i];
    return nullptr;
}

int StnDefList::rename(const char* oldName, const char* newName)
{
    // A definition without a description that already bears newName blocks the renaming, even if
    // it is the one to be renamed.
    if (find(newName))
        return 0;
    if (BaseObj* def = find(oldName))
        def->rename(newName, 0);
    return 1;
}

KArray<BaseObj>* StnDefList::collectAll(int sorted) const
{
    auto* all = new KArray<BaseObj>;
    for (int i = 0; i < defs.count; ++i)
        all->add(defs.items[i]);
    // Only the new array is sorted, and defs keeps the file order. The strict comparison leaves
    // equal names in that order and lets the passes end. The caller deletes the array but not the
    // definitions in it.
    for (bool swapped = sorted != 0; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < all->count; ++i)
            if (std::strcmp(all->items[i]->name, all->items[i + 1]->name) > 0) {
                all->swap(i, i + 1);
                swapped = true;
            }
    }
    return all;
}

const char* StnDefList::firstError()
{
    if (defs.count)
        if (const char* flagged = at(0)->flaggedName())
            return flagged;
    return folders.firstError();
}

int StnDefList::remove(BaseObj* record)
{
    if (!record)
        return 0;
    // The others drop their references while the record still exists, before it is deleted below.
    // This happens even for a record that is not listed, for which the answer is 0.
    for (int i = 0; i < defs.count; ++i)
        if (defs.items[i] != record)
            defs.items[i]->forget(record);
    if (!defs.contains(record))
        return 0;
    objListRemove(defs, record, 1);
    return 1;
}

void StnDefList::clear()
{
    // The folders and listWord are not touched here.
    defs.clear(1);
    for (DArray<NumberedName>& names : numberedNames)
        names.clear(1);
}

void StnDefList::copyTo(StnDefList& other) const
{
    if (&other == this)
        return;
    // The other list owns its definitions: those it had are deleted, not left behind.
    other.defs.clear(1);
    for (int i = 0; i < defs.count; ++i) {
        auto* copy = new StnDef(*at(i));
        // The copy constructor carried over the source's list pointer, so the copy must be pointed
        // at its new owner. Numbered names, folders and listWord are not copied.
        copy->list = &other;
        if (!other.defs.add(copy))
            delete copy;
    }
}

void StnDefList::readNumberedNames(FILE* file, Array<NumberedName>& names)
{
    std::string line;
    while (readLine(file, line)) {
        std::erase(line, '\r');
        // For a line of blanks only, nothing is found and the erase removes everything, so the
        // test below skips it.
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty())
            continue;
        // The first space parts number and name, so a line with only a tab between them is
        // skipped. "12 Fuel Level" is cut at position 2, trimmed to "Fuel Level", and stored as 12
        // with "FuelLevel".
        const size_t blank = line.find(' ');
        if (blank == std::string::npos)
            continue;
        // Tabs inside the name stay; only those at its ends go.
        std::string name = line.substr(blank);
        const size_t first = name.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
        std::erase(name, ' ');
        auto* entry = new NumberedName;
        // The number is searched in the whole line, not just before the space: "Pump 7" gives
        // number 7 and name "7", and "Pump Main" gives 0.
        entry->number = firstNumber(line);
        usrCopyField(entry->name, sizeof entry->name, name.c_str());
        if (!names.add(entry))
            delete entry;
    }
}

int StnDefList::loadNumberedNames(const char* path, Array<NumberedName>& names)
{
    FILE* file = path ? fopen(path, "r") : nullptr;
    if (!file)
        return 0;
    readNumberedNames(file, names);
    fclose(file);
    return 1;
}

void StnDefList::writeBody(FILE* file)
{
    // The runtime file carries no message definitions.
    const int n = runtimeFileMode() ? 0 : defs.count;
    // The count is written even when it is 0, because readBody expects it before listWord and the
    // folders.
    fprintf(file, "%d\n", n);
    for (int i = 0; i < n; ++i)
        at(i)->write(file);
    fprintf(file, "%d\n", listWord);
    folders.write(file);
}

int StnDefList::readBody(FILE* file, int version)
{
    clear();
    int n = 0;
    if (fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build records.
        if (feof(file) || ferror(file))
            return 0;
        auto* def = new StnDef(this, 0, 0, "");
        const long before = ftell(file);
        def->read(file, version);
        // Reported damage, a stream that did not move or a refused add all leave the new
        // definition without an owner, so it is deleted and the read ends.
        if (def->readDamaged() || !streamMovedOn(file, before) || !defs.add(def)) {
            delete def;
            return 0;
        }
    }
    if (fscanf(file, "%d\n", &listWord) != 1)
        return 0;
    // The version is tested first, so the folders of an older file, which ends its body at
    // listWord, are not read at all.
    return version < kFoldersFrom || folders.read(file) ? 1 : 0;
}
