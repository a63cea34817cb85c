/*
 * Holds the option set of a database and converts it to and from a text stream of untagged items
 * led by a version number. Writing produces the newest layout, while reading picks the layout of
 * each item from the version found, so old files still load. Loading resets the set first and then
 * reads over the defaults, which is why an absent or damaged item simply keeps what was there.
 * Short texts live in fixed buffers and are cut to fit, long blocks and the two name lists are
 * owned heap memory, and the setters normalise paths and lists on the way in.
 */
#include "dbmodel/DbOptions.h"

#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <cstring>
#include <string>
#include <unordered_set>

#include "foundation/AngleText.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/InstallFolders.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringCopy.h"
#include "foundation/StringEdit.h"
#include "foundation/StringSearch.h"

namespace {
// Copies text into a fixed buffer, cut so that the terminator always fits.
template <size_t N>
void copyText(char (&dest)[N], const char* text)
{
    if (!text)
        text = "";
    // The bounded length stops at N - 1, so a text longer than the buffer is cut and the last byte
    // stays free for the terminator.
    const size_t len = strnlen(text, N - 1);
    // The source may be the destination itself, as when a caller passes filePath back to save, so
    // the copy has to allow overlap.
    memmove(dest, text, len);
    dest[len] = '\0';
}

template <size_t N>
void readTokenInto(FILE* file, char (&dest)[N])
{
    // A missing token arrives as null and is stored as an empty string.
    copyText(dest, dbReadToken(file));
}

void writeBlock(FILE* file, const char* text)
{
    // The writer normalises its argument in place; the stored text stays as it is.
    std::string copy = text ? text : "";
    dbWriteText(file, copy.data());
}

void freeText(char*& text)
{
    strFree(text);
    // The pointer is cleared with the block, so a later reset or setter does not free it again.
    text = nullptr;
}

int hasName(const FArray<char>& list, const char* name)
{
    for (int i = 0; i < list.count; ++i)
        if (strEqual(list.items[i], name))
            return 1;
    return 0;
}

// Names are unique without regard to case. A second spelling is ignored and the first one stays.
void addName(FArray<char>& list, const char* name)
{
    if (!name || hasName(list, name))
        return;
    char* copy = strDup(name);
    // The list takes over the copy when the add succeeds. When it fails the copy is still this
    // function's to free.
    if (!list.add(copy))
        free(copy);
}

void removeName(FArray<char>& list, const char* name)
{
    if (!name)
        return;
    // Runs from the end, so that a removal does not shift entries that are still to be visited.
    for (int i = list.count - 1; i >= 0; --i)
        if (strEqual(list.items[i], name))
            list.removeAt(i, 2);
}

// A name as strEqual compares it (blind to case).
std::string folded(const char* name)
{
    std::string out(name);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Merges the names of the stream into the list instead of replacing it, so defaults added
// beforehand survive. Without a readable count the list stays as it is.
void readNameList(FILE* file, FArray<char>& list)
{
    int count = 0;
    if (dbScan(file, "%d\n", &count) != 1)
        return;
    // The names held so far, so that a long list is not searched again for every name.
    std::unordered_set<std::string> held;
    for (int i = 0; i < list.count; ++i)
        if (list.items[i])
            held.insert(folded(list.items[i]));
    // The count comes from the file, so the end-of-file test keeps an oversized one from spinning
    // through empty reads.
    for (int i = 0; i < count && !feof(file); ++i) {
        const char* name = dbReadToken(file);
        if (!name)
            continue;
        std::string key = folded(name);
        // With default_dm.lst already held, a Default_DM.lst in the file is read past and dropped.
        // This keeps the same uniqueness that addName does.
        if (held.count(key))
            continue;
        char* copy = strDup(name);
        // The key is recorded after the add succeeds, so the set mirrors what the list really
        // holds.
        if (list.add(copy))
            held.insert(std::move(key));
        else
            free(copy);
    }
}

void writeNameList(FILE* file, const FArray<char>& list)
{
    fprintf(file, "%d\n", list.count);
    for (int i = 0; i < list.count; ++i)
        dbWriteToken(file, list.items[i]);
}

// Joins with a comma unless the list is empty: a and then b give a,b. The joined text is built
// aside and cut to size - 1 characters, so an item that does not fit is shortened instead of
// overrunning the buffer.
void appendToList(char* list, size_t size, const char* item)
{
    if (!item)
        return;
    std::string text = list;
    if (!text.empty())
        text += ",";
    text += item;
    const size_t len = text.size() < size ? text.size() : size - 1;
    memcpy(list, text.data(), len);
    list[len] = '\0';
}

void removeFromList(char* list, size_t size, const char* item)
{
    if (!item || !*item)
        return;
    const char* rest = strRemoveFirst(list, item);
    if (!rest)
        return;
    const size_t len = strnlen(rest, size - 1);
    // An overlapping move stays correct even if the shortened text lies inside the list buffer.
    memmove(list, rest, len);
    list[len] = '\0';
}
}  // namespace

DbOptions::DbOptions() : list_dml("list_dml"), list_cmp("list_cmp")
{
    reset();
    // These three numbers and the two symbol file paths are set here and not in reset, so a later
    // load of a file without them keeps the values they already had.
    option31 = 0;
    option32 = 10.0f;
    option33 = 50.0f;
    const std::string data = getDataDir();
    copyText(symbolFile, (data + "/Resource/ent_symbol.def").c_str());
    copyText(symbol2525File, (data + "/Resource/ent_2525b.def").c_str());
}

DbOptions::~DbOptions()
{
    reset();
    list_dml.reset(2);
    list_cmp.reset(2);
}

// Restores the defaults and frees the text blocks. Fields that are not named here keep their
// values, among them filePath, which load relies on, the symbol file paths and extraText. The
// method runs again on a used object, so the owned pointers must be null or valid on entry.
void DbOptions::reset()
{
    for (char* text : {text1, text2, text4, text5, listA, text8, listB, text11})
        text[0] = '\0';
    text10[0] = '\0';
    rootPath[0] = '\0';
    envName[0] = '\0';
    list_dml.clear(2);
    list_cmp.clear(2);
    freeText(textBlock1);
    freeText(textBlock2);
    freeText(homePage);
    // The cached expansion belongs to the root path emptied above, so it has to go with it.
    freeText(rootPathExpanded);
    monitorOn = interfaceOn = dropLateTime = 1;
    option2 = option3 = option4 = option10 = option11 = option12 = option16 = option19 = 1;
    option25 = 1;
    option34 = 1;
    timeControl = startPaused = noPacing = targetKind = terrainOption = 0;
    periodMs = usePeriod = option9 = 0;
    option6 = option7 = option26 = 0;
    // The same number that write puts at the head of the stream.
    version = 687;
    frequency = tickFrequency = 30;
    option8 = 2;
    option27 = option28 = option29 = 100.0f;
    option30 = 0x888888;
}

// A null or empty path reloads the file named last, as reset leaves filePath alone. A result of 0
// leaves the defaults in place. A result of 1 says that the file opened, not that each item in it
// was whole.
int DbOptions::load(const char* path)
{
    reset();
    if (path && *path)
        copyText(filePath, path);
    FILE* file = fileOpen(filePath, "r");
    if (!file)
        return 0;
    read(file);
    fclose(file);
    return 1;
}

int DbOptions::save(const char* path)
{
    if (path && *path)
        copyText(filePath, path);
    FILE* file = fopen(filePath, "w");
    if (!file)
        return 0;
    write(file);
    fclose(file);
    // When the period drives the timing, both frequencies are derived from it after the file is
    // written. The division is whole: 40 ms gives 25, 30 ms gives 33 and anything above 1000 ms
    // gives 0. The test for zero guards the division.
    if (usePeriod == 1 && periodMs != 0)
        frequency = tickFrequency = 1000 / periodMs;
    return 1;
}

// Writes the newest layout, whichever version was read. The order and number of fields must match
// the branches of read that 687 selects. A new item therefore needs a higher version here, the
// same number in reset, and a version test in read so that older files skip it.
void DbOptions::write(FILE* file)
{
    fprintf(file, "%d\n", 687);
    dbWriteToken(file, text1);
    dbWriteToken(file, text2);
    dbWriteToken(file, rootPath);
    dbWriteToken(file, text4);
    dbWriteToken(file, text5);
    dbWriteToken(file, envName);
    dbWriteToken(file, listA);
    dbWriteToken(file, text8);
    dbWriteToken(file, listB);
    dbWriteToken(file, text10);
    dbWriteToken(file, text11);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", monitorOn, interfaceOn, timeControl, dropLateTime,
            startPaused, option2, noPacing, option17, option18);
    fprintf(file, "%d\t%d\t%d\t%d\n", option4, targetKind, option16, option34);
    fprintf(file, "%d\t%d\n", decimalDegrees, option24);
    fprintf(file, "%d\n", option1);
    writeBlock(file, textBlock1);
    writeBlock(file, textBlock2);
    // The constant 0 fills a slot that read scans into a discarded variable. Leaving it out would
    // shift the four numbers behind it.
    fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", frequency, tickFrequency, periodMs, 0, usePeriod, option5,
            backColour, option3);
    writeNameList(file, list_dml);
    writeNameList(file, list_cmp);
    fprintf(file, "%d\t%d\t%d\t%f\t%f\t%f\t%d\n", option19, option25, option26, option27, option28, option29, option30);
    fprintf(file, "%d\t%d\n", option21, option20);
    fprintf(file, "%d\t%d\n", option6, option7);
    writeBlock(file, homePage);
    fprintf(file, "%d\t%d\t%d\n", option8, option9, option12);
    fprintf(file, "%d\t%d\n", option10, option11);
    fprintf(file, "%d\t%f\t%f\n", option31, option32, option33);
    fprintf(file, "%d\n", option22);
    fprintf(file, "%d\n", option23);
    fprintf(file, "%d\n", terrainOption);
    fprintf(file, "%d\t%d\t%d\n", option14, option15, option13);
    // The three closing tokens are read back through their setters, not copied straight into the
    // buffers.
    dbWriteToken(file, symbolFile);
    dbWriteToken(file, symbol2525File);
    dbWriteToken(file, extraText);
}

