/*
 * Creates the viewer object for a kind number and gives the kinds defined here their stored form,
 * their header text and their copying. A write puts out the common Viewer part first and then the
 * kind's own fields; the matching read takes them back in the same order, since the text carries
 * no field names. Version tests in the readers admit older layouts, and a field that an old file
 * lacks keeps the value it had. Tokens pass through the viewertext helpers, which cut them to the
 * fixed buffers. The Google Earth kind also gathers entity changes between two calls of endPass.
 */
#include "dbmodel/ViewerKinds.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/SceneGraphViewers.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/InstallFolders.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringCopy.h"

using viewertext::readToken;

namespace {
// Shared by all viewers; while it is null, entityRemoved records -1 for every entity.
ViewerEntityIdReader g_entityId = nullptr;

// The complete block, text included, also while run-time files strip code text.
void writeWholeBlock(FILE* file, const CodeBlock& block)
{
    // The encoder gets a copy, so block.text stays as it is whatever is done to the argument; a
    // null text is written as an empty one. The order of the lines matters, because
    // VwrGEarth::read hands them back to CodeBlock::read.
    std::string text = block.text ? block.text : "";
    dbWriteText(file, text.data());
    dbWriteToken(file, block.name);
    fprintf(file, "%d\t%d\t%d\n", block.value, block.wordA, block.wordB);
    dbWriteToken(file, block.extraText);
}

// Paths relative to the install folder. Each begins with a slash because the VwrSTK constructor
// joins folder and entry without adding a separator.
const char* const kStkFiles[] = {
    "/runtime/stk/viewer/AgDrawElem.cpp",
    "/runtime/stk/viewer/AgDrawElemCollection.cpp",
    "/runtime/stk/viewer/agexeccmdresult.cpp",
    "/runtime/stk/viewer/AgObjPathCollection.cpp",
    "/runtime/stk/viewer/agpickinfodata.cpp",
    "/runtime/stk/viewer/AgRubberBandPickInfoData.cpp",
    "/runtime/stk/viewer/agstkxapplication.cpp",
    "/runtime/stk/viewer/aguiax2dcntrl.cpp",
    "/runtime/stk/viewer/aguiaxvocntrl.cpp",
    "/runtime/stk/viewer/ChildFrm.cpp",
    "/runtime/stk/viewer/ConnectCommandDlg.cpp",
    "/runtime/stk/viewer/ConnectPortDialog.cpp",
    "/runtime/stk/viewer/CPPMDI.cpp",
    "/runtime/stk/viewer/CPPMDI2DView.cpp",
    "/runtime/stk/viewer/CPPMDIDoc.cpp",
    "/runtime/stk/viewer/CPPMDIVOView.cpp",
    "/runtime/stk/viewer/font.cpp",
    "/runtime/stk/viewer/MainFrm.cpp",
    "/runtime/stk/viewer/picture.cpp",
    "/runtime/stk/viewer/StdAfx.cpp",
    "/runtime/stk/viewer/STKAppSink.cpp",
};
}  // namespace

namespace viewertext {
// Cuts text to size - 1 characters and always terminates it. With size 4, "abcdef" becomes "abc".
// The size must be at least 1, because size - 1 would wrap around for 0. A null text gives an
// empty string.
void copyText(char* dest, size_t size, const char* text)
{
    if (!text)
        text = "";
    // strnlen stops at the limit, so a long text is not scanned to its end.
    const size_t len = strnlen(text, size - 1);
    // memmove rather than memcpy lets text point into dest itself.
    memmove(dest, text, len);
    dest[len] = '\0';
}

// The token is copied into the caller's buffer before anything else is read. Paths that may name a
// product version folder are read with upgrade set; plain names and output folders are not.
void readToken(FILE* file, char* dest, size_t size, bool upgrade)
{
    const char* text = dbReadToken(file);
    copyText(dest, size, upgrade ? pathUpgradeVersion(text) : text);
}

// Text longer than size is cut without notice, so a caller must raise the size together with its
// literal.
const char* snippet(int size, const char* text)
{
    char* out = strGetNew(size);
    // The extra one is for the terminator: copyText keeps size characters and writes the zero
    // behind them, so the scratch string must have room for size + 1 bytes.
    copyText(out, static_cast<size_t>(size) + 1, text);
    return out;
}
}  // namespace viewertext

// Returns the reader that was installed before, so that a caller can put it back later.
ViewerEntityIdReader setViewerEntityIdReader(ViewerEntityIdReader reader)
{
    ViewerEntityIdReader previous = g_entityId;
    g_entityId = reader;
    return previous;
}

