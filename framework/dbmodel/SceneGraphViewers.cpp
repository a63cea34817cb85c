/*
 * Saves, loads and copies the settings of four viewer kinds and supplies a header text for each.
 * Every write uses one current layout, while each read follows the version number through the
 * older layouts and returns at the first line that fails to scan, leaving later fields as they
 * were. The base Viewer part comes first in both, and the order of tokens and lines in write must
 * match the newest branch of read. A stored field added to a kind therefore belongs in write, read
 * and assign alike.
 */
#include "dbmodel/SceneGraphViewers.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/Base.h"
#include "dbmodel/ViewerKinds.h"
#include "foundation/Color.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/InstallFolders.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringCopy.h"
#include "foundation/StringEdit.h"
#include "foundation/StringSearch.h"

using viewertext::readToken;

namespace {
// Camera lines of old files, read and dropped.
void skipOldCamera(FILE* file, int version)
{
    // Versions below 329 have one line of three numbers, 329 to 336 one of four, 337 to 499 two
    // lines of three, and from 500 on there is nothing to skip. The lines must be consumed, or the
    // next scan would take camera numbers for its own.
    int word = 0;
    double a = 0;
    double b = 0;
    double c = 0;
    if (version < 329) {
        if (dbScan(file, "%d\t%lf\t%lf\n", &word, &a, &b) != 3)
            return;
    } else if (version < 337) {
        if (dbScan(file, "%d\t%lf\t%lf\t%lf\n", &word, &a, &b, &c) != 4)
            return;
    } else if (version < 500) {
        for (int i = 0; i < 2; ++i)
            if (dbScan(file, "%lf\t%lf\t%lf\n", &a, &b, &c) != 3)
                return;
    }
}

// Null and empty both become null, so a non-null result is a real text that the caller must free.
char* heapOrNull(const char* text) { return (text && *text) ? strDup(text) : nullptr; }
}  // namespace

// OpenGL

void VwrOpenGl::setColor(int32_t packed) { colorToFloats(packed, &colorR, &colorG, &colorB); }

void VwrOpenGl::write(FILE* file)
{
    Viewer::write(file);
    fprintf(file, "%f\t%f\t%f\n", colorR, colorG, colorB);
    fprintf(file, "%d\t%d\t%d\t%d\n", windowX, windowY, windowWidth, windowHeight);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\n", flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
}

void VwrOpenGl::read(FILE* file, int v)
{
    Viewer::read(file, v);
    // Files before 49 end after the colour, so the window and the flags keep their present values.
    if (dbScan(file, "%f\t%f\t%f\n", &colorR, &colorG, &colorB) != 3 || v < 49)
        return;
    if (v < 96) {
        if (dbScan(file, "%d\n", &windowWidth) != 1)
            return;
        windowHeight = windowWidth;
    }
    // From 574 on the window position and all six flags are stored; older files leave the position
    // alone.
    if (v >= 574) {
        if (dbScan(file, "%d\t%d\t%d\t%d\n", &windowX, &windowY, &windowWidth, &windowHeight) != 4)
            return;
        if (dbScan(file, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &flags[0], &flags[1], &flags[2], &flags[3], &flags[4],
                   &flags[5]) != 6)
            return;
        return;
    }
    if (dbScan(file, "%d\t%d\n", &windowWidth, &windowHeight) != 2)
        return;
    // Versions 237 to 389 hold two flags, 390 to 573 three, and those up to 236 none; flags not
    // read keep their values.
    if (v > 236 && v < 390) {
        if (dbScan(file, "%hd\t%hd\n", &flags[0], &flags[1]) != 2)
            return;
    } else if (v >= 390) {
        if (dbScan(file, "%hd\t%hd\t%hd\n", &flags[0], &flags[1], &flags[2]) != 3)
            return;
    }
}

const char* VwrOpenGl::headerSnippet()
{
    return viewertext::snippet(100, "#ifndef _VOpenGL // Viewer OpenGL\n#define _VOpenGL\n#endif\n");
}

// OpenSceneGraph

VwrOSG::~VwrOSG()
{
    // Both strings come from strDup and belong to this object.
    free(configName);
    free(referencedName);
}

