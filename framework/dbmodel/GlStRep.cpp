/*
 * Builds, stores, copies and renames a component with six code blocks and a UsrInterface of its
 * own. The CompRep part goes first in write, read and copyInto, and the fields here follow in a
 * fixed order. setPath derives the base name from the file path and renames the item after it. The
 * UsrInterface can be null after clear, so write and read create it when needed, and copyInto
 * gives the copy one that it owns.
 */
#include "dbmodel/GlStRep.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/UsrInterface.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringCopy.h"

namespace {
// A block with fewer characters than this counts as empty and gets its template.
constexpr size_t kTemplateBelow = 5;

struct CodeTemplate {
    int block;  // 0-based
    const char* text;
};
constexpr CodeTemplate kTemplates[] = {
    {1, "// Initialize here local variables.\n// O: gives access to graphical object\n\n"},
    {3, "// Runtime part called at specified frequency.\n// O: gives access to graphical object\n\n"},
    {5, "// Clean here local variables.\n// O: gives access to graphical object\n\n"},
};
}  // namespace

GlStRep::GlStRep(int x_, int y_, const char* text) : CompRep(kKind, x_, y_, "Gls", text)
{
    glUserData = new UsrInterface(this, text);
    applyTemplates();
}

// The virtual call is usable here because in the constructor body the object already is a GlStRep,
// so the dynamic_cast in copyInto succeeds.
GlStRep::GlStRep(const GlStRep& source) : CompRep(source.kind) { source.copyInto(this); }

GlStRep::~GlStRep() { delete glUserData; }

void GlStRep::applyTemplates()
{
    for (const CodeTemplate& t : kTemplates) {
        CodeBlock& block = codeBlocks[t.block];
        // A block holding "ab\n" has 3 characters and is replaced; one with 5 or more is kept.
        if (std::strlen(block.getText()) >= kTemplateBelow)
            continue;
        char* fresh = strDup(t.text);
        block.releaseText();
        block.text = fresh;
        // The text is now this block's own heap copy.
        block.borrowed = 0;
    }
}

void GlStRep::clear()
{
    if (!deleted)
        for (CodeBlock& block : codeBlocks)
            block.releaseText();
    delete glUserData;
    // Set to null so that the destructor, or a second clear, does not delete it again.
    glUserData = nullptr;
    CompRep::clear();
}

void GlStRep::write(FILE* file)
{
    CompRep::write(file);
    dbWriteToken(file, path);
    dbWriteToken(file, sourceFolder);
    for (CodeBlock& block : codeBlocks)
        block.write(file);
    fprintf(file, "%d\n", option);
    if (!glUserData)
        glUserData = new UsrInterface(this, name);
    glUserData->addGroupsOf(this);
    glUserData->save(file);
}

void GlStRep::read(FILE* file, int version)
{
    CompRep::read(file, version);
    if (damaged)
        return;
    // Runs before the stored folder is read: any source folder that setPath derives is replaced by
    // the one from the file.
    setPath(dbReadToken(file));
    setItemText(sourceFolder, dbReadToken(file));
    for (CodeBlock& block : codeBlocks)
        block.read(file, version);
    if (!scanned(dbScan(file, "%d\n", &option) == 1))
        return;
    if (!glUserData)
        glUserData = new UsrInterface(this, name);
    // Streams before version 195 hold no user data here, so the interface stays as it was.
    if (version >= 195)
        glUserData->load(file, version);
    // Named after the item at every version, as the save's read names it.
    glUserData->setName(name);
}

int GlStRep::rename(const char* text, int checkUnique) { return renameWith(glUserData, text, checkUnique, false); }

void GlStRep::relink()
{
    CompRep::relink();
    applyTemplates();
}

void GlStRep::setPath(const char* text)
{
    setItemText(path, text);
    setItemText(baseName, pathBaseName(path));
    // Only an empty folder is derived, so a folder chosen earlier survives a change of path.
    if (!*sourceFolder)
        setItemText(sourceFolder, (std::string(pathDir(path)) + "source").c_str());
    rename(baseName, 1);
}

void GlStRep::copyInto(DModRep* destItem) const
{
    CompRep::copyInto(destItem);
    // A destination of another type gets the CompRep part only.
    auto* dest = dynamic_cast<GlStRep*>(destItem);
    if (!dest || dest == this)
        return;
    setItemText(dest->path, path);
    setItemText(dest->sourceFolder, sourceFolder);
    setItemText(dest->baseName, baseName);
    dest->option = option;
    for (int i = 0; i < kCodeBlocks; ++i)
        codeBlocks[i].clearInto(&dest->codeBlocks[i]);
    delete dest->glUserData;
    dest->glUserData = glUserData ? glUserData->clone() : new UsrInterface(dest, name);
    // The copy's interface has to point at the copy, not at the item it was cloned from.
    dest->glUserData->owner = dest;
}