// Walks through the items in file order, choosing each layout by the version v. Nothing is reset
// here: a caller that wants defaults for absent items has to reset first, as load does.
void DbOptions::read(FILE* file)
{
    int dropped = 0;
    int v = 0;
    // Every item is read only when the one before it was whole: a short or damaged
    // section leaves the rest at its defaults.
    bool ok = dbScan(file, "%d\n", &v) == 1;
    if (ok) {
        version = v;
        readTokenInto(file, text1);
        readTokenInto(file, text2);
        // The root path, environment name and second list pass through their setters, so old paths
        // are upgraded and texts normalised while loading.
        setRootPath(dbReadToken(file));
        readTokenInto(file, text4);
        readTokenInto(file, text5);
        setEnvName(dbReadToken(file));
        readTokenInto(file, listA);
        readTokenInto(file, text8);
        setListB(dbReadToken(file));
        readTokenInto(file, text10);
        readTokenInto(file, text11);
    }
    // Once a count is wrong, ok stays false for the rest of the read. The scan itself is an
    // argument and runs before this test, so callers have to check ok first or the stream would
    // move on regardless.
    auto scan = [&](int wanted, int got) {
        ok = ok && got == wanted;
        return ok;
    };

    // Items 3 to 6.
    if (ok && v <= 45) {
        // Versions 27 to 45 have one more token here. It is read to keep the position and then
        // thrown away.
        if (v > 26)
            dbReadToken(file);
        // Slots without a present meaning are scanned into dropped. Options that a layout lacks
        // keep their value: up to version 28 there is no timeControl, so after a reset it stays 0.
        if (v <= 26)
            scan(10, dbScan(file, "%d %d %d %d %d %d %d %d %d %d\n", &monitorOn, &option2, &noPacing, &dropped,
                            &dropped, &option4, &targetKind, &option16, &dropped, &dropped));
        else if (v <= 28)
            scan(8, dbScan(file, "%d %d %d %d %d %d %d %d\n", &monitorOn, &option2, &noPacing, &dropped, &option4,
                           &targetKind, &option16, &dropped));
        else if (v <= 32)
            scan(9, dbScan(file, "%d %d %d %d %d %d %d %d %d\n", &monitorOn, &timeControl, &option2, &noPacing,
                           &dropped, &option4, &targetKind, &option16, &dropped));
        else if (scan(6, dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\n", &monitorOn, &timeControl, &dropLateTime, &option2,
                                &noPacing, &dropped)))
            scan(4, dbScan(file, "%d\t%d\t%d\t%d\n", &option4, &targetKind, &option16, &dropped));
    } else if (ok) {
        // Version 311 already has the nine-number line with startPaused, while 312 to 315 have the
        // eight-number one, hence the separate test.
        if (v >= 316 || v == 311)
            scan(9, dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &monitorOn, &interfaceOn, &timeControl,
                           &dropLateTime, &startPaused, &option2, &noPacing, &option17, &option18));
        else if (v >= 145)
            scan(8, dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &monitorOn, &interfaceOn, &timeControl,
                           &dropLateTime, &option2, &noPacing, &option17, &option18));
        else if (v >= 131)
            scan(7, dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &monitorOn, &interfaceOn, &timeControl, &dropLateTime,
                           &option2, &noPacing, &option17));
        else if (v >= 100)
            scan(6, dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\n", &monitorOn, &interfaceOn, &timeControl, &dropLateTime,
                           &option2, &noPacing));
        else
            scan(5, dbScan(file, "%d\t%d\t%d\t%d\t%d\n", &monitorOn, &timeControl, &dropLateTime, &option2, &noPacing));
        if (ok)
            scan(4, dbScan(file, "%d\t%d\t%d\t%d\n", &option4, &targetKind, &option16, &option34));
        if (ok && v > 209)
            scan(2, dbScan(file, "%d\t%d\n", &decimalDegrees, &option24));
        if (ok && v > 330)
            scan(1, dbScan(file, "%d\n", &option1));
    }

    // Items 7 to 9.
    if (ok) {
        // The object owns the block that dbReadText returns, so the former one is freed before its
        // pointer is overwritten.
        freeText(textBlock1);
        textBlock1 = dbReadText(file);
        freeText(textBlock2);
        textBlock2 = dbReadText(file);
        // Up to version 424 the file has a single frequency, which is used for both: a version 400
        // file with 25 sets frequency and tickFrequency to 25. Below version 76 option3 is missing
        // as well and is set to 1.
        if (v > 424) {
            scan(8, dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &frequency, &tickFrequency, &periodMs, &dropped,
                           &usePeriod, &option5, &backColour, &option3));
        } else if (v >= 76) {
            scan(7, dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &frequency, &periodMs, &dropped, &usePeriod, &option5,
                           &backColour, &option3));
            tickFrequency = frequency;
        } else {
            scan(6, dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\n", &frequency, &periodMs, &dropped, &usePeriod, &option5,
                           &backColour));
            tickFrequency = frequency;
            option3 = 1;
        }
    }

    // Item 10.
    if (ok && v > 108) {
        // The default names go in before those of the file. The file's own list is merged behind
        // them, so the defaults are present even when the file does not mention them.
        addDefaultLists(40);
        addDefaultLists(18);
        if (v > 309) {
            readNameList(file, list_dml);
            readNameList(file, list_cmp);
        } else {
            // Versions 109 to 309 have two plain tokens in this place instead of counted lists.
            // They are skipped and the defaults stand alone.
            dbReadToken(file);
            dbReadToken(file);
        }
    }

    // Item 11.
    if (ok && v >= 518)
        scan(7, dbScan(file, "%d\t%hd\t%hd\t%f\t%f\t%f\t%d\n", &option19, &option25, &option26, &option27, &option28,
                       &option29, &option30));
    else if (ok && v >= 123)
        scan(4, dbScan(file, "%hd\t%f\t%f\t%d\n", &option25, &option27, &option28, &option30));
    if (ok && v >= 128 && v <= 309)
        dbReadToken(file);
    // Files before version 145 carry no option18 and take the value of option5. This has to come
    // after the timing line, where option5 is read.
    if (ok && v < 145)
        option18 = option5;

    // Items 12 to 14.
    if (ok && v > 165)
        scan(2, dbScan(file, "%d\t%d\n", &option21, &option20));
    // Versions 168 to 569 store option6 alone, so option7 is set to 0 instead of being scanned.
    if (ok && v > 569) {
        scan(2, dbScan(file, "%hd\t%hd\n", &option6, &option7));
    } else if (ok && v >= 168) {
        scan(1, dbScan(file, "%hd\n", &option6));
        option7 = 0;
    }
    if (ok && v > 168)
        readHomePage(file);

    // Items 15 to 21.
    if (ok && v >= 268)
        scan(3, dbScan(file, "%d\t%d\t%d\n", &option8, &option9, &option12));
    else if (ok && v >= 236)
        scan(2, dbScan(file, "%d\t%d\n", &option8, &option9));
    else if (ok && v >= 218)
        scan(1, dbScan(file, "%d\n", &option8));
    else if (ok)
        option4 = 1;
    if (ok && v > 262)
        scan(2, dbScan(file, "%d\t%d\n", &option10, &option11));
    if (ok && v > 265)
        scan(3, dbScan(file, "%d\t%f\t%f\n", &option31, &option32, &option33));
    if (ok && v > 275)
        scan(1, dbScan(file, "%d\n", &option22));
    if (ok && v > 394)
        scan(1, dbScan(file, "%d\n", &option23));
    if (ok && v > 459)
        scan(1, dbScan(file, "%d\n", &terrainOption));
    // This line grew over time: one number for versions 567 to 667, two for 668 to 681 and three
    // from 682. Asking for three in an older file would take numbers from the next item or fail.
    if (ok && v >= 682)
        scan(3, dbScan(file, "%d\t%d\t%d\n", &option14, &option15, &option13));
    else if (ok && v >= 668)
        scan(2, dbScan(file, "%d\t%d\n", &option14, &option15));
    else if (ok && v >= 567)
        scan(1, dbScan(file, "%d\n", &option14));

    // Items 22 and 23.
    if (ok && v > 415) {
        setSymbolFile(dbReadToken(file));
        setSymbol2525File(dbReadToken(file));
    }
    if (ok && v > 679)
        setExtraText(dbReadToken(file));

    // Runs whether or not the read was complete, so the setter sees the final value in both cases.
    setDecimalDegrees(decimalDegrees);
    // Pure white in files before version 479 becomes a light grey. The member version is tested
    // and not v: if the version line was unreadable, v is 0 but version still has its earlier
    // value, 687 after a reset, and the colour is left alone.
    if (version < 479 && backColour == 0xffffff)
        backColour = 0xeeeeee;
}

