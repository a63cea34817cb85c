// The entity definition record of the database text files: the current layout
// written, every older one read.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "dbmodel/BhvRep.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/InertObj.h"
#include "dbmodel/RecordWord.h"
#include "dbmodel/TextRep.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"

namespace {

// The fewest bytes a selection or a label takes in any version of the format: its
// record base alone is a name token and four numbers, each with its separator.
constexpr int kLeastListedRecordBytes = 10;

// For files before version 350, read swaps the first expression for the second in code1. It
// repeats until nothing is replaced, and that ends because the new text does not contain the old
// one; keep it so when changing either.
const char* const kOldOsgOffset = "ovOsg::sim2osg(0, 0, db->sim_3d.dt_offz)";
const char* const kNewOsgOffset = "osg::Vec3f(0,0,db->sim_3d.dt_offz)";

// A behaviour-tree record that old layouts embed in an entity: read to keep
// the stream aligned, then dropped.
class SkippedRecord : public InertObj {
public:
    SkippedRecord() : InertObj(137, nullptr) {}
};

// Lays a reference out as readModelRef scans it from version 520 on, so the two must change
// together, with a new version branch there.
void writeModelRef(FILE* file, const ModelRef& ref)
{
    dbWriteValues(file, {ref.modelWord1, ref.modelWord2, ref.scale, ref.tripleA[0], ref.tripleA[1], ref.tripleA[2]});
    dbWriteToken(file, ref.path ? ref.path : "NULL\n");
    dbWriteValues(file, {ref.tripleB[0], ref.tripleB[1], ref.tripleB[2]});
}

// Versions 486 to 499 and from 512 on hold all three numbers of tripleB, the others only the
// third. Version 505 goes back to one number, so a single lower bound will not do.
bool tripleBComplete(int v) { return (v >= 486 && v <= 499) || v >= 512; }

// The copy is the caller's to free. An empty token gives null, so a null extraText, written as "",
// comes back as null.
char* tokenOrNull(const char* token) { return (token && *token) ? strDup(token) : nullptr; }

}  // namespace

// The order of these calls is the file layout: read takes the parts in the same sequence, with
// nothing in the file to tell one from the next.
void EntRep::write(FILE* file)
{
    EntScnRep::write(file);
    writeHeader(file);
    dbWriteNumbers(file, {recordWord2, place().active()});
    dbWriteValues(file, {recordWord3, symbolKind, symbolId, iconScale, symbolParam, iconWord2, iconWord1});
    dbWriteNumbers(file, {editorX, editorY});
    events.write(file);
    code1.write(file);
    code2.write(file);
    codePair.write(file);
    objListWrite(file, slct_logk);
    objListWrite(file, slct_know);
    facts.write(file);
    objListWrite(file, slct_modl);
    // A null class name comes back from the file as the text "Entity", not as null.
    dbWriteToken(file, className ? className : "Entity");
    orders.write(file);
    dbWriteToken(file, iconPath ? iconPath : "NULL\n");
    writeModelRef(file, modelRef1);
    writeModelRef(file, modelRef2);
    dbWriteToken(file, extraText ? extraText : "");
    dbWriteToken(file, sourceName ? sourceName : "default");
    dbWriteNumbers(file, {recordWord1});
    objListWrite(file, labl_logk);
    objListWrite(file, labl_know);
    objListWrite(file, labl_modl);
    objListWrite(file, slct_bhvt);
    objListWrite(file, labl_bhvt);
    labelStyle.write(file);
}

// A missing count is not damage: it returns true and adds nothing.
bool EntRep::readSelections(FILE* file, int version, ObjList& list, int refKind)
{
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1)
        return true;
    // Checked before the loop makes a record: a count of 1000 needs 10000 bytes still to come at
    // 10 bytes each.
    if (n > 0 && !streamHoldsCount(file, n, kLeastListedRecordBytes))
        return false;
    for (int i = 0; i < n && !feof(file); ++i) {
        BhvRep* ref = newSelectionToRead(refKind);
        const long before = ftell(file);
        ref->read(file, version);
        // A record that took nothing from the stream would be made again for the rest of the
        // count, so the first such one is deleted and ends the list.
        if (!streamMovedOn(file, before)) {
            delete ref;
            break;
        }
        if (!list.add(ref))  // made just now: no search for it
            delete ref;
    }
    return true;
}

bool EntRep::readLabels(FILE* file, int version, ObjList& list)
{
    list.clear(0);
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1)
        return true;
    if (n > 0 && !streamHoldsCount(file, n, kLeastListedRecordBytes))
        return false;
    // The runtime has no use for labels: each is read and dropped.
    for (int i = 0; i < n && !feof(file); ++i) {
        TextRep label(0, 0);
        const long before = ftell(file);
        label.read(file, version);
        if (!streamMovedOn(file, before))
            break;
    }
    return true;
}

