// The terrain section of the database files: written in the current form, read in the
// form of any version from 1 on, part by part in the order of the file, each version gate
// beside the lines it decides. Reading stops at the first line that does not scan.
#include <cmath>
#include <cstring>
#include <string>

#include "foundation/DbTextCodec.h"
#include "foundation/NumberFormat.h"
#include "terrain/GlobeImageSet.h"
#include "terrain/RNavBlockHook.h"
#include "terrain/SectionReader.h"
#include "terrain/TerrainRep.h"
#include "terrain/TerrainReport.h"

namespace {

// The match is case-sensitive and needs at least four characters: "a.map" gives 1, "a.MAP" and
// "map" give 0. Both save and the reader use it to decide whether an image set follows in the
// file.
int endsWithMap(const char* name)
{
    const std::size_t n = std::strlen(name);
    return n >= 4 && std::strcmp(name + n - 4, ".map") == 0;
}

// A display name read from the file: cut to fit.
void setDisplayName(char (&field)[kDisplayNameSize], const char* text, bool blanksToUnderscore)
{
    // One place is kept for the terminator, so at most kDisplayNameSize - 1 characters are taken.
    std::size_t i = 0;
    for (; text[i] && i < kDisplayNameSize - 1; ++i)
        field[i] = blanksToUnderscore && text[i] == ' ' ? '_' : text[i];
    field[i] = '\0';
}

// The display name and path tokens of a member, then the member's file from that path.
template <class Slot>
void readSlotTokens(SectionReader& in, Slot& slot, const LayerPlace& place)
{
    // Both tokens must be read before slotLoad runs; a failure at either one returns without
    // loading a file, though the name may already be stored.
    const char* name = in.token();
    if (!in.ok())
        return;
    setDisplayName(slot.displayName, name, false);
    const std::string path = in.token();
    if (!in.ok())
        return;
    slotLoad(slot, path.c_str(), place);
    // A member left without a file (its path refused) keeps no name, as one whose path
    // token is empty: saved, the name would otherwise go at the next reading.
    if (!slot.filePath[0])
        slot.displayName[0] = '\0';
}

template <class Slot>
void writeSlotTokens(FILE* file, const Slot& slot)
{
    // The name comes before the path, the order readSlotTokens expects. A member without a file
    // still writes both tokens.
    dbWriteToken(file, slot.displayName);
    dbWriteToken(file, slot.filePath);
}

}  // namespace

// Writing ----------------------------------------------------------------------------------

void TerrainRep::save(FILE* file)
{
    // The order and number of values on every line must match what load reads for kSectionVersion.
    // A change here needs a higher version and a gate in the reader, while the older branches stay
    // as they are.
    centre.write(file);
    minCorner.write(file);
    maxCorner.write(file);
    // The 0 stands in the place of the globe flag: no globe set is written here, and load looks
    // for one only in versions 382 to 405.
    dbWriteValues(file, {horizonCheck, storedDistance, verticalFactor, 0, sightStepAsRead()});
    dbWriteValues(file, {displayOption, rotation});

    dbWriteToken(file, map.mapFile);
    // A name ending in .map refers to a file of its own, so the images are written into the
    // section only for other names, the empty one included. The reader makes the same test on the
    // name.
    if (!endsWithMap(map.mapFile))
        map.writeSection(file);
    dbWriteNumbers(file, {map.hidden, map.sizeLimit, map.savedFlag});

    writeSlotTokens(file, elev);
    dbWriteNumbers(file, {elev.hidden, elev.useForAltitude});
    dbWriteNumbers(file, {elev.hideHeight, elev.hiddenHeight});
    dbWriteValues(file,
                  {elev.shading, elev.shadeIntensity, elev.lightHeight, elev.lightPosition, elev.reservedSetting});
    dbWriteNumbers(file, {elev.rasterStep, elev.useTileBitmaps, elev.smoothColours});

    writeSlotTokens(file, coast);
    dbWriteNumbers(file, {coast.hidden, coast.step, coast.autoStep, coast.pickable});

    writeSlotTokens(file, arcInfo);
    dbWriteNumbers(file, {arcInfo.hidden});
    dbWriteNumbers(file, {arcInfo.level, arcInfo.autoLevel, arcInfo.pickable});

    dbWriteNumbers(file, {openFlt.keepModelCoordinates, openFlt.altitudeMode});
    writeSlotTokens(file, openFlt);
    dbWriteValues(file, {openFlt.hidden, openFlt.useForAltitude, openFlt.altitudeOffset});
    dbWriteNumbers(file, {openFlt.lodLevel, openFlt.autoLod});

    writeSlotTokens(file, wFrame);
    dbWriteNumbers(file, {wFrame.hidden, wFrame.useForAltitude, wFrame.settingA, wFrame.settingB, wFrame.settingC});

    writeSlotTokens(file, osgFrame);
    dbWriteNumbers(file, {osgFrame.hidden, osgFrame.useForAltitude});

    writeSlotTokens(file, navChart);
    dbWriteNumbers(file, {navChart.hidden, navChart.useForAltitude});
    dbWriteNumbers(file, {navChart.level, navChart.autoLevel});
    dbWriteNumbers(file, {navChart.pickable, navChart.outlineAreas});

    // The tiles, svg and reference parts close the section, in the order in which load reads them.
    tiles.writeSection(file);
    writeSvg(file);
    reference.write(file);
}

