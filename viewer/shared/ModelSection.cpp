/*
 * Loads and saves the model list as nested records: a count, then each model with its own count of
 * articulated parts. Reading follows the layout of the file's version and leaves fields that
 * version lacks at their defaults; writing uses the newest layout. Values are matched by position,
 * so a new field needs a version branch in the reader as well as a place in the writer. The lists
 * own their records, and a record that fails to load or to be added is deleted on the spot.
 */
#include "shared/ModelSection.h"

#include <cstdlib>

#include "shared/DbLines.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringHelpers.h"

luArticulatedPart::~luArticulatedPart()
{
    free(name);
    free(nodeName);
}

int luArticulatedPart::read(FILE* in)
{
    // The && chain scans in file order and stops at the first bad line, leaving the later fields
    // untouched.
    return dbScanText(in, name) && dbScanText(in, nodeName) &&
           dbScanLine(in, "%lf\t%lf\t%lf\n", &pivot[0], &pivot[1], &pivot[2]) &&
           dbScanLine(in, "%d\t%d\t%d\t%d\n", &nodeType, &yawAxis, &pitchAxis, &rollAxis) &&
           dbScanLine(in, "%f\t%f\t%f\n", &minimum[0], &minimum[1], &minimum[2]) &&
           dbScanLine(in, "%f\t%f\t%f\n", &maximum[0], &maximum[1], &maximum[2]);
}

void luArticulatedPart::write(FILE* out)
{
    dbWriteToken(out, name);
    dbWriteToken(out, nodeName);
    // %f keeps six decimals, so a pivot of 0.12345678 is saved as 0.123457.
    fprintf(out, "%f\t%f\t%f\n", pivot[0], pivot[1], pivot[2]);
    fprintf(out, "%d\t%d\t%d\t%d\n", nodeType, yawAxis, pitchAxis, rollAxis);
    fprintf(out, "%f\t%f\t%f\n", minimum[0], minimum[1], minimum[2]);
    fprintf(out, "%f\t%f\t%f\n", maximum[0], maximum[1], maximum[2]);
}

luModel::~luModel()
{
    free(name);
    free(file);
}

int luModel::read(FILE* in, int version)
{
    if (!dbScanText(in, name) || !dbScanText(in, file))
        return 0;
    if (!dbScanLine(in, "%lf\t%lf\t%lf\n", &offset[0], &offset[1], &offset[2]))
        return 0;
    // Files up to version 9 have no eye line; scanning for one would consume the angles instead.
    if (version > 9 && !dbScanLine(in, "%lf\t%lf\t%lf\n", &eye[0], &eye[1], &eye[2]))
        return 0;
    if (!dbScanLine(in, "%f\t%f\t%f\n", &yaw, &pitch, &roll))
        return 0;

    // Line 6: scale, and the disabled flag from 12 on.
    if (version > 11) {
        if (!dbScanLine(in, "%f\t%hd\n", &scale, &disabled))
            return 0;
    } else if (!dbScanLine(in, "%f\n", &scale)) {
        return 0;
    }

    // Line 7: the flags; smoothing sat here until 21, the clone mode came at 23.
    int ok;
    // Version 22 and versions below 7 both hold four flags, but not the same four: the second is
    // grounded in the former and smoothing in the latter.
    if (version > 22)
        ok = dbScanLine(in, "%hd\t%hd\t%hd\t%hd\t%hd\n", &preload, &cloneMode, &grounded, &clamped, &lighted);
    else if (version == 22)
        ok = dbScanLine(in, "%hd\t%hd\t%hd\t%hd\n", &preload, &grounded, &clamped, &lighted);
    else if (version >= 7)
        ok = dbScanLine(in, "%hd\t%hd\t%hd\t%hd\t%hd\n", &preload, &smoothing, &grounded, &clamped, &lighted);
    else
        ok = dbScanLine(in, "%hd\t%hd\t%hd\t%hd\n", &preload, &smoothing, &grounded, &clamped);
    if (!ok)
        return 0;

    // Line 8: trace and clue settings, from 11 on.
    if (version > 24)
        ok = dbScanLine(in, "%hd\t%hd\t%hd\t%hd\t%f\t%f\n", &trace, &clueLine, &showName, &showClue, &clueSize,
                        &clueLookAt);
    else if (version >= 15)
        ok = dbScanLine(in, "%hd\t%hd\t%hd\t%f\t%f\n", &trace, &clueLine, &showClue, &clueSize, &clueLookAt);
    else if (version >= 11)
        ok = dbScanLine(in, "%hd\t%hd\n", &trace, &showClue);
    // Below version 11 no line is scanned here, and ok still holds the success of the flags line.
    if (!ok)
        return 0;

    // Line 9 and the part records.
    int n = 0;
    if (!dbScanCount(in, &n))
        return 0;
    for (int i = 0; i < n; ++i) {
        auto* part = new luArticulatedPart;
        if (!part->read(in)) {
            // The part is not in the list yet, so nothing else would free it. Parts added earlier
            // stay with the model.
            delete part;
            return 0;
        }
        if (!parts.add(part, 0))
            delete part;
    }

    // Line 10: smoothing, from 22 on.
    if (version > 23)
        return dbScanLine(in, "%hd\t%f\t%f\t%f\n", &smoothing, &repositionGap, &cycles, &factor);
    // Versions 22 and 23 store two of the four values; cycles and factor keep their defaults.
    if (version >= 22)
        return dbScanLine(in, "%hd\t%f\n", &smoothing, &repositionGap);
    return 1;
}