// Stores the page from the stream, but puts the installed blank page in place of an empty one or
// one that contains any of the three marker words. A missing block leaves the present page
// untouched.
void DbOptions::readHomePage(FILE* file)
{
    char* block = dbReadText(file);
    if (!block)
        return;
    setHomePage(block);
    // The setter made its own copy, so the block that was read is released here.
    free(block);
    if (!*homePage || strFind("release", homePage, 0) || strFind("orvist", homePage, 0) ||
        strFind("blank_page", homePage, 0)) {
        // The address is built from the present installation folder. As blank_page is itself a
        // marker, a blank page saved under another folder is rebuilt for this one.
        const char* install = getInstallDir();
        const std::string page = std::string("file:///") + (install ? install : "") + "/Data/Resource/blank_page.html";
        setHomePage(page.c_str());
    }
}

void DbOptions::setRootPath(const char* text)
{
    // The upgraded text is compared with the old one before the copy overwrites it. An unchanged
    // path keeps its cached expansion, a changed one discards it.
    const char* upgraded = pathUpgradeVersion(text ? text : "");
    if (strcmp(upgraded ? upgraded : "", rootPath) != 0)
        freeText(rootPathExpanded);
    copyText(rootPath, upgraded);
}

// A path that does not start with a $( reference is returned as stored. Otherwise the variable it
// opens with is replaced throughout: with BASE set to /srv, $(BASE)/db gives /srv/db. Other
// variables further on stay as text. The pointer belongs to the object and lasts until the root
// path changes or the options are reset.
const char* DbOptions::getRootPath()
{
    if (strncmp(rootPath, "$(", 2) != 0)
        return rootPath;
    // The expansion is made once. A later change of the environment variable is not seen until the
    // cache is dropped.
    if (rootPathExpanded)
        return rootPathExpanded;
    std::string result = rootPath;
    const char* close = strchr(rootPath + 2, ')');
    if (close) {
        const std::string name(static_cast<const char*>(rootPath) + 2, close);
        const std::string reference = "$(" + name + ")";
        if (const char* value = getenv(name.c_str())) {
            // The search resumes behind the inserted value. Starting over would never end for a
            // value that contains its own reference.
            for (size_t at = result.find(reference); at != std::string::npos;
                 at = result.find(reference, at + strlen(value)))
                result.replace(at, reference.size(), value);
        }
    }
    // An unset variable or a missing closing bracket ends here too, and the unexpanded text is
    // cached.
    rootPathExpanded = strDup(result.c_str());
    return rootPathExpanded;
}