float TerrainRep::sightStepAsRead() const
{
    // A terrain never measured keeps the step it was given; reading at the current version
    // measures it, a conversion of its own.
    if (span == 0)
        return sightStep;
    // Rounds a copy of the corner to what the text will hold, so 0.1234567 becomes 0.123457, and
    // then takes the coordinate type that goes with the rounded x and y. The terrain's own corners
    // are not touched.
    auto asRead = [](WCoord c) {
        c.x = asPrintedF(c.x);
        c.y = asPrintedF(c.y);
        c.z = asPrintedF(c.z);
        c.ctype = WCoord::storedType(c.ctype, c.x, c.y);
        return c;
    };
    // The step is a hundredth of the span: a span of 5000 gives 50. The width and height are
    // required by measure but not used. Taking the unrounded corners could write a step that
    // differs from the one derived at the next reading, and so change the file on each save.
    float w = 0, h = 0;
    return measure(asRead(minCorner), asRead(maxCorner), &w, &h) / 100;
}

void TerrainRep::writeSvg(FILE* file) const
{
    dbWriteToken(file, svg.displayName);
    dbWriteToken(file, svg.path);
    dbWriteNumbers(file, {svg.hidden, svg.kind});
    // Nine flags and the terminator. Each flag becomes one character counted from '0', so a first
    // flag of 1 and the rest 0 give "100000000"; readSvg subtracts the same base.
    char flags[10];
    for (int i = 0; i < 9; ++i)
        flags[i] = static_cast<char>('0' + svg.listFlags[i]);
    flags[9] = '\0';
    dbWriteToken(file, flags);
}

// Reading ----------------------------------------------------------------------------------

