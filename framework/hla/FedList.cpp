/*
 * Stores and loads the HLA settings and the federation list as tab-separated lines and tokens in a
 * fixed order. writeBody() writes one current layout, and readBody() follows it step by step, with
 * version checks for what older files lack or hold in addition. The list owns its items while the
 * two folder lists may refer to them, so remove() takes an item out of the folders before deleting
 * it. insert() keeps the items sorted by name; readBody() adds them in file order, and relink()
 * sorts them.
 */
#include "hla/FedList.h"

#include <algorithm>
#include <initializer_list>
#include <cstring>

#include "dbmodel/UsrVariable.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringEdit.h"
#include "dbmodel/EmptyListForm.h"
#include "dbmodel/ObjList.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/Random.h"
#include "foundation/StringSearch.h"
#include "foundation/StringSplit.h"
#include "hla/HlaFileText.h"

namespace {

// Below this a value is written "0.000000" by the settings' "%f".
constexpr double kWrittenAsZero = 5e-7;

void setText(char* field, size_t size, const char* text) { usrCopyField(field, size, text ? text : ""); }

// N comes from the array type, so this takes real arrays only; a char* row of sourceFiles needs
// its size passed by hand.
template <size_t N>
void readText(FILE* file, char (&field)[N])
{
    setText(field, N, dbReadToken(file));
}

// The path fields keep '/' whatever separator the file used.
template <size_t N>
void readPath(FILE* file, char (&field)[N])
{
    readText(file, field);
    strReplaceChar('\\', '/', field);
}

}  // namespace

void HlaDef::setDefaults()
{
    label[0] = '\0';
    setText(federationName, sizeof federationName, "Orvist");
    ambassadorPath[0] = '\0';
    secondPath[0] = '\0';
    setText(host, sizeof host, "localhost");
    port = 8989;
    option = 0;
    rtiKind = 0;
    for (char* source : sourceFiles)
        source[0] = '\0';
    cycleRate.setRate(2);
    cycleRate.active = 1;
    lookahead = 0.001f;
    timeStep = 0.01f;
    flagA = 0;
    flagB = 0;
    flagC = 1;
    interval = 0.1f;
    codeOptions[0] = 1;
    codeOptions[1] = 1;
    codeOptions[2] = 0;
}

void HlaDef::write(FILE* file)
{
    fprintf(file, "%d\t%d\t%d\t%f\n", flagA, flagB, flagC, static_cast<double>(interval));
    dbWriteToken(file, label);
    dbWriteToken(file, nullptr);  // a text old editors kept here
    dbWriteToken(file, host);
    dbWriteToken(file, federationName);
    // The third number is a constant 0 that read() takes into ignored.
    fprintf(file, "%d\t%d\t%d\t%d\n", port, rtiKind, 0, option);
    fprintf(file, "%f\t%f\n", static_cast<double>(lookahead), static_cast<double>(timeStep));
    for (const char* source : sourceFiles)
        dbWriteToken(file, source);
    dbWriteToken(file, ambassadorPath);
    dbWriteToken(file, secondPath);
    cycleRate.write(file);
}

