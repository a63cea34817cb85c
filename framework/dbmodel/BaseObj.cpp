/*
 * Adds to the base record a description, code snippets, owner links and a side file of its own,
 * and finds a record's neighbours in its diagram. Reading and writing wrap the base parts in a
 * fixed order, description first and colour last. The description and the file path are owned heap
 * texts, replaced only after the old one is freed, whereas the links to owners are plain pointers
 * that forget clears. Name checks and neighbour lists work through the diagram owner that the
 * links lead to.
 */
#include "dbmodel/BaseObj.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "dbmodel/DiagramOwner.h"
#include "dbmodel/RecordWord.h"
#include "dbmodel/StateObj.h"
#include "foundation/DbTextCodec.h"
#include "foundation/DbScan.h"
#include "foundation/FileHelpers.h"
#include "foundation/Identifiers.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringCopy.h"
#include "foundation/StringEdit.h"

namespace {
// The description word sat in a field of 512 characters.
constexpr size_t kDescriptionMax = 511;

// The same kinds that Base::isKindOf lists under family 38; the two lists have to agree.
bool isComponentKind(int kind) { return kind == 18 || kind == 40 || kind == 46 || kind == 105 || kind == 106; }

// Compares only records of the same kind and skips the record itself, so renaming to the current
// name is allowed. No list means no clash.
int nameUsedByOther(KArray<BaseObj>* records, const BaseObj* self, const char* text)
{
    if (!records)
        return 0;
    for (int i = 0; i < records->count; ++i) {
        const BaseObj* other = records->items[i];
        if (other && other != self && other->kind == self->kind && strcmp(other->name, text) == 0)
            return 1;
    }
    return 0;
}

// The lists that inputList and outputList answer are one each for the whole
// library: every call refills them.
KArray<BaseObj>& keptInputs()
{
    static KArray<BaseObj> list;
    return list;
}

KArray<BaseObj>& keptOutputs()
{
    static KArray<BaseObj> list;
    return list;
}

// A folder's path takes a separator before a file name unless it is empty or ends with one.
bool wantsSeparator(const char* folder, std::size_t folderLength)
{
    return folderLength && folder[folderLength - 1] != '/' && folder[folderLength - 1] != '\\';
}

// The length of the path writeSidePath writes, its terminator not counted.
std::size_t sidePathLength(const char* folder, std::initializer_list<const char*> parts)
{
    // For folder "lib" and parts "a", "." and "x" this is 3 + 1 + 3 = 7, the length of "lib/a.x".
    // It must count exactly what writeSidePath writes, since the buffers are sized from it; null
    // parts count as nothing in both.
    const std::size_t folderLength = std::strlen(folder);
    std::size_t length = folderLength + (wantsSeparator(folder, folderLength) ? 1 : 0);
    for (const char* part : parts)
        length += part ? std::strlen(part) : 0;
    return length;
}

// The folder, a separator unless it ends with one, then the parts of the file name, into
// out, which holds sidePathLength(folder, parts) + 1 bytes; every '\\' written as '/'.
void writeSidePath(char* out, const char* folder, std::initializer_list<const char*> parts)
{
    char* end = out;
    const std::size_t folderLength = std::strlen(folder);
    std::memcpy(end, folder, folderLength);
    end += folderLength;
    if (wantsSeparator(folder, folderLength))
        *end++ = '/';
    for (const char* part : parts)
        if (part) {
            const std::size_t n = std::strlen(part);
            std::memcpy(end, part, n);
            end += n;
        }
    *end = '\0';
    // Runs after the terminator is in place, because strchr needs the end of the text. It covers
    // the folder as well as the file name.
    for (char* c = std::strchr(out, '\\'); c; c = std::strchr(c + 1, '\\'))
        *c = '/';
}

std::string sidePathOf(const char* dir, std::initializer_list<const char*> parts)
{
    const char* folder = dir ? dir : "";
    // The string has room for the terminator behind its last character, so writeSidePath may write
    // it there.
    std::string path(sidePathLength(folder, parts), '\0');
    writeSidePath(path.data(), folder, parts);
    return path;
}

// The same path in a heap text of its own (freed with strFree): one allocation for the
// path a record keeps, where a string and its copy took two.
char* heapSidePath(const char* dir, std::initializer_list<const char*> parts)
{
    const char* folder = dir ? dir : "";
    // Null when memory runs out; the caller gets it unchanged.
    auto* path = static_cast<char*>(std::malloc(sidePathLength(folder, parts) + 1));
    if (path)
        writeSidePath(path, folder, parts);
    return path;
}

}  // namespace