int TerrainRep::load(FILE* file, int v)
{
    // The reader remembers a failure, so load runs on without early returns and gives the final
    // state as its result. Steps that act on read values or use the file directly ask ok() first.
    SectionReader in(file);
    int globeFlag = 0;
    readView(in, v, &globeFlag);

    // Version 450 has no such line at all. The rotation is in versions 602 to 649 and from 652 on,
    // so 650 and 651 hold the display option alone; a plain "from 602 on" would misread them.
    if (v >= 435 && v != 450) {
        if ((v >= 602 && v <= 649) || v >= 652)
            in.scan(2, "%d\t%f\n", &displayOption, &rotation);
        else
            in.scan(1, "%d\n", &displayOption);
    }

    readImageMember(in, v);
    readElevation(in, v);

    // Each gate must consume exactly the lines its version holds, since the next part starts where
    // this one ends. Settings that an older version lacks keep the value they had.
    if (v >= 27) {
        readSlotTokens(in, coast, kCoastPlace);
        if (v >= 247)
            in.scan(4, "%d\t%d\t%d\t%d\n", &coast.hidden, &coast.step, &coast.autoStep, &coast.pickable);
        else if (v >= 203)
            in.scan(3, "%d\t%d\t%d\n", &coast.hidden, &coast.step, &coast.autoStep);
        else if (v >= 43)
            in.scan(1, "%d\n", &coast.hidden);
    }

    if (v >= 47) {
        readSlotTokens(in, arcInfo, kArcInfoPlace);
        in.scan(1, "%d\n", &arcInfo.hidden);
        if (v >= 246)
            in.scan(3, "%d\t%d\t%d\n", &arcInfo.level, &arcInfo.autoLevel, &arcInfo.pickable);
        // The scan writes straight into the field, so the level is handed to setLevel afterwards.
        // Below version 246 this is the level the member already had.
        if (in.ok())
            arcInfo.setLevel(arcInfo.level);
    }

    if (v >= 77) {
        // These settings stand before the name and path and are thus in place when slotLoad reads
        // the model file.
        if (v >= 666)
            in.scan(2, "%hd\t%d\n", &openFlt.keepModelCoordinates, &openFlt.altitudeMode);
        else if (v >= 662)
            in.scan(1, "%hd\n", &openFlt.keepModelCoordinates);
        readSlotTokens(in, openFlt, kOpenFltPlace);
        if (v >= 600)
            in.scan(3, "%hd\t%hd\t%f\n", &openFlt.hidden, &openFlt.useForAltitude, &openFlt.altitudeOffset);
        else
            in.scan(1, "%hd\n", &openFlt.hidden);
        if (v >= 246)
            in.scan(2, "%d\t%d\n", &openFlt.lodLevel, &openFlt.autoLod);
    }

    if (v >= 144 && in.ok()) {
        // Versions below 149 hold no settings for this member and versions 149 to 329 only
        // settingA and settingB, so both get their starting values after the clean and before
        // anything is read.
        slotClean(wFrame);
        wFrame.settingB = 5;
        wFrame.settingA = 1;
        readSlotTokens(in, wFrame, kWFramePlace);
        if (v >= 600)
            in.scan(5, "%hd\t%hd\t%d\t%d\t%d\n", &wFrame.hidden, &wFrame.useForAltitude, &wFrame.settingA,
                    &wFrame.settingB, &wFrame.settingC);
        else if (v >= 330)
            in.scan(4, "%hd\t%d\t%d\t%d\n", &wFrame.hidden, &wFrame.settingA, &wFrame.settingB, &wFrame.settingC);
        else if (v >= 149)
            in.scan(3, "%hd\t%d\t%d\n", &wFrame.hidden, &wFrame.settingA, &wFrame.settingB);
        else
            in.scan(1, "%hd\n", &wFrame.hidden);
    }

    // Cleaned only when the version holds the part and reading has not failed; otherwise the
    // member stays as it was.
    if (v >= 676 && in.ok()) {
        slotClean(osgFrame);
        readSlotTokens(in, osgFrame, kOsgFramePlace);
        in.scan(2, "%hd\t%hd\n", &osgFrame.hidden, &osgFrame.useForAltitude);
    }

    if (v >= 147) {
        readSlotTokens(in, navChart, kNavChartPlace);
        if (v >= 600)
            in.scan(2, "%hd\t%hd\n", &navChart.hidden, &navChart.useForAltitude);
        else
            in.scan(1, "%hd\n", &navChart.hidden);
        if (v >= 246)
            in.scan(2, "%d\t%d\n", &navChart.level, &navChart.autoLevel);
        if (v >= 455)
            in.scan(2, "%d\t%d\n", &navChart.pickable, &navChart.outlineAreas);
        // The file holds the outline setting and the member's setter takes the opposite: an
        // outlineAreas of 0 asks for filled areas.
        if (in.ok())
            navChart.setFilledAreas(navChart.outlineAreas == 0);
    }

    // This block, like the tiles and the reference below, is read from the file directly and not
    // through the reader. So the reader's state is checked before, and a failure is passed back
    // with fail().
    if (v >= 245 && v <= 288 && in.ok() && !terrainReadRNavBlock(file, v, database))
        in.fail();

    if (v >= 382 && v <= 405 && globeFlag != 0 && in.ok()) {
        // Files of these versions kept the globe set here; the database keeps its own now.
        GlobeImageSet dropped;
        // The set is read only to move the file past it, and is discarded at the end of this
        // block.
        if (!dropped.readGlobe(file, v))
            in.fail();
    }

    if (v >= 461 && in.ok() && !tiles.readSection(file, v))
        in.fail();
    if (v >= 466)
        readSvg(in, v);
    if (v >= 500 && in.ok() && !reference.read(file, v))
        in.fail();

    // Reached after a failed reading too. It sets the members' back pointers again, and a null
    // view changes nothing else.
    attachView(view);
    return in.ok();
}

