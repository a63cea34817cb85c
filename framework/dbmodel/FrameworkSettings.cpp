/*
 * Holds the process's settings in one object and moves them to and from a positional text file.
 * The constructor fills in defaults built from the installation and data folders, then lays the
 * file over them; load and save do the same later through read and write, which must walk the
 * fields in the same order because the file carries no field names. The stored path is resolved
 * against the installation folder each time a file is opened. A separate list file keeps the
 * recent databases, and the globe path is stored shortened to what follows the data folder.
 */
#include "dbmodel/FrameworkSettings.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/InstallFolders.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"

// Static, so shared by every instance: constructing a FrameworkSettings sets both to 0, and
// reading a file of version 569 or later fills them.
std::int16_t FrameworkSettings::displayValue1 = 0;
std::int16_t FrameworkSettings::displayValue2 = 0;

namespace {

// Path texts compare ignoring case, either separator matching either.
bool samePathChar(char a, char b)
{
    const bool sepA = a == '/' || a == '\\', sepB = b == '/' || b == '\\';
    // Once either character is a separator, both have to be: '/' matches '\' but not a letter.
    if (sepA || sepB)
        return sepA && sepB;
    // tolower is undefined for negative values other than EOF, so a char above 127 has to go
    // through unsigned char first.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Returns the index of the first match, or npos. For example "C:\Data\Map" searched for "c:/data"
// gives 0. An empty part gives npos rather than 0, so an empty folder name removes nothing in
// setGlobeMapPath.
size_t findPath(const std::string& text, const char* part)
{
    const size_t n = std::strlen(part);
    if (n == 0 || n > text.size())
        return std::string::npos;
    for (size_t i = 0; i + n <= text.size(); ++i) {
        size_t k = 0;
        while (k < n && samePathChar(text[i + k], part[k]))
            ++k;
        if (k == n)
            return i;
    }
    return std::string::npos;
}

// Equal lengths plus a match at 0 mean the whole text matches. Two empty texts do not count as the
// same, since findPath refuses an empty part.
bool samePath(const std::string& a, const char* b) { return a.size() == std::strlen(b) && findPath(a, b) == 0; }

// A null base counts as empty, so the result then starts at the separator, as in "/Gen".
std::string folderUnder(const char* base, const char* name) { return std::string(base ? base : "") + "/" + name; }

std::string token(FILE* f) { return dbReadToken(f); }

// Returns false only when the end comes before a single character, so a blank line in the middle
// does not stop the caller and a last line without a newline is still delivered.
bool readLine(FILE* f, std::string& line)
{
    line.clear();
    // An int, so that EOF stays distinct from the byte 0xFF.
    int c;
    bool any = false;
    while ((c = std::getc(f)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line += static_cast<char>(c);
    }
    // The list is opened in binary mode, so a CR LF line end leaves its CR here and it would
    // become part of the name.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

// An empty result stands for no installation folder; saveRecent and loadRecent then return 0
// without trying to open anything.
std::string recentListPath()
{
    const char* install = getInstallDir();
    return install ? folderUnder(install, "lastdb.lst") : std::string();
}

// Built before main; frameworkSettings() keeps this object file in every program that
// asks for the settings.
FrameworkSettings g_settings("default.db");

}  // namespace

// Static initialisers of other source files should not call this: the order in which files
// initialise is unspecified, so the object might not be constructed yet.
FrameworkSettings& frameworkSettings() { return g_settings; }

FrameworkSettings::FrameworkSettings(const char* fileName)
{
    // For g_settings this runs before main, so both folder lookups have to work without any setup
    // done in main.
    const char* install = getInstallDir();
    const char* data = getDataDir();
    language = "english";
    dbFolder = folderUnder(data, "Db");
    repFolder = folderUnder(data, "Rep");
    genFolder = folderUnder(install, "Gen");
    pluginsFolder = folderUnder(install, "Plugins");
    spriteFolder = folderUnder(install, "Sprite");
    libFolder = folderUnder(install, "Lib");
    validationFolder = folderUnder(install, "Validation");
    importFolder = folderUnder(install, "Import");
    runtimeFolder = folderUnder(install, "Runtime");
    modelFolder = folderUnder(install, "Model");
    snapFolder = folderUnder(data, "Snap");
    displayValue1 = displayValue2 = 0;
    // A given name is kept as it is, possibly relative; filePath resolves it at each open.
    settingsPath = fileName && *fileName ? fileName : folderUnder(install, "default.db");

    FILE* f = std::fopen(filePath().c_str(), "rb");
    if (!f) {
        // The defaults set above stay in force when there is no file to read.
        missing = 1;
        return;
    }
    read(f);
    std::fclose(f);
    missing = 0;
}

// globeMap comes from strDup and is released with free; the string members release themselves.
FrameworkSettings::~FrameworkSettings() { std::free(globeMap); }

std::string FrameworkSettings::filePath() const
{
    std::string path = settingsPath;
    const char* resolved = pathMakeAbsolute(getInstallDir(), path.data());
    // The text is copied into the result while path still exists, because resolved may point into
    // its buffer. An empty result makes the fopen of the callers fail, which they report as a file
    // that did not open.
    return resolved ? std::string(resolved) : std::string();
}

int FrameworkSettings::load(const char* fileName)
{
    // The new path is kept even when the open below fails, so a later save without a name goes to
    // it.
    if (fileName && *fileName)
        settingsPath = fileName;
    FILE* f = std::fopen(filePath().c_str(), "rb");
    missing = f ? 0 : 1;
    if (!f)
        return 0;
    // Nothing is reset to defaults first: a field the file does not reach keeps the value it had
    // before the load.
    read(f);
    std::fclose(f);
    return 1;
}

int FrameworkSettings::save(const char* fileName)
{
    if (fileName && *fileName)
        settingsPath = fileName;
    // Opening with "wb" empties an existing file at once, before write puts out the first value.
    FILE* f = std::fopen(filePath().c_str(), "wb");
    if (!f)
        return 0;
    write(f);
    std::fclose(f);
    return 1;
}

// The groups in file order; from group 13 on each is read only while the file has not
// ended, and groups 44-49 are gated on the version alone.
void FrameworkSettings::read(FILE* f)
{
    (void)!dbScan(f, "%d\n", &version);
    // From here the order of the statements is the file format. Moving one shifts the value of
    // every field after it.
    dbFolder = token(f);
    nameA = token(f);
    repFolder = token(f);
    nameB = token(f);
    genFolder = token(f);
    pluginsFolder = token(f);
    modelFolder = token(f);
    toolPath1 = token(f);
    toolPath2 = token(f);
    (void)!dbScan(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &option1, &option2, &option3, &option4, &option5, &option6,
                  &option7);
    (void)!dbScan(f, "%d\n", &option18);

    // Takes the values of groups 15, 27 and 29, which must be consumed to keep the position
    // although nothing uses them; write puts 0 in these places.
    int ignored = 0;
    // feof turns true only after a read has run into the end, so each test looks at what the
    // previous group met.
    auto more = [f] { return !std::feof(f); };
    if (more())
        (void)!dbScan(f, "%d\t%d\n", &pair1a, &pair1b);  // 13
    if (more())
        (void)!dbScan(f, "%d\n", &option8);  // 14
    if (more())
        (void)!dbScan(f, "%d\n", &ignored);  // 15
    if (more())
        (void)!dbScan(f, "%d\n", &option9);  // 16
    if (more())
        (void)!dbScan(f, "%d\n", &option10);  // 17
    if (more())
        (void)!dbScan(f, "%d\n", &option11);  // 18
    if (more())
        (void)!dbScan(f, "%d\n", &option12);  // 19
    if (more())
        snapFolder = token(f);  // 20
    if (more())
        (void)!dbScan(f, "%d\t%d\n", &option13, &option14);  // 21
    if (more())
        (void)!dbScan(f, "%d\n", &option15);  // 22
    if (more())
        (void)!dbScan(f, "%d\n", &option16);  // 23
    // Corrections of older files, made whether or not the file went this far.
    if (option5 > 3)
        option5 = 0;
    // Both separator forms are tried, so "X/component" becomes "X/Model" and "X\component" becomes
    // "X\Model", while a "component" without a separator before it is left alone.
    for (const char* sep : {"/", "\\"}) {
        const std::string from = std::string(sep) + "component";
        const std::string to = std::string(sep) + "Model";
        modelFolder = strReplace(from.c_str(), to.c_str(), modelFolder.c_str());
    }
    if (more())
        validationFolder = token(f);  // 24
    if (more())
        language = token(f);  // 25
    if (more())
        (void)!dbScan(f, "%d\n", &option17);  // 26
    if (more())
        (void)!dbScan(f, "%d\n", &ignored);  // 27
    if (more())
        runtimeFolder = token(f);  // 28
    if (more())
        (void)!dbScan(f, "%d\n", &ignored);  // 29
    // The file order is flagA, flagC, flagB, not alphabetical; write uses the same order.
    if (more())
        (void)!dbScan(f, "%d\t%d\t%d\n", &flagA, &flagC, &flagB);  // 30
    if (more())
        (void)!dbScan(f, "%d\n", &option19);  // 31
    if (more())
        importFolder = token(f);  // 32
    if (more())
        (void)!dbScan(f, "%d\n", &option20);  // 33
    if (more())
        (void)!dbScan(f, "%d\n", &option21);  // 34
    // pair2b comes before pair2a in the file, here and in write.
    if (more()) {                             // 35
        (void)!dbScan(f, "%d\t%d\n", &pair2b, &pair2a);
        word = token(f);
    }
    if (more()) {  // 36
        spriteFolder = token(f);
        libFolder = token(f);
    }
    if (more()) {  // 37
        const std::string globe = token(f);
        // Goes through the setter so that the stored path is shortened and the default set becomes
        // null, just as for a path set by a caller.
        setGlobeMapPath(globe.c_str());
        (void)!dbScan(f, "%d\t%d\n", &option22, &option23);
    }
    if (more())
        (void)!dbScan(f, "%d\n", &option24);  // 38
    if (more())
        theme.name = token(f);  // 39
    if (more())                 // 40
        (void)!dbScan(f, "%d\t%d\t%d\t%d\n", &option25, &option26, &option27, &theme.isDark);
    if (more())
        (void)!dbScan(f, "%d\n", &option28);  // 41
    if (more())
        (void)!dbScan(f, "%d\t%d\n", &option29, &option30);  // 42
    if (more()) {                                            // 43
        // Both layouts have two numbers. Version 500 and later give option31 and option32; before
        // that both are consumed, option31 ends as 0 and option32 keeps its current value.
        if (version >= 500) {
            (void)!dbScan(f, "%d\t%d\n", &option31, &option32);
        } else {
            (void)!dbScan(f, "%d\t%d\n", &ignored, &option31);
            option31 = 0;
        }
    }
    if (version > 512)
        (void)!dbScan(f, "%d\t%d\t%d\t%d\n", &option33, &option34, &option35, &option36);
    // %hd stores 16 bits, the size of these fields; %d would write over the neighbouring ones.
    if (version > 521)
        (void)!dbScan(f, "%hd\t%hd\t%hd\t%hd\n", &shorts1, &shorts2, &shorts3, &shorts4);
    if (version > 530)
        (void)!dbScan(f, "%d\n", &option37);
    // The gates follow the order in the file, not the order of the versions: this pair stands
    // before the value that version 543 brought in. A file of version 550 skips it and goes
    // straight on to option38.
    if (version > 568)
        (void)!dbScan(f, "%hd\t%hd\n", &displayValue1, &displayValue2);
    if (version > 542)
        (void)!dbScan(f, "%d\n", &option38);
    if (version > 650)
        (void)!dbScan(f, "%d\t%d\t%d\n", &option39, &option40, &option41);
    // Last, because the theme's name and dark flag come from two separate groups and both have to
    // be in place.
    theme.apply();
}

// Must mirror read group by group. A new field belongs at the end, with kFileVersion raised and a
// matching version test in read, so that older files still load.
void FrameworkSettings::write(FILE* f) const
{
    auto tok = [f](const std::string& s) { dbWriteToken(f, s.c_str()); };
    // The constant goes out, not the version member: the layout below is the newest whatever
    // version was loaded.
    std::fprintf(f, "%d\n", kFileVersion);
    tok(dbFolder);
    tok(nameA);
    tok(repFolder);
    tok(nameB);
    tok(genFolder);
    tok(pluginsFolder);
    tok(modelFolder);
    tok(toolPath1);
    tok(toolPath2);
    std::fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", option1, option2, option3, option4, option5, option6, option7);
    std::fprintf(f, "%d\n", option18);
    std::fprintf(f, "%d\t%d\n", pair1a, pair1b);
    std::fprintf(f, "%d\n", option8);
    // Fills group 15, which read discards.
    std::fprintf(f, "%d\n", 0);
    std::fprintf(f, "%d\n", option9);
    std::fprintf(f, "%d\n", option10);
    std::fprintf(f, "%d\n", option11);
    std::fprintf(f, "%d\n", option12);
    tok(snapFolder);
    std::fprintf(f, "%d\t%d\n", option13, option14);
    std::fprintf(f, "%d\n", option15);
    std::fprintf(f, "%d\n", option16);
    tok(validationFolder);
    tok(language);
    std::fprintf(f, "%d\n", option17);
    std::fprintf(f, "%d\n", 0);
    tok(runtimeFolder);
    std::fprintf(f, "%d\n", 0);
    std::fprintf(f, "%d\t%d\t%d\n", flagA, flagC, flagB);
    std::fprintf(f, "%d\n", option19);
    tok(importFolder);
    std::fprintf(f, "%d\n", option20);
    std::fprintf(f, "%d\n", option21);
    std::fprintf(f, "%d\t%d\n", pair2b, pair2a);
    tok(word);
    tok(spriteFolder);
    tok(libFolder);
    dbWriteToken(f, globeMap);
    std::fprintf(f, "%d\t%d\n", option22, option23);
    std::fprintf(f, "%d\n", option24);
    tok(theme.name);
    std::fprintf(f, "%d\t%d\t%d\t%d\n", option25, option26, option27, theme.isDark);
    std::fprintf(f, "%d\n", option28);
    std::fprintf(f, "%d\t%d\n", option29, option30);
    std::fprintf(f, "%d\t%d\n", option31, option32);
    std::fprintf(f, "%d\t%d\t%d\t%d\n", option33, option34, option35, option36);
    // 16-bit values are promoted to int when passed to fprintf, so %d is right here although read
    // needs %hd.
    std::fprintf(f, "%d\t%d\t%d\t%d\n", shorts1, shorts2, shorts3, shorts4);
    std::fprintf(f, "%d\n", option37);
    std::fprintf(f, "%d\t%d\n", 0, 0);
    std::fprintf(f, "%d\n", option38);
    std::fprintf(f, "%d\t%d\t%d\n", option39, option40, option41);
}

// A nonzero useDefault gives the default set even when another is stored. Otherwise the pointer
// may be the object's own text, which the next setGlobeMapPath frees.
const char* FrameworkSettings::globeMapPath(int useDefault) const
{
    return useDefault || !globeMap ? kDefaultGlobeMap : globeMap;
}

void FrameworkSettings::setGlobeMapPath(const char* path)
{
    // Copied before the free below, since path may be the very text globeMapPath returned.
    std::string p = path ? path : "";
    std::free(globeMap);
    globeMap = nullptr;
    if (p.empty())
        return;
    const char* data = getDataDir();
    // The separators joining the data folder to the rest go with it: what is left is
    // relative to the data folder, not a path from the root folder.
    if (size_t at = data ? findPath(p, data) : std::string::npos; at != std::string::npos) {
        // With the data folder "C:/App/Data" and the path "c:\app\data\Map\x.map", at is 0, the
        // folder takes 11 characters and one separator follows, so "Map\x.map" is left.
        size_t end = at + std::strlen(data);
        while (end < p.size() && (p[end] == '/' || p[end] == '\\'))
            ++end;
        p.erase(at, end - at);
    }
    // globeMap is already null here, which stands for the default set.
    if (samePath(p, kDefaultGlobeMap))
        return;
    globeMap = strDup(p.c_str());
}

int FrameworkSettings::checkToolPaths() const
{
    // Both files are looked up before deciding, so the result can tell one missing path from two:
    // with only toolPath1 present it is -2.
    const bool first = fileExists(toolPath1.c_str());
    const bool second = fileExists(toolPath2.c_str());
    if (first && second)
        return 0;
    if (second)
        return -1;
    if (first)
        return -2;
    return -3;
}

int FrameworkSettings::saveRecent() const
{
    const std::string path = recentListPath();
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    // The limit counts positions, so with 15 entries the first 11, the most recent, are written. A
    // null slot is skipped but still uses up a position.
    for (int i = 0; i < recent.count && i < kRecentSaved; ++i)
        if (recent.items[i])
            std::fprintf(f, "%s\n", recent.items[i]);
    std::fclose(f);
    return 1;
}

int FrameworkSettings::loadRecent()
{
    const std::string path = recentListPath();
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    // Cleared only after the file has opened, so a failed open leaves the list in memory as it
    // was.
    recent.clear(2);
    // One entry per line: a name may hold blanks.
    std::string line;
    // Entries are appended in file order, which keeps the most recent first. Each gets its own
    // copy because line is reused.
    while (readLine(f, line))
        if (!line.empty())
            recent.add(strDup(line.c_str()));
    std::fclose(f);
    return 1;
}

void FrameworkSettings::pushRecent(const char* name)
{
    if (!name)
        return;
    const std::string kept = name;  // name may be one of the entries freed below
    // Runs from the end so that removing an entry does not shift those still to be visited.
    // Pushing B onto A, B, C gives B, A, C. The comparison is exact, so names that differ in case
    // both stay.
    for (int i = recent.count - 1; i >= 0; --i)
        if (recent.items[i] && kept == recent.items[i])
            recent.removeAt(i, 2);
    recent.insertAt(0, strDup(kept.c_str()));
}