std::string joinSidePath(const char* dir, const char* fileName) { return sidePathOf(dir, {fileName}); }

// The caller owns the result and frees it with strFree. A null folder counts as empty, which
// leaves the bare file name.
char* joinSidePathCopy(const char* dir, const char* fileName) { return heapSidePath(dir, {fileName}); }

BaseObj::BaseObj(int kind_, const char* text) : Base(kind_, text) {}

BaseObj::~BaseObj()
{
    strFree(filePath);
    strFree(description);
}

void BaseObj::clear()
{
    // A record marked as deleted keeps its description through clear; its code and display tie go
    // in either case.
    if (!deleted) {
        strFree(description);
        description = nullptr;
    }
    BaseCode::clear();
    Base::clear();
}

void BaseObj::write(FILE* file)
{
    // The word NULL stands for no description, and read turns it back into a null pointer.
    fprintf(file, "%s\n", description ? description : "NULL");
    Base::write(file);
    BaseCode::write(file);
    dbWriteNumbers(file, {colour});
}

void BaseObj::read(FILE* file, int version)
{
    // A record read from a file starts as an original, not as a copy of another.
    sourceId = 0;
    const std::string word = readRecordWord(file, kDescriptionMax);
    if (word == "NULL") {
        strFree(description);
        description = nullptr;
    } else {
        setDescription(word.c_str());
    }
    Base::read(file, version);
    BaseCode::read(file, version);
    // The colour came with version 410; for older files the field keeps the value it had.
    if (version >= 410)
        if (dbScan(file, "%d\n", &colour) != 1)
            return;
}

int BaseObj::rename(const char* text, int checkUnique)
{
    const char* filtered = makeIdentifier(text ? text : "", nullptr);
    if (!filtered || !*filtered)
        return 0;
    // Two scopes must both be free: the directory that Base asks, and the diagram owner. The
    // filtered text is tested, as it is the one stored.
    if (checkUnique && (!isNameFree(filtered) || !isNameFreeInOwner(filtered)))
        return 0;
    setName(filtered);
    return 1;
}

void BaseObj::detach()
{
    // Goes through the setters rather than the fields. Links without a call here, such as model
    // and graph, stay set.
    setScenario(nullptr);
    setLogic(nullptr);
    setKnowledge(nullptr);
    setBhvTree(nullptr);
}

Base* BaseObj::forget(Base* record)
{
    // The loop does not stop at the first hit, because the same record may stand behind several
    // links. A link missing from this list would be left pointing at the forgotten record.
    for (BaseObj** link : {&logic, &knowledge, &bhvTree, &model, &graph, &ownerA, &ownerB, &pattern})
        if (*link && static_cast<Base*>(*link) == record)
            *link = nullptr;
    return nullptr;
}

const char* BaseObj::defaultSnippet3()
{
    return strGetNew(100, "// The function must return true or false\n\nreturn false;\n");
}

const char* BaseObj::defaultSnippet4() { return strGetNew(100, "// Declare here your local data\n\n"); }

void BaseObj::setDescription(const char* text)
{
    // Copied before the old one goes: the text may be the description itself.
    char* stored = text && *text ? strDup(text) : nullptr;
    // Blanks become underscores, so "left door" is kept as "left_door". Empty text is stored as
    // null, which lets other code treat the two alike.
    for (char* ch = stored; ch && *ch; ++ch)
        if (*ch == ' ')
            *ch = '_';
    strFree(description);
    description = stored;
}

const char* BaseObj::qualifiedName()
{
    // The order decides: the first owner set gives the prefix, so logic wins over parent. A record
    // "B" whose first owner is "A" gives "A::B"; with no owner the plain name is returned.
    const Base* owners[] = {logic, knowledge, model, graph, ownerB, pattern, parent, ownerA};
    for (const Base* owner : owners)
        if (owner)
            return strCat3(owner->name, "::", name);
    return name;
}