// Reads the centre and extent in the form of the version, then derives what the file does not
// hold. The globe flag is set only from version 378 on; below that it keeps the caller's 0.
int TerrainRep::readView(SectionReader& in, int v, int* globeFlag)
{
    int ignored = 0;
    // These files hold the edges on either side of the origin instead of a centre and a size.
    // Edges of -30 and 70 give a width of 100 and a centre x of 20.
    if (v <= 24) {
        float a = 0, b = 0, c = 0, d = 0;
        if (in.scan(4, "%f\t%f\t%f\t%f\n", &a, &b, &c, &d)) {
            width = std::fabs(a) + std::fabs(b);
            height = std::fabs(c) + std::fabs(d);
            centre.x = (a + b) * 0.5f;
            centre.y = (c + d) * 0.5f;
            centre.z = 0;
        }
    } else if (v <= 31) {
        in.scan(6, "%d\t%d\t%lf\t%lf\t%f\t%f\n", &ignored, &ignored, &centre.x, &centre.y, &width, &height);
    } else if (v <= 129) {
        in.scan(4, "%lf\t%lf\t%f\t%f\n", &centre.x, &centre.y, &width, &height);
    } else if (v <= 169) {
        in.scan(5, "%lf\t%lf\t%lf\t%f\t%f\n", &centre.x, &centre.y, &centre.z, &width, &height);
    } else if (v == 170) {
        in.scan(6, "%lf\t%lf\t%lf\t%f\t%f\t%d\n", &centre.x, &centre.y, &centre.z, &width, &height, &ignored);
    } else if (v <= 281) {
        in.scan(7, "%lf\t%lf\t%lf\t%f\t%f\t%d\t%f\n", &centre.x, &centre.y, &centre.z, &width, &height, &ignored,
                &storedDistance);
        if (v >= 202)
            in.scan(1, "%f\n", &verticalFactor);
    } else {
        // From here on the centre is a coordinate record. Version 500 brings the two corners, and
        // width and height leave the line below.
        in.coord(centre);
        if (v >= 500) {
            in.coord(minCorner);
            in.coord(maxCorner);
        }
        // The line grows with the version: five values up to 377, the globe flag from 378, the
        // sight step from 390. From 500 on the horizon check takes the lead in place of width and
        // height.
        if (v <= 377)
            in.scan(5, "%f\t%f\t%d\t%f\t%f\n", &width, &height, &ignored, &storedDistance, &verticalFactor);
        else if (v <= 389)
            in.scan(6, "%f\t%f\t%d\t%f\t%f\t%d\n", &width, &height, &ignored, &storedDistance, &verticalFactor,
                    globeFlag);
        else if (v <= 499)
            in.scan(7, "%f\t%f\t%d\t%f\t%f\t%d\t%f\n", &width, &height, &ignored, &storedDistance, &verticalFactor,
                    globeFlag, &sightStep);
        else
            in.scan(5, "%d\t%f\t%f\t%d\t%f\n", &horizonCheck, &storedDistance, &verticalFactor, globeFlag, &sightStep);
    }
    // Nothing is derived from a view that was read only in part.
    if (!in.ok())
        return 0;
    // Older files hold the extent and need the corners; from version 500 on it is the other way
    // round.
    if (v < 500)
        setCornersFromExtent();
    else
        setExtentFromCorners();
    return 1;
}

