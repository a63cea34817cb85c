/*
 * Copies and streams the state that viewer kinds share, and edits the list of source paths, whose
 * strings belong to the list. Paths added through addSourceFile use '/' and replace equal ones,
 * while read takes the strings as the file has them. write and read must keep the same order of
 * fields.
 */
#include "dbmodel/Viewer.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/ViewerRep.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/InstallFolders.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"

Viewer::Viewer(int kind_, ViewerRep* owner_) : kind(kind_), owner(owner_) {}

void Viewer::copyTo(Viewer& dst) const
{
    if (&dst == this)
        return;
    dst.kind = kind;
    dst.owner = owner;
    memcpy(dst.mainFile, mainFile, sizeof mainFile);
    dst.sourceFiles.clear(2);
    for (int i = 0; i < sourceFiles.count; ++i) {
        char* copy = strDup(sourceFiles.items[i]);
        if (!dst.sourceFiles.add(copy))
            free(copy);
    }
    // The copy starts without user code: dst's old text and name are released and the source's are
    // not taken over.
    dst.code.releaseText();
    free(dst.code.name);
    dst.code.name = nullptr;
}

void Viewer::write(FILE* file)
{
    fprintf(file, "%d\n", kind);
    dbWriteToken(file, mainFile);
    code.write(file);
    fprintf(file, "%d\n", sourceFiles.count);
    for (int i = 0; i < sourceFiles.count; ++i)
        dbWriteToken(file, sourceFiles.items[i]);
}

void Viewer::read(FILE* file, int version)
{
    int writtenKind = 0;
    // The kind is parsed only to step past it; the object keeps the one it was built with.
    if (dbScan(file, "%d\n", &writtenKind) != 1)
        return;
    const char* upgraded = pathUpgradeVersion(dbReadToken(file));
    const size_t len = strnlen(upgraded ? upgraded : "", sizeof mainFile - 1);
    memcpy(mainFile, upgraded ? upgraded : "", len);
    mainFile[len] = '\0';
    code.read(file, version);
    if (version >= 164) {
        int count = 0;
        if (dbScan(file, "%d\n", &count) != 1)
            return;
        sourceFiles.clear(2);
        for (int i = 0; i < count && !feof(file); ++i) {
            char* copy = strDup(dbReadToken(file));
            if (!sourceFiles.add(copy))
                free(copy);
        }
    }
}

void Viewer::addSourceFile(const char* text)
{
    if (!text)
        return;
    std::string path = text;
    for (char& ch : path)
        if (ch == '\\')
            ch = '/';
    // Runs backwards so that a removal does not shift entries still to be checked. Adding
    // "src/b.c" to "src/b.c", "a.c" gives "a.c", "src/b.c".
    for (int i = sourceFiles.count - 1; i >= 0; --i)
        if (strEqual(sourceFiles.items[i], path.c_str()))
            sourceFiles.removeAt(i, 2);
    char* copy = strDup(path.c_str());
    if (!sourceFiles.add(copy))
        free(copy);
}

void Viewer::removeSourceFile(const char* text)
{
    if (!text)
        return;
    // Unlike addSourceFile this converts no separators, so a text with '\' does not match an entry
    // stored with '/'.
    for (int i = sourceFiles.count - 1; i >= 0; --i)
        if (strcmp(sourceFiles.items[i], text) == 0)
            sourceFiles.removeAt(i, 2);
}

// A viewer without an owner counts as disabled.
int Viewer::isEnabled() const { return owner ? owner->isEnabled() : 0; }