// Leaves out description and filePath: both are owned, and copying the pointers would have two
// records free the same text.
void BaseObj::copyObjFields(BaseObj* dest) const
{
    dest->sourceId = sourceId;
    dest->locked = locked;
    dest->wordA = wordA;
    dest->wordB = wordB;
    dest->wordC = wordC;
    dest->colour = colour;
    dest->logic = logic;
    dest->knowledge = knowledge;
    dest->bhvTree = bhvTree;
    dest->model = model;
    dest->graph = graph;
    dest->ownerA = ownerA;
    dest->ownerB = ownerB;
    dest->pattern = pattern;
}

// The copy keeps the owner links but gets id -1, no protection, no description and no file path.
// sourceId is settled last, since copyObjFields has already carried over the source's own value.
// Copying record 12 gives sourceId 12, and copying that copy gives 12 again, whatever id it has by
// then.
void BaseObj::copyTo(BaseObj* dest)
{
    if (!dest || dest == this)
        return;
    copyFields(dest);
    BaseCode::copyTo(dest);
    copyObjFields(dest);
    copyBaseTo(dest);
    BaseCode::copyTo(dest);
    // Frees the target's former texts, which would leak if the pointers were simply cleared.
    strFree(dest->description);
    dest->description = nullptr;
    strFree(dest->filePath);
    dest->filePath = nullptr;
    // A copy of a copy names the first record of its line.
    dest->sourceId = sourceId == 0 ? id : sourceId;
}

BaseObj* BaseObj::findById(int wanted) { return id == wanted ? this : nullptr; }

BaseObj* BaseObj::findByName(int wantedKind, const char* wantedName)
{
    // A null name matches nothing.
    return (kind == wantedKind && wantedName && strcmp(name, wantedName) == 0) ? this : nullptr;
}

BaseObj* BaseObj::findByKindId(int wantedKind, int wanted)
{
    return (kind == wantedKind && id == wanted) ? this : nullptr;
}

// Builds and keeps the path, then opens it: folder "db", no file name, record "Gate" and extension
// "x" give "db/Gate.x". The old path is dropped even when no folder is given, so afterwards
// filePath names the last attempt or is null. The caller closes the file.
FILE* BaseObj::openFile(const char* mode, const char* dir, const char* ext, const char* fileName)
{
    strFree(filePath);
    filePath = nullptr;
    if (!dir)
        return nullptr;
    filePath = heapSidePath(dir, {fileName ? fileName : name, ".", ext});
    // Taken before the protection is lifted for writing, so the field tells how the file was
    // found.
    protection = static_cast<int16_t>(fileIsProtected(filePath));
    if (mode && mode[0] == 'w' && protection)
        fileUnprotect(filePath);
    locked = fileIsLocked(filePath);
    return fileOpen(filePath, mode);
}

int BaseObj::writeSideFile(const char* dir, const char* ext, int kindCode)
{
    FILE* file = openFile("w", dir, ext, nullptr);
    if (!file)
        return 0;
    // Kind code and format version lead the file; readSideFile needs the version before it can
    // read the record.
    dbWriteNumbers(file, {kindCode, kDbFormatVersion});
    write(file);
    fclose(file);
    return 1;
}

// Gives the file's version, or -1 if the file does not open or its two leading numbers are
// missing.
int BaseObj::readSideFile(const char* dir, const char* ext, const char* fileName)
{
    FILE* file = openFile("r", dir, ext, fileName);
    if (!file)
        return -1;
    int fileKind = 0;
    int version = 0;
    if (dbScan(file, "%d\t%d\n", &fileKind, &version) != 2) {
        fclose(file);
        return -1;
    }
    // read has no result, so the version returned below confirms the heading only, not that the
    // whole record was read.
    read(file, version);
    fclose(file);
    return version;
}

// The owner is looked for in a fixed order: logic, knowledge, then graph. A record without an
// owner, or whose owner holds no diagram, finds every name free.
int BaseObj::isNameFreeInOwner(const char* text)
{
    KArray<BaseObj>* records = nullptr;
    if (logic) {
        auto* owner = dynamic_cast<DiagramOwner*>(logic);
        if (!owner)
            return 1;
        // While the owner shows a group, names need to be unique only within that group.
        DiagramOwner* group = owner->shownGroup();
        records = group ? group->recordsOfKind(kind) : owner->recordsOfKind(kind);
    } else if (knowledge) {
        auto* owner = dynamic_cast<DiagramOwner*>(knowledge);
        if (!owner)
            return 1;
        // Placed before the graph test, so component kinds outside logic and knowledge are not
        // checked against a graph's records.
        records = owner->recordsOfKind(kind);
    } else if (isComponentKind(kind)) {
        return 1;
    } else if (graph) {
        auto* owner = dynamic_cast<DiagramOwner*>(graph);
        if (!owner)
            return 1;
        records = owner->recordsOfKind(kind);
    } else {
        return 1;
    }
    return nameUsedByOther(records, this, text) ? 0 : 1;
}