// Matches the branches that read takes for versions above 24; a change to either must be made in
// both.
void luModel::write(FILE* out)
{
    dbWriteToken(out, name);
    dbWriteToken(out, file);
    fprintf(out, "%f\t%f\t%f\n", offset[0], offset[1], offset[2]);
    fprintf(out, "%f\t%f\t%f\n", eye[0], eye[1], eye[2]);
    fprintf(out, "%f\t%f\t%f\n", yaw, pitch, roll);
    fprintf(out, "%f\t%d\n", scale, disabled);
    fprintf(out, "%d\t%d\t%d\t%d\t%d\n", preload, cloneMode, grounded, clamped, lighted);
    fprintf(out, "%d\t%d\t%d\t%d\t%f\t%f\n", trace, clueLine, showName, showClue, clueSize, clueLookAt);
    // The count must equal the number of records that follow, since read relies on it to find the
    // smoothing line.
    fprintf(out, "%d\n", parts.count);
    for (int i = 0; i < parts.count; ++i)
        parts.items[i]->write(out);
    fprintf(out, "%d\t%f\t%f\t%f\n", smoothing, repositionGap, cycles, factor);
}

luArticulatedPart* luModel::findPart(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < parts.count; ++i)
        if (strEqual(parts.items[i]->name, name))
            return parts.items[i];
    return nullptr;
}

luArticulatedPart* luModel::addPart(const char* name)
{
    if (!name || !*name)
        name = kNewRecordName;
    // Checked after the substitution above, so a second unnamed part is refused until the first
    // "<new>" is renamed.
    if (findPart(name))
        return nullptr;
    auto* part = new luArticulatedPart;
    // The part gets its own copy because its destructor frees the name.
    part->name = strDup(name);
    if (!parts.add(part)) {
        delete part;
        return nullptr;
    }
    return part;
}

void luModel::removePart(luArticulatedPart* part)
{
    for (int i = 0; i < parts.count; ++i) {
        if (parts.items[i] == part) {
            parts.removeAt(i, 1);
            // Stops here because the removal changes the count and the positions the loop runs on.
            return;
        }
    }
}

void luModels::clear() { models.clear(1); }

// Adds to the models already held, so a reload needs clear first. On failure the models read so
// far remain in the list.
int luModels::read(FILE* in, int version)
{
    int n = 0;
    if (!dbScanCount(in, &n))
        return 0;
    for (int i = 0; i < n; ++i) {
        auto* model = new luModel;
        if (!model->read(in, version)) {
            delete model;
            return 0;
        }
        if (!models.add(model, 0))
            delete model;
    }
    return 1;
}

void luModels::write(FILE* out)
{
    fprintf(out, "%d\n", models.count);
    for (int i = 0; i < models.count; ++i)
        models.items[i]->write(out);
}

// A linear search in list order: of two models with equal names, the later one can't be found by
// name.
luModel* luModels::find(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < models.count; ++i)
        if (strEqual(models.items[i]->name, name))
            return models.items[i];
    return nullptr;
}