void VwrOSG::setConfigName(const char* text)
{
    free(configName);
    // Null, empty and "default" are all stored as null, which getConfigName turns back into
    // "default".
    configName = (!text || !*text || strEqual(text, "default")) ? nullptr : strDup(text);
}

void VwrOSG::setReferencedName(const char* text)
{
    free(referencedName);
    referencedName = heapOrNull(text);
}

void VwrOSG::setWindow(int x, int y, int width, int height)
{
    windowX = x;
    windowY = y;
    windowWidth = width;
    windowHeight = height;
}

void VwrOSG::forget(Base* record)
{
    // The reference is a name and not a pointer, so the match is by text, and another record of
    // the same name clears it too.
    if (record && referencedName && record->name && strcmp(referencedName, record->name) == 0) {
        free(referencedName);
        referencedName = nullptr;
    }
}

void VwrOSG::write(FILE* file)
{
    Viewer::write(file);
    dbWriteToken(file, includeFile);
    dbWriteToken(file, configName);
    // The fifth number is a constant 0 that fills the column read() scans into dropped.
    fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\n", windowX, windowY, windowWidth, windowHeight, 0, optionA);
    fprintf(file, "%d\t%d\t%d\n", optionsB[0], optionsB[1], optionsB[2]);
    fprintf(file, "%d\t%d\t%d\n", optionsC[0], optionsC[1], optionsC[2]);
    dbWriteToken(file, referencedName);
    // The library version written is the one this system is built for.
    fprintf(file, "%d\t%d\t%d\t%d\n", optionsD[0], optionsD[1], optionsD[2], 34);
    fprintf(file, "%f\t%f\n", distanceA, distanceB);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\n", flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
    fprintf(file, "%f\t%f\t%f\t%f\t%f\t%d\t%d\t%d\n", colorR, colorG, colorB, valuesE[0], valuesE[1], valuesF[0],
            valuesF[1], valuesF[2]);
}