int BaseObj::sameDescription(const char* text) const
{
    // Null and empty count as the same, so two missing descriptions are equal and a missing one
    // never equals a text.
    const bool mineEmpty = !description || !*description;
    const bool otherEmpty = !text || !*text;
    if (mineEmpty || otherEmpty)
        return (mineEmpty && otherEmpty) ? 1 : 0;
    return strcmp(description, text) == 0 ? 1 : 0;
}

const char* BaseObj::descriptionPrefix() const
{
    if (!description || !strchr(description, ':'))
        return strGetCopy("");
    const std::string text = description;
    // Cuts at the last double colon: "Top::Sub::x" gives "Top::Sub". A text with single colons
    // only, such as "Top:Sub", gives an empty prefix.
    const size_t cut = text.rfind("::");
    return strGetCopy(cut == std::string::npos ? "" : text.substr(0, cut).c_str());
}

// Looks for a whole part between colons: "Sub" is found in "Top:Sub" but not in "Top:Sub2". An
// empty part matches only a record without description.
int BaseObj::descriptionHasPart(const char* part) const
{
    if (!description)
        return (!part || !*part) ? 1 : 0;
    if (!part || !*part)
        return 0;
    const size_t length = strlen(part);
    // Goes on after a partial hit, one character further, because a whole part may follow: in
    // "Sub2:Sub" the second hit counts.
    for (const char* at = strstr(description, part); at; at = strstr(at + 1, part)) {
        const bool startOk = at == description || at[-1] == ':';
        const bool endOk = at[length] == '\0' || at[length] == ':';
        if (startOk && endOk)
            return 1;
    }
    return 0;
}

// Collects the records of the diagram view that lead to this one. The result is never null, but
// the next call on any record refills it, so a caller that needs it longer must copy it.
KArray<BaseObj>* BaseObj::inputList()
{
    KArray<BaseObj>& kept = keptInputs();
    kept.removeAll();
    // Without logic, or with one that holds no diagram, the cast gives null and the list stays
    // empty.
    auto* owner = dynamic_cast<DiagramOwner*>(logic);
    KArray<BaseObj>* view = owner ? owner->viewRecords(kAnyKind) : nullptr;
    if (!view)
        return &kept;
    for (int i = 0; i < view->count; ++i) {
        BaseObj* record = view->items[i];
        if (!record)
            continue;
        // The kind decides how a record leads on: 5 to 7 through their exit arrow, the others
        // through their transition. Kinds not named here are never inputs.
        switch (record->kind) {
        case 5:
        case 6:
        case 7:
            if (auto* node = dynamic_cast<StateObj*>(record); node && node->arrowTarget() == this)
                kept.add(record, 0);
            break;
        case 8:
        case 9:
        case 10:
        case 11:
        case 13:
            if (auto* node = dynamic_cast<TransitionNode*>(record); node && node->leadsTo(this))
                kept.add(record, 0);
            break;
        default: break;
        }
    }
    return &kept;
}

// Collects the records of kind 8 that start at this one, taken from all the owner's records of
// that kind and not from the view. It uses a list apart from inputList's, so one result of each
// can be held at the same time.
KArray<BaseObj>* BaseObj::outputList()
{
    KArray<BaseObj>& kept = keptOutputs();
    kept.removeAll();
    auto* owner = dynamic_cast<DiagramOwner*>(logic);
    KArray<BaseObj>* links = owner ? owner->recordsOfKind(8) : nullptr;
    if (!links)
        return &kept;
    for (int i = 0; i < links->count; ++i) {
        BaseObj* record = links->items[i];
        auto* link = dynamic_cast<TransitionNode*>(record);
        // The kind is tested beside the cast because other kinds are transition nodes too.
        if (record && record->kind == 8 && link && link->transitionSource() == this)
            kept.add(record, 1);
    }
    return &kept;
}