// The form changes several times: one placed image up to version 276, a named set or a .map file
// after that. The place of the flags line relative to the set also depends on the version.
int TerrainRep::readImageMember(SectionReader& in, int v)
{
    if (v <= 270) {
        // The oldest files place one image by its position and size.
        int ignored = 0;
        WCoord at;
        float w = 0, h = 0;
        if (v <= 24)
            in.scan(5, "%d\t%lf\t%lf\t%f\t%f\n", &ignored, &at.x, &at.y, &w, &h);
        else if (v <= 129)
            in.scan(4, "%lf\t%lf\t%f\t%f\n", &at.x, &at.y, &w, &h);
        else
            in.scan(5, "%lf\t%lf\t%lf\t%f\t%f\n", &at.x, &at.y, &at.z, &w, &h);
        // The first of the two tokens is read and dropped; the second names the image.
        in.token();
        const std::string name = in.token();
        if (v >= 43)
            in.scan(1, "%d\n", &map.hidden);
        if (!in.ok())
            return 0;
        // For these versions only the bounds are taken over; the image name is read but no image
        // is added.
        if (v <= 24) {
            map.setBoundsAround(WCoord(at.x, at.y, 0, 0), w, h);
            return 1;
        }
        map.setBoundsAround(at, w, h);
        // An empty name or a refused image leaves just the bounds. The corners run around the
        // rectangle from the position: at 10, 20 with a width of 30 and a height of 40 they are
        // 10,20 then 10,60 then 40,60 then 40,20.
        if (!name.empty())
            if (MapImage* image = map.addImage(name.c_str(), at))
                image->setCorners(WCoord(at.x, at.y, 0, 0), WCoord(at.x, at.y + h, 0, 0),
                                  WCoord(at.x + w, at.y + h, 0, 0), WCoord(at.x + w, at.y, 0, 0));
        return 1;
    }
    // These versions give the four corners themselves, so the size is read only to pass over it.
    // All four are read before the image is added, and a failure in between adds nothing.
    if (v <= 276) {
        WCoord at;
        float w = 0, h = 0;
        WCoord corners[4];
        in.scan(5, "%lf\t%lf\t%lf\t%f\t%f\n", &at.x, &at.y, &at.z, &w, &h);
        in.token();
        const std::string name = in.token();
        in.scan(1, "%d\n", &map.hidden);
        for (WCoord& c : corners)
            in.coord(c);
        if (!in.ok())
            return 0;
        if (!name.empty())
            if (MapImage* image = map.addImage(name.c_str(), at))
                image->setCorners(corners[0], corners[1], corners[2], corners[3]);
        return 1;
    }

    const std::string name = in.token();
    if (!in.ok())
        return 0;
    // A name that does not fit with its terminator is reported and mapFile stays unchanged.
    // Reading goes on, because the set that follows must still be consumed.
    auto keepName = [&] {
        if (name.size() >= sizeof map.mapFile) {
            terrainReport(("Terrain image member name longer than 255 characters: " + name + "\n").c_str());
            return;
        }
        std::memcpy(map.mapFile, name.c_str(), name.size() + 1);
    };
    // The set is read from the file directly, so a failure has to be passed back to the reader.
    auto readSet = [&] {
        if (in.ok() && !map.readSection(in.file))
            in.fail();
    };
    // Here the hidden flag stands between the name and the set.
    if (v == 277) {
        keepName();
        in.scan(1, "%d\n", &map.hidden);
        readSet();
    } else if (v <= 283) {
        // In versions 278 to 283 the name is taken as a map file whatever its ending, and no set
        // follows in the section.
        slotLoadMap(map, name.c_str());
        if (v == 278)
            in.scan(2, "%d\t%d\n", &map.hidden, &map.sizeLimit);
        else
            in.scan(3, "%d\t%d\t%d\n", &map.hidden, &map.sizeLimit, &map.savedFlag);
    } else if (v <= 308) {
        // In versions 284 to 308 the flags come before the set; from 309 on they come after it.
        // The order decides where the set starts, so the two branches cannot be merged.
        in.scan(3, "%d\t%d\t%d\n", &map.hidden, &map.sizeLimit, &map.savedFlag);
        if (!in.ok())
            return 0;
        if (endsWithMap(name.c_str())) {
            slotLoadMap(map, name.c_str());
        } else {
            keepName();
            readSet();
        }
    } else {
        if (endsWithMap(name.c_str())) {
            slotLoadMap(map, name.c_str());
        } else {
            keepName();
            readSet();
        }
        int ignored = 0;
        // Versions 380 and 381 carry a fourth number, which must be consumed although it is not
        // kept.
        if (v == 380 || v == 381)
            in.scan(4, "%d\t%d\t%d\t%d\n", &map.hidden, &map.sizeLimit, &map.savedFlag, &ignored);
        else
            in.scan(3, "%d\t%d\t%d\n", &map.hidden, &map.sizeLimit, &map.savedFlag);
    }
    return in.ok();
}