// The kind numbers are stored in the database, so an existing number must keep its class. The
// caller owns the result. Unknown kinds and 8 give null, which ViewerRep keeps as a description
// without a viewer and ViewerList::readBody treats as the end of the readable list.
Viewer* makeViewer(int kind, ViewerRep* owner)
{
    switch (kind) {
    case 0: return new VwrConsole(owner);
    case 1: return new VwrUser(owner);
    case 2: return new VwrOpenGl(owner);
    case 3: return new VwrVegaPrime(owner);
    case 4: return new VwrGEarth(owner);
    case 5: return new VwrOSG(owner);
    case 6: return new VwrSTK(owner);
    case 7: return new VwrDelta3D(owner);
    case 9: return new VwrGlStudio(owner);
    case 10: return new VwrTriton(owner);
    case 11: return new VwrQt(owner);
    case 12: return new VwrSimQt(owner);
    case 13: return new VwrSilverLining(owner);
    case 14: return new VwrOsgEarth(owner);
    case 15: return new VwrTitan(owner);
    default: return nullptr;
    }
}

const char* VwrConsole::headerSnippet()
{
    return viewertext::snippet(100, "#ifndef _VConsole // Viewer Console\n#define _VConsole\n#endif\n");
}

void VwrUser::write(FILE* file)
{
    Viewer::write(file);
    dbWriteToken(file, userFile);
}

void VwrUser::read(FILE* file, int version)
{
    Viewer::read(file, version);
    readToken(file, userFile, sizeof userFile, true);
}

const char* VwrUser::headerSnippet()
{
    return viewertext::snippet(100, "#ifndef _VUser // Viewer User\n#define _VUser\n#endif\n");
}

void VwrVegaPrime::write(FILE* file)
{
    Viewer::write(file);
    dbWriteToken(file, firstPath);
    dbWriteToken(file, secondPath);
    fprintf(file, "%d\n", option);
}

// Files before version 553 end after the two paths, and option then keeps its value, 1 in a new
// object.
void VwrVegaPrime::read(FILE* file, int version)
{
    Viewer::read(file, version);
    readToken(file, firstPath, sizeof firstPath, true);
    readToken(file, secondPath, sizeof secondPath, true);
    if (version >= 553)
        if (dbScan(file, "%d\n", &option) != 1)
            return;
}

const char* VwrVegaPrime::headerSnippet()
{
    return viewertext::snippet(100, "#ifndef _VVegaPrime // Viewer Vega-Prime\n#define _VVegaPrime\n#endif\n");
}

void VwrGEarth::write(FILE* file)
{
    Viewer::write(file);
    dbWriteToken(file, outputDir);
    fprintf(file, "%d\n", option);
    writeWholeBlock(file, kmlText);
}

// The layout grew in two steps: version 58 has only the folder, 59 adds option, and 60 adds the
// text block. Each test must match exactly what such a file holds, or the following record would
// be read from the wrong place.
void VwrGEarth::read(FILE* file, int version)
{
    Viewer::read(file, version);
    readToken(file, outputDir, sizeof outputDir, false);
    if (version >= 59)
        if (dbScan(file, "%d\n", &option) != 1)
            return;
    if (version >= 60)
        kmlText.read(file, version);
}

// Ends the life of the gathered changes, so whoever needs them must read both lists before this
// call. The entity list drops its pointers without touching the entities.
void VwrGEarth::endPass()
{
    addedEntities.removeAll();
    removedIds.clear(2);
}

void VwrGEarth::entityAdded(Ov_Entity* entity)
{
    if (entity)
        addedEntities.add(entity);
}

// Keeps the id as text instead of the pointer, so the entry stays usable after the entity is gone.
// An entity with id 42 leaves "42".
void VwrGEarth::entityRemoved(Ov_Entity* entity)
{
    if (!entity)
        return;
    // The id must be taken now, while the entity can still be asked.
    const int id = g_entityId ? g_entityId(entity) : -1;
    char* text = strDup(std::to_string(id).c_str());
    // The list takes over the string only when add succeeds; otherwise it is released here.
    if (!removedIds.add(text))
        free(text);
}

const char* VwrGEarth::headerSnippet()
{
    return viewertext::snippet(100, "#ifndef _VGEarth // Viewer Google-Earth\n#define _VGEarth\n#endif\n");
}

// A new viewer starts with the support sources already listed, before any settings are read.
VwrSTK::VwrSTK(ViewerRep* owner) : Viewer(6, owner)
{
    const char* install = getInstallDir();
    // The joined path is a temporary that lives only until addSourceFile returns. A null install
    // folder leaves the path starting at "/runtime".
    for (const char* file : kStkFiles)
        addSourceFile((std::string(install ? install : "") + file).c_str());
}

void VwrSTK::write(FILE* file)
{
    Viewer::write(file);
    dbWriteToken(file, firstPath);
    dbWriteToken(file, secondPath);
    fprintf(file, "%d\t%f\t%f\t%f\n", mode, rateA, rateB, rateC);
    dbWriteToken(file, modeNameA);
    dbWriteToken(file, modeNameB);
}