// Stores the path without its extension. Null empties the name, and a path without an extension is
// kept whole.
void DbOptions::setEnvName(const char* path)
{
    if (!path) {
        envName[0] = '\0';
        return;
    }
    const char* ext = pathExtension(path, 1);
    const char* stored = (ext && *ext) ? strRemoveFirst(path, ext) : path;
    copyText(envName, stored ? stored : path);
}

void DbOptions::setExtraText(const char* text)
{
    copyText(extraText, text);
    // Works on the stored copy, so the caller's text is not altered.
    strReplaceChar(',', ';', extraText);
}

// The path is upgraded at full length and cut to the buffer afterwards. Null is stored as an empty
// path.
void DbOptions::setSymbolFile(const char* path) { copyText(symbolFile, pathUpgradeVersion(path ? path : "")); }

void DbOptions::setSymbol2525File(const char* path) { copyText(symbol2525File, pathUpgradeVersion(path ? path : "")); }

void DbOptions::setHomePage(const char* text)
{
    // The copy is made before the old page is freed, so passing the present homePage is allowed.
    // Null leaves no page.
    char* copy = text ? strDup(text) : nullptr;
    free(homePage);
    homePage = copy;
}

namespace {
// An equal text returns early, which also covers a caller handing back the block itself before it
// could be freed. An empty text is stored as null, so blank and absent are the same.
void replaceBlock(char*& block, const char* text)
{
    if (block && text && strcmp(block, text) == 0)
        return;
    free(block);
    block = (text && *text) ? strDup(text) : nullptr;
}
}  // namespace