void VwrOSG::read(FILE* file, int v)
{
    // The old strings go first, so an object that is read again does not keep them when the file
    // has no such token.
    free(configName);
    configName = nullptr;
    free(referencedName);
    referencedName = nullptr;
    Viewer::read(file, v);
    readToken(file, includeFile, sizeof includeFile, true);
    // Stored from 656 on; earlier files leave the name null, which reads as the default.
    if (v > 655)
        setConfigName(dbReadToken(file));
    // Files before 322 carry one more token here, which must be consumed to keep the place in the
    // file.
    if (v < 322)
        dbReadToken(file);
    // Files before 285 name the ov_osg files; both paths are switched to the ov_runtime_osg names
    // and the source file list is cleared.
    if (v < 285) {
        viewertext::copyText(includeFile, sizeof includeFile,
                             strReplace("ov_osg.h", "ov_runtime_osg.h", pathUpgradeVersion(includeFile)));
        viewertext::copyText(mainFile, sizeof mainFile,
                             strReplace("ov_osg.cpp", "ov_runtime_osg.cpp", pathUpgradeVersion(mainFile)));
        sourceFiles.clear(2);
    }
    // Takes numbers that stand in the file but have no field.
    int dropped = 0;
    if (dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\n", &windowX, &windowY, &windowWidth, &windowHeight, &dropped, &optionA) !=
        6)
        return;
    // Three numbers from 348 on, two at 347 and no line before that; entries not read keep their
    // values.
    if (v > 347) {
        if (dbScan(file, "%d\t%d\t%d\n", &optionsB[0], &optionsB[1], &optionsB[2]) != 3)
            return;
    } else if (v == 347) {
        if (dbScan(file, "%d\t%d\n", &optionsB[0], &optionsB[1]) != 2)
            return;
    }
    // From 672 on the referenced name follows three numbers. Before that the line has four and the
    // third is dropped: 4 0 9 5 gives optionsC 4, 0, 5.
    if (v >= 672) {
        if (dbScan(file, "%d\t%d\t%d\n", &optionsC[0], &optionsC[1], &optionsC[2]) != 3)
            return;
        setReferencedName(dbReadToken(file));
    } else if (dbScan(file, "%d\t%d\t%d\t%d\n", &optionsC[0], &optionsC[1], &dropped, &optionsC[2]) != 4) {
        return;
    }
    if (v <= 89)
        return;
    // The line grows at both ends: 90 to 195 hold optionsD[1], 196 to 316 add optionsD[2], 317 to
    // 340 add osgVersion, and from 341 on optionsD[0] leads. The same column thus means different
    // fields in different versions.
    if (v < 196) {
        if (dbScan(file, "%d\n", &optionsD[1]) != 1)
            return;
    } else if (v < 317) {
        if (dbScan(file, "%d\t%d\n", &optionsD[1], &optionsD[2]) != 2)
            return;
    } else if (v < 341) {
        if (dbScan(file, "%d\t%d\t%d\n", &optionsD[1], &optionsD[2], &osgVersion) != 3)
            return;
    } else if (dbScan(file, "%d\t%d\t%d\t%d\n", &optionsD[0], &optionsD[1], &optionsD[2], &osgVersion) != 4) {
        return;
    }
    // Present from 346 on; with older files a new object keeps 200 and 1000.
    if (v > 345)
        if (dbScan(file, "%f\t%f\n", &distanceA, &distanceB) != 2)
            return;
    // The camera lines lie between the distances and the flags, so this call cannot move; versions
    // 346 to 499 have all three.
    skipOldCamera(file, v);
    if (v <= 332)
        return;
    // Version 333 has no flags[0], so its four numbers start at flags[1]; 334 to 342 add flags[0],
    // and from 343 on flags[5] follows as well.
    if (v == 333) {
        if (dbScan(file, "%hd\t%hd\t%hd\t%hd\n", &flags[1], &flags[2], &flags[3], &flags[4]) != 4)
            return;
    } else if (v < 343) {
        if (dbScan(file, "%hd\t%hd\t%hd\t%hd\t%hd\n", &flags[0], &flags[1], &flags[2], &flags[3], &flags[4]) != 5)
            return;
    } else if (dbScan(file, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &flags[0], &flags[1], &flags[2], &flags[3], &flags[4],
                      &flags[5]) != 6) {
        return;
    }
    if (v <= 334)
        return;
    // Versions 335 to 410 have one closing integer; valuesF[1] and valuesF[2] then keep their
    // values, 12 and 0 in a new object.
    if (v < 411) {
        if (dbScan(file, "%f\t%f\t%f\t%f\t%f\t%d\n", &colorR, &colorG, &colorB, &valuesE[0], &valuesE[1],
                   &valuesF[0]) != 6)
            return;
    } else if (dbScan(file, "%f\t%f\t%f\t%f\t%f\t%d\t%d\t%d\n", &colorR, &colorG, &colorB, &valuesE[0], &valuesE[1],
                      &valuesF[0], &valuesF[1], &valuesF[2]) != 8) {
        return;
    }
}

const char* VwrOSG::headerSnippet()
{
    // The library version becomes the value of the macro, so osgVersion 34 yields "#define _VOSG
    // 34".
    const std::string text = "#ifndef _VOSG\n#define _VOSG " + std::to_string(osgVersion) +
                             "  // Viewer OpenSceneGraph\n#include \"ov_osg.h\"\n#include \"visual_effects.h\"\n"
                             "#include \"sound_effects.h\"\n#endif\n";
    return viewertext::snippet(200, text.c_str());
}

// Delta3D

VwrDelta3D::VwrDelta3D(ViewerRep* owner) : Viewer(7, owner)
{
    // Without the environment variable mapPath stays empty.
    if (const char* root = getenv("DELTA_ROOT"))
        viewertext::copyText(mapPath, sizeof mapPath,
                             pathUpgradeVersion((std::string(root) + "/examples/data/demoMap").c_str()));
    addBaseFile();
}

void VwrDelta3D::addBaseFile()
{
    const char* install = getInstallDir();
    // The null test is needed because building a std::string from a null pointer is undefined.
    addSourceFile((std::string(install ? install : "") + "/runtime/delta3d/d3d_base.cpp").c_str());
}

void VwrDelta3D::setWindow(int x, int y, int width, int height)
{
    windowX = x;
    windowY = y;
    windowWidth = width;
    windowHeight = height;
}