// Picks the scan by version; what a layout lacks keeps ModelRef's defaults, so at version 142 only
// modelWord1 and scale come before the path. Only the first reference has the two short layouts,
// as the second is not in files before version 151.
static void readModelRef(EntRep& entity, FILE* file, int v, ModelRef& ref, bool first)
{
    ref = ModelRef{};
    int scanned = 0;
    if (first && v == 142)
        scanned = dbScan(file, "%hd\t%f\n", &ref.modelWord1, &ref.scale);
    else if (first && v <= 149)
        scanned = dbScan(file, "%hd\t%f\t%f\t%f\n", &ref.modelWord1, &ref.scale, &ref.tripleA[0], &ref.tripleA[1]);
    else if (v <= 519)
        scanned = dbScan(file, "%hd\t%f\t%f\t%f\t%f\n", &ref.modelWord1, &ref.scale, &ref.tripleA[0], &ref.tripleA[1],
                         &ref.tripleA[2]);
    else
        scanned = dbScan(file, "%hd\t%hd\t%f\t%f\t%f\t%f\n", &ref.modelWord1, &ref.modelWord2, &ref.scale,
                         &ref.tripleA[0], &ref.tripleA[1], &ref.tripleA[2]);
    (void)scanned;
    char* path = strDup(dbReadToken(file));
    entity.setModelFile(ref, path, 0);
    free(path);
    if (v >= 167) {
        if (tripleBComplete(v))
            scanned = dbScan(file, "%f\t%f\t%f\n", &ref.tripleB[0], &ref.tripleB[1], &ref.tripleB[2]);
        else
            scanned = dbScan(file, "%f\n", &ref.tripleB[2]);
    }
}