void DbOptions::setTextBlock1(const char* text) { replaceBlock(textBlock1, text); }

void DbOptions::setTextBlock2(const char* text) { replaceBlock(textBlock2, text); }

void DbOptions::setListB(const char* text)
{
    copyText(listB, text);
    strCollapseBlanks(listB);
}

void DbOptions::addToListA(const char* item) { appendToList(listA, sizeof listA, item); }

void DbOptions::addToListB(const char* item) { appendToList(listB, sizeof listB, item); }

void DbOptions::removeFromListA(const char* item) { removeFromList(listA, sizeof listA, item); }

void DbOptions::removeFromListB(const char* item) { removeFromList(listB, sizeof listB, item); }

void DbOptions::addDataModelList(const char* name) { addName(list_dml, name); }

void DbOptions::addComponentList(const char* name) { addName(list_cmp, name); }

void DbOptions::removeDataModelList(const char* name) { removeName(list_dml, name); }

void DbOptions::removeComponentList(const char* name) { removeName(list_cmp, name); }

// Kind 40 fills the data model list and kind 18 the component list; other kinds add nothing.
// Because names that are already held are ignored, calling it again changes nothing.
void DbOptions::addDefaultLists(int kind)
{
    if (kind == 40) {
        addDataModelList("default_dm.lst");
        addDataModelList("user_dm.lst");
    } else if (kind == 18) {
        addComponentList("default_cp.lst");
        addComponentList("military_cp.lst");
        addComponentList("user_cp.lst");
    }
}

// Kinds 1 and 2 share one extension. An unknown kind gives a visible placeholder instead of null,
// so the result can be printed without a test.
const char* DbOptions::targetExtension() const
{
    switch (targetKind) {
    case 0: return "exe";
    case 1:
    case 2: return "dll";
    default: return "???";
    }
}