// The layout changed several times. Up to version 131 nothing follows the common part; 132 adds
// the first path and the source list, and 133 two rates and the mode names. Version 150, for
// example, holds both paths, the source list, mode, rateA, rateB and the two names, and rateC
// stays at its default of 1.
void VwrSTK::read(FILE* file, int version)
{
    Viewer::read(file, version);
    if (version > 131) {
        readToken(file, firstPath, sizeof firstPath, true);
        if (version > 134)
            readToken(file, secondPath, sizeof secondPath, true);
        if (version < 164) {
            // Older files kept the source-file list here.
            int count = 0;
            if (dbScan(file, "%d\n", &count) != 1)
                return;
            // The end-of-file test stops a count larger than the entries really present.
            for (int i = 0; i < count && !feof(file); ++i) {
                // The list needs a string of its own for each entry, and a string that add refuses
                // is freed at once.
                char* copy = strDup(dbReadToken(file));
                if (!sourceFiles.add(copy))
                    free(copy);
            }
        }
    }
    if (version <= 132)
        return;
    // Version 133 had no mode yet, and rateC came only with 224. Each branch demands the full
    // number of fields, and a short line ends the read before the mode names.
    if (version == 133) {
        if (dbScan(file, "%f\t%f\n", &rateA, &rateB) != 2)
            return;
    } else if (version < 224) {
        if (dbScan(file, "%d\t%f\t%f\n", &mode, &rateA, &rateB) != 3)
            return;
    } else if (dbScan(file, "%d\t%f\t%f\t%f\n", &mode, &rateA, &rateB, &rateC) != 4) {
        return;
    }
    readToken(file, modeNameA, sizeof modeNameA, false);
    readToken(file, modeNameB, sizeof modeNameB, false);
}

const char* VwrSTK::headerSnippet()
{
    return viewertext::snippet(100, "#ifndef _VSTK  // Viewer STK\n#define _VSTK\n#endif\n");
}

void VwrNVSG::write(FILE* file)
{
    Viewer::write(file);
    dbWriteToken(file, nvsgFile);
}

void VwrNVSG::read(FILE* file, int version)
{
    Viewer::read(file, version);
    readToken(file, nvsgFile, sizeof nvsgFile, true);
}

const char* VwrNVSG::headerSnippet()
{
    return viewertext::snippet(100, "#ifndef _VNVSG  // Viewer NVIDIA\n#define _VNVSG\n#endif\n");
}

const char* VwrGlStudio::headerSnippet()
{
    return viewertext::snippet(100, "#ifndef _VGLSTUDIO  // Viewer GL-Studio\n#define _VGLSTUDIO\n#endif\n");
}

// Decided by the text of the main source file: if "WinMain" occurs in it, that file is taken to
// bring its own main loop. The answer can therefore change when the file is edited.
int VwrGlStudio::ownsMainLoop() { return fileContains(mainFile, "WinMain") ? 1 : 0; }

void VwrTriton::write(FILE* file)
{
    Viewer::write(file);
    dbWriteToken(file, firstPath);
    dbWriteToken(file, secondPath);
    fprintf(file, "%d\t%d\n", mode, option);
}

void VwrTriton::read(FILE* file, int version)
{
    Viewer::read(file, version);
    readToken(file, firstPath, sizeof firstPath, true);
    readToken(file, secondPath, sizeof secondPath, true);
    // Up to version 322 the line holds mode alone, and option keeps its value.
    if (version > 322) {
        if (dbScan(file, "%d\t%d\n", &mode, &option) != 2)
            return;
    } else if (dbScan(file, "%d\n", &mode) != 1) {
        return;
    }
}

const char* VwrTriton::headerSnippet()
{
    return viewertext::snippet(
        100, "#ifndef _VTRITON\n#define _VTRITON\n#include <Triton.h>\n#include <TritonDrawable.h>\n#endif\n");
}

void VwrQt::write(FILE* file)
{
    Viewer::write(file);
    dbWriteToken(file, path);
    dbWriteToken(file, name);
    fprintf(file, "%d\n", openGl);
}

// The name came with version 325 and openGl with 326, so a file of version 325 gives a name but
// leaves openGl unchanged.
void VwrQt::read(FILE* file, int version)
{
    Viewer::read(file, version);
    readToken(file, path, sizeof path, true);
    if (version > 324)
        readToken(file, name, sizeof name, false);
    if (version > 325)
        if (dbScan(file, "%d\n", &openGl) != 1)
            return;
}

const char* VwrQt::headerSnippet()
{
    return viewertext::snippet(100, "#ifndef _VQT\n#define _VQT  // Viewer Qt\n#endif\n");
}

void VwrSimQt::write(FILE* file)
{
    Viewer::write(file);
    dbWriteToken(file, path);
    fprintf(file, "%d\n", option);
}