// Returns at the first line that does not scan, with the fields before it already replaced.
// Nothing is reset first: a field missing from an old layout, such as federationName below version
// 230, keeps its former value.
int HlaDef::read(FILE* file, int version)
{
    if (fscanf(file, "%d\t%d\t%d\t%f\n", &flagA, &flagB, &flagC, &interval) != 4)
        return 0;
    readText(file, label);
    dbReadToken(file);
    readText(file, host);
    strRemoveChar(' ', host);
    if (version >= 230)
        readText(file, federationName);
    // The line grew with the versions: 229 has two numbers, 230 three and 231 four. Scanning for
    // too many would take numbers from the following line, since white space in the format also
    // matches line ends.
    int ignored = 0;
    int ok = 0;
    if (version < 230)
        ok = fscanf(file, "%d\t%d\n", &port, &rtiKind) == 2;
    else if (version == 230)
        ok = fscanf(file, "%d\t%d\t%d\n", &port, &rtiKind, &ignored) == 3;
    else
        ok = fscanf(file, "%d\t%d\t%d\t%d\n", &port, &rtiKind, &ignored, &option) == 4;
    if (!ok)
        return 0;
    // The version test comes first, so an older file is not scanned here. The two checks below
    // still apply to the values in place, and a negative value gets the default too.
    if (version >= 262 && fscanf(file, "%f\t%f\n", &lookahead, &timeStep) != 2)
        return 0;
    // A value the line writes as zero (under half its last decimal) is unset, as zero is:
    // kept, it would come back as the default from the next save.
    if (static_cast<double>(lookahead) < kWrittenAsZero)
        lookahead = 0.001f;
    if (static_cast<double>(timeStep) < kWrittenAsZero)
        timeStep = 0.01f;
    for (char* source : sourceFiles)
        setText(source, 512, dbReadToken(file));
    // Older files have no path tokens. There rtiKind decides about the first source file, and
    // kinds not named below keep the one just read.
    if (version >= 53) {
        readPath(file, ambassadorPath);
        readPath(file, secondPath);
    } else if (rtiKind == 1) {
        setText(sourceFiles[0], 512, "$(ORVIST_DIR)/src/Hla1516/LogicalTimeDouble.cpp");
    } else if (rtiKind == 2 || rtiKind == 3 || rtiKind == 5 || rtiKind == 7) {
        sourceFiles[0][0] = '\0';
    }
    if (version >= 54) {
        // cycleRate.read() gives no result that is used here; a stream position that has not moved
        // shows that nothing was read.
        const long before = ftell(file);
        cycleRate.read(file, version);
        if (ftell(file) == before || ferror(file))
            return 0;
    }
    // The active value that was read counts only from version 428 on.
    if (version < 428)
        cycleRate.active = 1;
    return ferror(file) ? 0 : 1;
}

void HlaDef::pushParent(const char* text) { nest.emplace_back(text ? text : ""); }

std::string HlaDef::popParent()
{
    if (nest.empty()) {
        if (FILE* log = simOutLog())
            fputs("Warning: popParent() called outside nest!\n", log);
        return "";
    }
    // Copied before pop_back() destroys the string, and cut to 79 characters, so a longer pushed
    // name does not come back whole.
    std::string last = nest.back().substr(0, 79);
    nest.pop_back();
    return last;
}

int HlaDef::isStringType(const char* type)
{
    return strFind("string", type ? type : "", 0) || strEqual(type, "char*") || strEqual(type, "HLAstring") ||
                   strEqual(type, "HLAASCIIstring")
               ? 1
               : 0;
}

std::vector<std::string>* HlaDef::getListOf(int kind)
{
    // The caller owns the new vector and has to delete it.
    return kind == 0 || kind == 2 ? new std::vector<std::string>() : nullptr;
}

// entryCounter starts at a random value below 51 and is replaced by the stored one when a body is
// read.
FedList::FedList() : Root(kKind, "HLA"), entryCounter(randNext() % 51)
{
    folders.setOwner(this, "folders");
    folders2.setOwner(this, "folders");
    records.mode = 0;
}

FedList::~FedList() { clearAll(kAnyKind); }

// With code 0, as readBody() calls it, the nest and the object model stay. The items are deleted
// by hand before the list is emptied.
void FedList::clearAll(int code)
{
    if (code) {
        settings.nest.clear();
        omt.clear();
    }
    for (int i = 0; i < records.count; ++i)
        delete records.items[i];
    records.clear(0);
    for (CodeBlock& block : userCode)
        block.releaseText();
}

// These are not the values of a new list: codeMode and codeFlags become 1 here but start as 3.
// Items, code blocks and the object model are not touched.
void FedList::resetSettings()
{
    settings.setDefaults();
    codeMode = 1;
    codeMode2 = 0;
    option = 0;
    for (int32_t& flag : codeFlags)
        flag = 1;
    fedText[0] = '\0';
    folders.resetAll();
    folders2.resetAll();
}

// On success the list owns the record; on null it stays with the caller. An id of -1 marks a
// record without a number, and any other id is kept.
BaseObj* FedList::insert(BaseObj* record)
{
    auto* item = dynamic_cast<FedRep*>(record);
    if (!item)
        return nullptr;
    if (item->id == -1)
        item->assignId();
    item->list = this;
    records.add(item, 1);
    objListSortByName(records);
    return item;
}