void EntRep::read(FILE* file, int v)
{
    damaged = false;
    // A count the file cannot hold stops the read: the caller refuses the entity.
    const auto stopped = [this](bool whole) {
        damaged = !whole;
        return damaged;
    };
    // Held here and put into the placement as the last step, so a read that stops on a damaged
    // count leaves the placement's active flag as it was.
    int16_t active = place().active();
    if (v <= 25) {
        Base::read(file, v);
        float x = 0, y = 0, z = 0, heading = 0;
        // Four values are enough to place the entity; recordWord2 and active keep their values if
        // the line ends there.
        if (dbScan(file, "%f\t%f\t%f\t%f\t%hd\t%hd\n", &x, &y, &z, &heading, &recordWord2, &active) >= 4) {
            place().setX(x);
            place().setY(y);
            place().setZ(z);
            place().setHeading(heading);
        }
        placeOnGround();
    } else {
        EntScnRep::read(file, v);
        readHeader(file, v);
        if (dbScan(file, "%hd\t%hd\n", &recordWord2, &active) != 2)
            active = 1;
    }

    int16_t lead = 0;
    int32_t colour = 0;
    if (v <= 24)
        (void)dbScan(file, "%hd\t%hd\n", &lead, &symbolKind);
    else if (v <= 28)
        (void)dbScan(file, "%hd\t%hd\t%d\n", &lead, &symbolKind, &colour);
    else if (v <= 85)
        (void)dbScan(file, "%hd\t%hd\t%hd\t%d\n", &lead, &symbolKind, &symbolId, &colour);
    else if (v == 86)
        (void)dbScan(file, "%hd\t%hd\t%hd\t%f\t%hd\t%d\n", &lead, &symbolKind, &symbolId, &iconScale, &symbolParam,
                     &colour);
    else if (v <= 213)
        (void)dbScan(file, "%hd\t%hd\t%hd\t%hd\t%f\t%hd\t%d\n", &lead, &recordWord3, &symbolKind, &symbolId, &iconScale,
                     &symbolParam, &colour);
    else if (v <= 216)
        (void)dbScan(file, "%hd\t%hd\t%hd\t%hd\t%f\t%hd\n", &lead, &recordWord3, &symbolKind, &symbolId, &iconScale,
                     &symbolParam);
    else if (v <= 232)
        (void)dbScan(file, "%hd\t%hd\t%hd\t%hd\t%f\t%hd\t%hd\n", &lead, &recordWord3, &symbolKind, &symbolId,
                     &iconScale, &symbolParam, &iconWord2);
    else if (v <= 553)
        (void)dbScan(file, "%hd\t%hd\t%hd\t%hd\t%f\t%hd\t%hd\t%hd\n", &lead, &recordWord3, &symbolKind, &symbolId,
                     &iconScale, &symbolParam, &iconWord2, &iconWord1);
    else
        (void)dbScan(file, "%hd\t%hd\t%hd\t%f\t%hd\t%hd\t%hd\n", &recordWord3, &symbolKind, &symbolId, &iconScale,
                     &symbolParam, &iconWord2, &iconWord1);
    // Up to version 213 the colour stands on the icon line, and EntScnRep::read has just set it to
    // 0 for those it read. From 214 on it is on the unit line and must not be overwritten here.
    if (v < 214)
        place().setColour(colour);
    if (v >= 39)
        (void)dbScan(file, "%hd\t%hd\n", &editorX, &editorY);
    if (std::isnan(iconScale))
        iconScale = 1.0f;
    // Before version 568 these symbol kinds get a fixed scale in place of the one just scanned, so
    // kind 7 with 2.0 in the file ends at 8.0. Other kinds, such as 3, keep the file's value.
    if (v < 568) {
        if (symbolKind == 1 || symbolKind == 7)
            iconScale = 8.0f;
        else if (symbolKind == 6 || symbolKind == 8)
            iconScale = 15.0f;
        else if (symbolKind == 2)
            iconScale = 5.0f;
    }

    events.read(file, v);
    code1.read(file, v);
    code2.read(file, v);
    codePair.read(file, v);
    if (v < 350)
        while (code1.replaceText(kOldOsgOffset, kNewOsgOffset) > 0) {
        }

    if (stopped(readSelections(file, v, slct_logk, kEntLogkKind)))
        return;
    if (v >= 15) {
        if (stopped(readSelections(file, v, slct_know, kEntKnowKind)))
            return;
        facts.read(file, v);
    }
    if (v >= 25 && stopped(readSelections(file, v, slct_modl, kEntModlKind)))
        return;
    if (v >= 41) {
        free(className);
        className = tokenOrNull(dbReadToken(file));
    }
    if (v >= 50)
        orders.read(file, v);
    if (v >= 80) {
        const char* token = dbReadToken(file);
        free(iconPath);
        // The word NULL stands for no path. The token is copied here, before readModelRef reads
        // the next one.
        iconPath = strcmp(token, "NULL") == 0 ? nullptr : tokenOrNull(token);
        if (v >= 142) {
            readModelRef(*this, file, v, modelRef1, true);
            if (v >= 151)
                readModelRef(*this, file, v, modelRef2, false);
            else
                modelRef2 = ModelRef{};
        }
    }
    if (v >= 221) {
        free(extraText);
        extraText = tokenOrNull(dbReadToken(file));
    }
    if (v >= 381) {
        setSourceName(dbReadToken(file));
        if (v >= 452)
            (void)dbScan(file, "%hd\n", &recordWord1);
    }
    if (v >= 415) {
        // The lists follow one another in the stream, and || stops at the first damaged one, so
        // nothing is read from a position that no longer fits.
        if (stopped(readLabels(file, v, labl_logk)) || stopped(readLabels(file, v, labl_know)) ||
            stopped(readLabels(file, v, labl_modl)))
            return;
        // The old trees go before the new ones are read. Each slot is emptied before its record is
        // deleted, so the list does not point at a dead record meanwhile.
        for (int i = 0; i < slct_bhvt.count; ++i) {
            BaseObj* ref = slct_bhvt.items[i];
            slct_bhvt.items[i] = nullptr;
            if (ref) {
                ref->clear();
                delete ref;
            }
        }
        slct_bhvt.clear(0);
        labl_bhvt.clear(0);
        if (v >= 458 && v <= 464) {
            SkippedRecord tree;
            tree.BaseObj::read(file, v);
        }
        // Trees and their labels came in at different versions: 460 has the embedded record and
        // labels, 470 has trees and labels, 490 has neither, and from 500 on both are there.
        if (((v >= 465 && v <= 484) || v >= 500) && stopped(readSelections(file, v, slct_bhvt, kEntBhvTKind)))
            return;
        if (((v >= 458 && v <= 484) || v >= 500) && stopped(readLabels(file, v, labl_bhvt)))
            return;
    }
    if (v >= 554)
        labelStyle.read(file, v);
    else
        labelStyle.option0 = lead == 0 ? 1 : 0;
    place().setActive(active);
}

// Without a folder the record follows in the same stream. With one, the stream holds just a file
// name, and the entity stays as it is if that file does not open.
void EntRep::readFromSideFile(FILE* file, int version, const char* folder)
{
    if (!folder) {
        read(file, version);
        return;
    }
    char* token = strDup(dbReadToken(file));
    FILE* side = openFile("r", folder, token);
    free(token);
    if (!side)
        return;
    int sideKind = 0, sideVersion = 0;
    // The side file is read by the version in its own first line, which may differ from that of
    // the file naming it. The kind is scanned only to get past it.
    if (dbScan(side, "%d\t%d\n", &sideKind, &sideVersion) == 2)
        read(side, sideVersion);
    fclose(side);
}