void VwrSimQt::read(FILE* file, int version)
{
    Viewer::read(file, version);
    readToken(file, path, sizeof path, false);
    // Versions before 371 stored one more token here. It is read and dropped so that the next scan
    // starts at option; versions 342 to 370 hold all three entries.
    if (version < 371)
        dbReadToken(file);
    if (version > 341)
        if (dbScan(file, "%d\n", &option) != 1)
            return;
}

const char* VwrSimQt::headerSnippet()
{
    return viewertext::snippet(100, "#ifndef _SIM_QT\n#define _SIM_QT  // May be used in Qt code\n#endif\n");
}

void VwrSilverLining::write(FILE* file)
{
    Viewer::write(file);
    dbWriteToken(file, firstPath);
    dbWriteToken(file, secondPath);
    fprintf(file, "%d\n", mode);
}

void VwrSilverLining::read(FILE* file, int version)
{
    Viewer::read(file, version);
    readToken(file, firstPath, sizeof firstPath, true);
    readToken(file, secondPath, sizeof secondPath, true);
    if (dbScan(file, "%d\n", &mode) != 1)
        return;
}

const char* VwrSilverLining::headerSnippet()
{
    // This text has 132 characters, so the size of 100 used by the other kinds would cut off its
    // end.
    return viewertext::snippet(200, "#ifndef _VSILVERLINING\n#define _VSILVERLINING\n#include <SilverLining.h>\n"
                                    "#include <SkyDrawable.h>\n#include <CloudsDrawable.h>\n#endif\n");
}

const char* VwrTitan::headerSnippet()
{
    return viewertext::snippet(100, "#ifndef _VTitan // Titan User\n#define _VTitan\n#endif\n");
}

// The kinds' assign: the common part, the kind's own settings, then the source's copy
// of the common part once more. Run-time lists and items start empty.

namespace {
// Both arrays must have the same length N, so fields of different sizes do not compile. The whole
// buffer is copied, terminator included.
template <size_t N>
void copyField(char (&dest)[N], const char (&src)[N])
{
    memcpy(dest, src, N);
}
}  // namespace

// With no settings of its own, this kind copies only the common part. A field added to any kind
// must also be added to its assign, or copies made this way will lack it.
void VwrConsole::assign(const VwrConsole& src)
{
    assignCommon(src);
    src.copyTo(*this);
}

void VwrUser::assign(const VwrUser& src)
{
    assignCommon(src);
    copyField(userFile, src.userFile);
    src.copyTo(*this);
}

void VwrVegaPrime::assign(const VwrVegaPrime& src)
{
    assignCommon(src);
    copyField(firstPath, src.firstPath);
    copyField(secondPath, src.secondPath);
    option = src.option;
    src.copyTo(*this);
}

void VwrGEarth::assign(const VwrGEarth& src)
{
    assignCommon(src);
    copyField(outputDir, src.outputDir);
    option = src.option;
    // The target gives up its own block text, and the source's block is not taken over here.
    kmlText.releaseText();
    src.copyTo(*this);
}

void VwrSTK::assign(const VwrSTK& src)
{
    assignCommon(src);
    copyField(firstPath, src.firstPath);
    copyField(secondPath, src.secondPath);
    mode = src.mode;
    rateA = src.rateA;
    rateB = src.rateB;
    rateC = src.rateC;
    copyField(modeNameA, src.modeNameA);
    copyField(modeNameB, src.modeNameB);
    src.copyTo(*this);
}

void VwrNVSG::assign(const VwrNVSG& src)
{
    assignCommon(src);
    copyField(nvsgFile, src.nvsgFile);
    src.copyTo(*this);
}

void VwrGlStudio::assign(const VwrGlStudio& src)
{
    assignCommon(src);
    src.copyTo(*this);
}

void VwrTriton::assign(const VwrTriton& src)
{
    assignCommon(src);
    copyField(firstPath, src.firstPath);
    copyField(secondPath, src.secondPath);
    mode = src.mode;
    option = src.option;
    src.copyTo(*this);
}

void VwrQt::assign(const VwrQt& src)
{
    assignCommon(src);
    openGl = src.openGl;
    copyField(name, src.name);
    copyField(path, src.path);
    src.copyTo(*this);
}

void VwrSimQt::assign(const VwrSimQt& src)
{
    assignCommon(src);
    option = src.option;
    copyField(path, src.path);
    src.copyTo(*this);
}

void VwrSilverLining::assign(const VwrSilverLining& src)
{
    assignCommon(src);
    copyField(firstPath, src.firstPath);
    copyField(secondPath, src.secondPath);
    mode = src.mode;
    src.copyTo(*this);
}

void VwrTitan::assign(const VwrTitan& src)
{
    assignCommon(src);
    src.copyTo(*this);
}