void VwrDelta3D::write(FILE* file)
{
    Viewer::write(file);
    dbWriteToken(file, firstPath);
    dbWriteToken(file, secondPath);
    dbWriteToken(file, mapPath);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\n", windowX, windowY, windowWidth, windowHeight, optionA, optionB);
    fprintf(file, "%d\t%d\t%d\t%d\n", optionC, optionD, optionE, optionF);
    fprintf(file, "%d\t%d\n", optionG, optionH);
}

void VwrDelta3D::read(FILE* file, int v)
{
    Viewer::read(file, v);
    readToken(file, firstPath, sizeof firstPath, true);
    readToken(file, secondPath, sizeof secondPath, true);
    // Files up to 164 hold no map path, so the one set by the constructor stays.
    if (v > 164)
        readToken(file, mapPath, sizeof mapPath, true);
    if (dbScan(file, "%d\t%d\t%d\t%d\t%d\t%d\n", &windowX, &windowY, &windowWidth, &windowHeight, &optionA, &optionB) !=
        6)
        return;
    if (dbScan(file, "%d\t%d\t%d\t%d\n", &optionC, &optionD, &optionE, &optionF) != 4)
        return;
    if (v <= 89)
        return;
    // From 341 on optionG comes before optionH; versions 90 to 340 have optionH alone and leave
    // optionG as it is.
    if (v >= 341) {
        if (dbScan(file, "%d\t%d\n", &optionG, &optionH) != 2)
            return;
    } else if (dbScan(file, "%d\n", &optionH) != 1) {
        return;
    }
    // Last in the record: a camera line left behind would be met by whatever reads the file next.
    skipOldCamera(file, v);
}

const char* VwrDelta3D::headerSnippet()
{
    return viewertext::snippet(100, "#ifndef _VDelta3D  // Viewer Delta-3D\n#define _VDelta3D\n#endif\n");
}

// osgEarth

void VwrOsgEarth::setWindow(int x, int y, int width, int height)
{
    windowX = x;
    windowY = y;
    windowWidth = width;
    windowHeight = height;
}

void VwrOsgEarth::write(FILE* file)
{
    Viewer::write(file);
    dbWriteToken(file, firstPath);
    dbWriteToken(file, name);
    dbWriteToken(file, secondPath);
    fprintf(file, "%d\t%d\t%d\n", flagA, flagB, flagC);
    // The position writes its own part between the flags and the window line, and read() must ask
    // for it at the same place.
    position.write(file);
    fprintf(file, "%d\t%d\t%d\t%d\n", windowX, windowY, windowWidth, windowHeight);
    fprintf(file, "%d\t%d\t%d\t%d\n", optionA, optionB, optionC, optionD);
    fprintf(file, "%d\t%d\t%d\t%d\n", switches[0], switches[1], switches[2], switches[3]);
    fprintf(file, "%d\t%d\n", valueA, valueB);
    fprintf(file, "%d\t%f\t%f\t%f\n", valueC, vector[0], vector[1], vector[2]);
}

void VwrOsgEarth::read(FILE* file, int v)
{
    Viewer::read(file, v);
    readToken(file, firstPath, sizeof firstPath, true);
    readToken(file, name, sizeof name, false);
    // Before 500 there is no second path and no flagB: the two numbers are flagA and flagC, and
    // flagB keeps its value, 1 in a new object.
    if (v >= 500) {
        readToken(file, secondPath, sizeof secondPath, true);
        if (dbScan(file, "%hd\t%hd\t%hd\n", &flagA, &flagB, &flagC) != 3)
            return;
    } else if (dbScan(file, "%hd\t%hd\n", &flagA, &flagC) != 2) {
        return;
    }
    if (!position.read(file))
        return;
    if (dbScan(file, "%d\t%d\t%d\t%d\n", &windowX, &windowY, &windowWidth, &windowHeight) != 4)
        return;
    // This is the last line of files before 500. optionD is a 32-bit field and takes %d; the
    // others are 16-bit and need %hd, or the scan would write past them.
    if (dbScan(file, "%hd\t%hd\t%hd\t%d\n", &optionA, &optionB, &optionC, &optionD) != 4 || v < 500)
        return;
    if (dbScan(file, "%hd\t%hd\t%hd\t%hd\n", &switches[0], &switches[1], &switches[2], &switches[3]) != 4)
        return;
    if (dbScan(file, "%d\t%hd\n", &valueA, &valueB) != 2)
        return;
    if (dbScan(file, "%hd\t%f\t%f\t%f\n", &valueC, &vector[0], &vector[1], &vector[2]) != 4)
        return;
}