FedRep* FedList::addNew(int x, int y, const char* text)
{
    auto* item = new FedRep(x, y, text);
    insert(item);
    return item;
}

// A record that this list does not hold is left alone, so an item of another list is not deleted
// here. The delete comes last, after the list and both folder lists have been told to drop the
// pointer.
void FedList::remove(BaseObj* record)
{
    auto* item = dynamic_cast<FedRep*>(record);
    if (!item || !records.contains(item))
        return;
    objListForget(records, item);
    folders.removeObject(item);
    folders2.removeObject(item);
    objListRemove(records, item, 0);
    delete item;
}

BaseObj* FedList::find(const char* wanted)
{
    if (BaseObj* item = objListFind(records, wanted))
        return item;
    return omt.find(wanted, nullptr);
}

// find() looks at items and object model alike, so a new name must be free in both. Renaming a
// record to the name it already has gives 0, since find() meets the record itself.
int FedList::rename(const char* oldName, const char* newName)
{
    if (find(newName))
        return 0;
    if (BaseObj* record = find(oldName))
        record->rename(newName, 0);
    return 1;
}

// An item is searched for without the object model, so a record there with the same name is not
// hit. Other kinds do nothing.
void FedList::removeByName(int kind, const char* wanted)
{
    if (kind == kOmtItemKind) {
        omt.remove(omt.find(wanted, nullptr));
        return;
    }
    if (kind == FedRep::kKind)
        remove(dynamic_cast<FedRep*>(objListFind(records, wanted)));
}

void FedList::forgetRef(BaseObj* object)
{
    for (int i = 0; i < records.count; ++i)
        if (auto* item = dynamic_cast<FedRep*>(records.items[i]))
            item->removeRef(object);
}

void FedList::collectItems(Array<BaseObj>& list) const
{
    for (int i = 0; i < records.count; ++i)
        list.add(records.items[i], 1);
}

void FedList::copyTo(FedList& other) const
{
    // Copying onto itself would not end, because each insert() would lengthen the list the loop
    // walks. Another list keeps the items it had, and settings and code blocks are not copied.
    if (&other == this)
        return;
    copyRootTo(&other);
    for (int i = 0; i < records.count; ++i)
        if (const auto* item = dynamic_cast<const FedRep*>(records.items[i]))
            other.insert(new FedRep(*item));
    omt.copyAllTo(other.omt);
}

void FedList::forgetAll(Base* record)
{
    objListForget(records, record);
    folders.removeObject(record);
    folders2.removeObject(record);
}

void FedList::assignIds() { objListAssignIds(records); }

void FedList::relink()
{
    objListRelink(records);
    omt.relink();
    folders.resetAll();
    folders2.resetAll();
    objListSortByName(records);
}

// The vector only borrows the items. A caller that needs two roles at once has to copy the first
// result. strcmp() orders by bytes, so "Zeta" comes before "alpha".
std::vector<FedRep*>& FedList::getObjList(const FedList& list, int role)
{
    static std::vector<FedRep*> shared;  // the one list the program keeps
    shared.clear();
    for (int i = 0; i < list.records.count; ++i)
        if (auto* item = dynamic_cast<FedRep*>(list.records.items[i]); item && item->role == role)
            shared.push_back(item);
    std::sort(shared.begin(), shared.end(),
              [](const FedRep* a, const FedRep* b) { return std::strcmp(a->name, b->name) < 0; });
    return shared;
}

// Block 0 gives 0 although it exists. Comments are stripped before counting, so a block of
// comments alone does not count; a count of 5 gives 0 and 6 gives 1.
int FedList::hasUserCode(int block) const
{
    if (block < 1 || block > 6 || !userCode[block].text)
        return 0;
    return strCountLetters(strStripComments(userCode[block].text, 0)) > 5;
}