int TerrainRep::readElevation(SectionReader& in, int v)
{
    // The elevation file is loaded first and the settings are scanned after it, so the section's
    // values are the last ones written.
    readSlotTokens(in, elev, kElevPlace);
    if (v >= 43) {
        if (v >= 600)
            in.scan(2, "%hd\t%hd\n", &elev.hidden, &elev.useForAltitude);
        else
            in.scan(1, "%hd\n", &elev.hidden);
    }
    if (v >= 126)
        in.scan(2, "%hd\t%hd\n", &elev.hideHeight, &elev.hiddenHeight);
    // The shading line has one value up to version 257, two up to 314, three up to 376 and five
    // after that. The reserved setting stays last, so the two light values are inserted before it.
    if (v >= 127) {
        if (v <= 257)
            in.scan(1, "%hd\n", &elev.shading);
        else if (v <= 314)
            in.scan(2, "%hd\t%f\n", &elev.shading, &elev.shadeIntensity);
        else if (v <= 376)
            in.scan(3, "%hd\t%f\t%hd\n", &elev.shading, &elev.shadeIntensity, &elev.reservedSetting);
        else
            in.scan(5, "%hd\t%f\t%f\t%f\t%hd\n", &elev.shading, &elev.shadeIntensity, &elev.lightHeight,
                    &elev.lightPosition, &elev.reservedSetting);
    }
    if (v >= 376) {
        // The third value is in versions 606 to 649 and again from 686 on; 650 to 685 hold two,
        // and smoothColours then keeps its value.
        if ((v >= 606 && v <= 649) || v >= 686)
            in.scan(3, "%hd\t%hd\t%hd\n", &elev.rasterStep, &elev.useTileBitmaps, &elev.smoothColours);
        else
            in.scan(2, "%hd\t%hd\n", &elev.rasterStep, &elev.useTileBitmaps);
    }
    // Applied after the scan, which would otherwise set the flag again for a member without data.
    if (!elev.hasData())
        elev.useTileBitmaps = 0;
    return in.ok();
}

// Does not use readSlotTokens: blanks in the name become underscores, so "my chart" is kept as
// "my_chart", and the path goes through svg.load.
int TerrainRep::readSvg(SectionReader& in, int v)
{
    const char* name = in.token();
    if (!in.ok())
        return 0;
    setDisplayName(svg.displayName, name, true);
    const std::string path = in.token();
    if (!in.ok())
        return 0;
    // With a path that is accepted and loads, the display name is set anew from the path. When the
    // load gives nothing, the name from the file stays as long as a path is kept.
    if (path.empty()) {
        svg.displayName[0] = '\0';
    } else if (slotSetPath(svg.path, path.c_str(), kSvgPlace) && svg.load(svg.path) > 0) {
        slotSetDisplayName(svg.displayName, svg.path);
    }
    if (!svg.path[0])
        svg.displayName[0] = '\0';
    // Scanned after the load, so the hidden flag and kind of the section prevail.
    in.scan(2, "%d\t%d\n", &svg.hidden, &svg.kind);
    // Versions 500 to 502 have no flags token, so asking for one there would take up the start of
    // the reference record.
    if ((v >= 479 && v <= 499) || v >= 503) {
        const char* flags = in.token();
        // The flags count from 'a' below version 505 and from '0' since: "b" in the one and "1" in
        // the other both give 1.
        const char zero = v < 505 ? 'a' : '0';
        // A token shorter than nine characters leaves the remaining flags unchanged; characters
        // beyond the ninth are ignored.
        for (int i = 0; i < 9 && flags[i]; ++i)
            svg.listFlags[i] = static_cast<std::uint8_t>(flags[i] - zero);
    }
    return in.ok();
}