const char* VwrOsgEarth::headerSnippet()
{
    return viewertext::snippet(100, "#ifndef _VOsgEarth  // Viewer OsgEarth\n#define _VOsgEarth\n#endif\n");
}

// The kinds' assign: the common part, the kind's own settings, then the source's copy
// of the common part once more.

void VwrOpenGl::assign(const VwrOpenGl& src)
{
    assignCommon(src);
    windowX = src.windowX;
    windowY = src.windowY;
    windowWidth = src.windowWidth;
    windowHeight = src.windowHeight;
    colorR = src.colorR;
    colorG = src.colorG;
    colorB = src.colorB;
    // sizeof spans the whole array because flags is a true array member; for a pointer it would
    // give the pointer's size.
    memcpy(flags, src.flags, sizeof flags);
    src.copyTo(*this);
}

void VwrOSG::assign(const VwrOSG& src)
{
    assignCommon(src);
    memcpy(includeFile, src.includeFile, sizeof includeFile);
    // The target's string is freed and the source's duplicated, so each object frees its own in
    // the destructor. The same holds for referencedName below.
    free(configName);
    configName = src.configName ? strDup(src.configName) : nullptr;
    windowX = src.windowX;
    windowY = src.windowY;
    windowWidth = src.windowWidth;
    windowHeight = src.windowHeight;
    optionA = src.optionA;
    memcpy(optionsB, src.optionsB, sizeof optionsB);
    memcpy(optionsC, src.optionsC, sizeof optionsC);
    free(referencedName);
    referencedName = src.referencedName ? strDup(src.referencedName) : nullptr;
    memcpy(optionsD, src.optionsD, sizeof optionsD);
    // Copied so that headerSnippet gives the same number for both objects; write() stores 34
    // whatever this holds.
    osgVersion = src.osgVersion;
    distanceA = src.distanceA;
    distanceB = src.distanceB;
    memcpy(flags, src.flags, sizeof flags);
    colorR = src.colorR;
    colorG = src.colorG;
    colorB = src.colorB;
    memcpy(valuesE, src.valuesE, sizeof valuesE);
    memcpy(valuesF, src.valuesF, sizeof valuesF);
    src.copyTo(*this);
}

void VwrDelta3D::assign(const VwrDelta3D& src)
{
    assignCommon(src);
    memcpy(firstPath, src.firstPath, sizeof firstPath);
    memcpy(secondPath, src.secondPath, sizeof secondPath);
    // Replaces the path the constructor took from the environment, even with an empty one.
    memcpy(mapPath, src.mapPath, sizeof mapPath);
    windowX = src.windowX;
    windowY = src.windowY;
    windowWidth = src.windowWidth;
    windowHeight = src.windowHeight;
    optionA = src.optionA;
    optionB = src.optionB;
    optionC = src.optionC;
    optionD = src.optionD;
    optionE = src.optionE;
    optionF = src.optionF;
    optionG = src.optionG;
    optionH = src.optionH;
    src.copyTo(*this);
}

void VwrOsgEarth::assign(const VwrOsgEarth& src)
{
    assignCommon(src);
    memcpy(firstPath, src.firstPath, sizeof firstPath);
    memcpy(name, src.name, sizeof name);
    memcpy(secondPath, src.secondPath, sizeof secondPath);
    flagA = src.flagA;
    flagB = src.flagB;
    flagC = src.flagC;
    // Copied by WCoord's own assignment, unlike the character arrays around it.
    position = src.position;
    windowX = src.windowX;
    windowY = src.windowY;
    windowWidth = src.windowWidth;
    windowHeight = src.windowHeight;
    optionA = src.optionA;
    optionB = src.optionB;
    optionC = src.optionC;
    optionD = src.optionD;
    memcpy(switches, src.switches, sizeof switches);
    valueA = src.valueA;
    valueB = src.valueB;
    valueC = src.valueC;
    memcpy(vector, src.vector, sizeof vector);
    src.copyTo(*this);
}