void FedList::writeBody(FILE* file)
{
    writeHeader(file);
    settings.write(file);
    fprintf(file, "%d\t%d\t%d\n", entryCounter, fileFlag, option);
    // Block 5 comes between 1 and 2, and block 6 follows fedText below. readBody() takes them in
    // this order, so the two methods must change together.
    for (int block : {0, 1, 5, 2, 3, 4})
        userCode[block].write(file);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\n", codeFlags[0], codeFlags[1], codeFlags[2], codeFlags[3], codeFlags[4]);
    // codeOptions belong to settings but are stored here, not by settings.write().
    fprintf(file, "%d\t%d\t%d\t%d\n", codeMode2, settings.codeOptions[0], settings.codeOptions[1],
            settings.codeOptions[2]);
    dbWriteToken(file, fedText);
    userCode[6].write(file);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\n", codeMode, listOption, listFlags[0], listFlags[1], listFlags[2]);
    fprintf(file, "%d\n", records.count);
    for (int i = 0; i < records.count; ++i)
        records.items[i]->write(file);
    omt.write(file);
    folders.write(file);
    folders2.write(file);
}

int FedList::readBody(FILE* file, int version)
{
    // Tested before clearAll(), so the items are still there when a newer version is refused.
    if (version > kDbFormatVersion)
        return refuseListVersion(this, version);
    clearAll(0);
    omt.keepRecords = keepObjectModel;
    if (version >= 73)
        readHeader(file, version);
    if (!settings.read(file, version))
        return 0;
    int flag = 0;
    if (version < 84) {
        if (fscanf(file, "%d\t%d\n", &entryCounter, &flag) != 2)
            return 0;
    } else if (fscanf(file, "%d\t%d\t%d\n", &entryCounter, &flag, &option) != 3) {
        return 0;
    }
    fileFlag = flag ? 1 : 0;
    userCode[0].read(file, version);
    // Two more blocks stood here before version 53. They are read and dropped to move the stream
    // on to block 1.
    if (version < 53) {
        CodeBlock dropped[2];
        for (CodeBlock& block : dropped)
            block.read(file, version);
    }
    userCode[1].read(file, version);
    userCode[5].read(file, version);
    if (version >= 85 && version <= 229)
        dbReadToken(file);
    if (version >= 91) {
        for (int block : {2, 3, 4})
            userCode[block].read(file, version);
        if (fscanf(file, "%d\t%d\t%d\t%d\t%d\n", &codeFlags[0], &codeFlags[1], &codeFlags[2], &codeFlags[3],
                   &codeFlags[4]) != 5)
            return 0;
        if (fscanf(file, "%d\t%d\t%d\t%d\n", &codeMode2, &settings.codeOptions[0], &settings.codeOptions[1],
                   &settings.codeOptions[2]) != 4)
            return 0;
        setText(fedText, sizeof fedText, dbReadToken(file));
    }
    if (version >= 92) {
        userCode[6].read(file, version);
        // Set before the scan because only versions from 223 on store this flag; files of versions
        // 92 to 222 get 1.
        listFlags[2] = 1;
        int ok = 0;
        if (version <= 93)
            ok = fscanf(file, "%d\n", &codeMode) == 1;
        else if (version == 94)
            ok = fscanf(file, "%d\t%d\n", &codeMode, &listOption) == 2;
        else if (version <= 222)
            ok = fscanf(file, "%d\t%d\t%d\t%d\n", &codeMode, &listOption, &listFlags[0], &listFlags[1]) == 4;
        else
            ok = fscanf(file, "%d\t%d\t%d\t%d\t%d\n", &codeMode, &listOption, &listFlags[0], &listFlags[1],
                        &listFlags[2]) == 5;
        if (!ok)
            return 0;
    }
    int count = 0;
    if (fscanf(file, "%d\n", &count) != 1)
        return 0;
    for (int i = 0; i < count; ++i) {
        // The count may promise more items than the file holds, so the stream is tested before
        // each one.
        if (feof(file) || ferror(file)) {
            hlaReport("%s: the list ends after %d of %d federation items\n", name, i, count);
            return 0;
        }
        const long before = ftell(file);
        auto* item = new FedRep(0, 0, "");
        item->list = this;
        item->read(file, version);
        // The item is not in records yet, so a failed one has to be deleted here. Items read
        // earlier stay in the list.
        if (ftell(file) == before || ferror(file)) {
            delete item;
            hlaReport("%s: federation item %d does not read\n", name, i + 1);
            return 0;
        }
        records.add(item);
    }
    if (version >= 115 && !omt.read(file, version, this))
        return 0;
    // folders2 follows folders in the stream and is read only if folders succeeded. Before version
    // 528 the body ends without them.
    if (version >= 528)
        return folders.read(file) && folders2.read(file) ? 1 : 0;
    return 1;
}
