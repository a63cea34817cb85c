/*
 * Loads, saves, searches and edits the models of a database. Without a folder the models stand
 * inline in the database file; with one, that file holds only their names and each model goes to
 * its own side file. A trailer of texts, paths and a flag follows the models, with fields that
 * depend on the version. Lookups by kind test the models themselves for kind 38 and then search
 * inside each. bindAll hands this list to every model for links across models, so it belongs after
 * the whole list has been read.
 */
#include "dbmodel/ModelList.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/RecordWord.h"
#include "dbmodel/SideFiles.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/InstallFolders.h"
#include "foundation/StringCopy.h"

namespace {
constexpr int kModelKind = 38;
constexpr const char* kModelExtension = kModelSideFile.extension;

template <size_t N>
void copyCut(char (&field)[N], const char* text)
{
    // strncpy writes no terminator when the text fills its limit, hence the next line; an 80-byte
    // field keeps at most 79 characters.
    strncpy(field, text ? text : "", N - 1);
    field[N - 1] = '\0';
}

// Null and empty text both become null, so an unset path has one form only. The copy is released
// with free.
char* heapCopyOrNull(const char* text) { return (text && *text) ? strDup(text) : nullptr; }
}  // namespace

ModelList::~ModelList()
{
    deleteAll();
    free(path1);
    free(path2);
}

// The old text is freed before the new one is copied, so the argument must not be path1 itself.
// setPath2 has the same rule.
void ModelList::setPath1(const char* path)
{
    free(path1);
    path1 = heapCopyOrNull(path);
}

void ModelList::setPath2(const char* path)
{
    free(path2);
    path2 = heapCopyOrNull(path);
}

void ModelList::deleteAll()
{
    for (int i = 0; i < models.count; ++i) {
        ModelRep* model = at(i);
        // Emptied before the model is torn down, so the list holds no pointer to a model that is
        // being deleted.
        models.items[i] = nullptr;
        model->clear();
        delete model;
    }
    models.clear(0);
}

int ModelList::read(FILE* file, int version, const char* folder)
{
    // The old models go before anything is read, so a failed read does not bring them back; the
    // list then holds the models read up to the failure.
    deleteAll();
    int count = 0;
    if (dbScan(file, "%d\n", &count) != 1 || count < 0)
        return 0;
    for (int i = 0; i < count; ++i) {
        // A count beyond what the file holds is damage, not a reason to make models.
        if (feof(file) || ferror(file))
            return 0;
        auto* model = new ModelRep("");
        model->x = 100;
        // Places the models in a column 50 apart: the first gets y 100, the third 200. A model
        // whose side file cannot be opened keeps this place.
        model->y = 100 + 50 * i;
        if (!folder) {
            // A model that leaves the stream where it was counts as damaged, or a wrong count
            // would fill the list with blank models.
            const long before = ftell(file);
            model->read(file, version);
            if (model->readDamaged() || !streamMovedOn(file, before)) {
                delete model;
                return 0;
            }
        } else {
            const std::string fileName = dbReadToken(file);
            FILE* side = model->openFile("r", folder, kModelExtension, fileName.c_str());
            if (side) {
                int kind = 0;
                int sideVersion = 0;
                // Stays false when the two header numbers are missing, so a side file without them
                // is treated like a damaged one.
                bool whole = false;
                if (dbScan(side, "%d\t%d\n", &kind, &sideVersion) == 2) {
                    model->read(side, sideVersion);
                    version = sideVersion;
                    whole = !model->readDamaged();
                }
                fclose(side);
                if (!whole) {
                    // Nothing of a damaged side file is kept, so a save cannot replace it.
                    printf("Cannot read model file <%s>!!\n", model->getFilePath());
                    if (FILE* log = simOutLog())
                        fprintf(log, "Cannot read model file <%s>!!\n", model->getFilePath());
                    // A damaged side file ends the whole read, whereas one that cannot be opened
                    // costs only its contents and the loop goes on.
                    delete model;
                    return 0;
                }
            } else {
                // Keep the model under the name the database file gives it, so that
                // the next save does not replace it with an empty "Mdl".
                printf("Cannot open model file <%s>!!\n", model->getFilePath());
                if (FILE* log = simOutLog())
                    fprintf(log, "Cannot open model file <%s>!!\n", model->getFilePath());
                model->setNameRaw(fileName.c_str(), 1);
            }
        }
        models.add(model);
    }
    readTrailer(file, version);
    // The trailer has no result of its own: if it is cut short the read still returns 1, and only
    // a stream error gives 0.
    return ferror(file) ? 0 : 1;
}

// Takes the fields in the order writeTrailer puts them, leaving out those an older file lacks.
// Version 200 has text1, path1 and flag; version 400 has path2 and text2 before the flag; text3
// comes only after 520. Fields that are left out keep their current values.
void ModelList::readTrailer(FILE* file, int version)
{
    if (version > 180) {
        copyCut(text1, dbReadToken(file));
        setPath1(pathUpgradeVersion(dbReadToken(file)));
    }
    if (version > 307) {
        setPath2(pathUpgradeVersion(dbReadToken(file)));
        copyCut(text2, dbReadToken(file));
    }
    // Without a readable flag the position of text3 is unknown, so reading stops here.
    if (version > 183)
        if (dbScan(file, "%d\n", &flag) != 1)
            return;
    if (version > 520)
        copyCut(text3, dbReadToken(file));
}

void ModelList::write(FILE* file, const char* folder)
{
    fprintf(file, "%d\n", models.count);
    for (int i = 0; i < models.count; ++i) {
        ModelRep* model = at(i);
        if (!folder) {
            model->write(file);
            continue;
        }
        // This name is what read later passes to openFile to find the side file.
        dbWriteToken(file, model->name);
        model->writeSideFile(folder, kModelExtension, kModelSideFile.kindCode);
    }
    writeTrailer(file);
}

// Writes the full set whatever version was loaded, which is the layout readTrailer expects above
// version 520.
void ModelList::writeTrailer(FILE* file) const
{
    dbWriteToken(file, text1);
    dbWriteToken(file, path1);
    dbWriteToken(file, path2);
    dbWriteToken(file, text2);
    // Any nonzero flag is stored as 1.
    fprintf(file, "%d\n", flag ? 1 : 0);
    dbWriteToken(file, text3);
}

void ModelList::relink()
{
    for (int i = 0; i < models.count; ++i)
        at(i)->relink();
    // Sorted only after every model has been relinked, since sorting moves the entries that the
    // loop walks by index.
    objListSortByName(models);
}

void ModelList::bindAll()
{
    for (int i = 0; i < models.count; ++i)
        at(i)->linkAll(this);
}

ModelRep* ModelList::find(const char* name) { return static_cast<ModelRep*>(objListFind(models, name)); }

ModelRep* ModelList::findById(int id) const { return static_cast<ModelRep*>(objListFindById(models, id)); }

// Goes model by model, so a match inside an earlier model wins over one in a later model.
BaseObj* ModelList::findByName(int kind, const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < models.count; ++i) {
        ModelRep* model = at(i);
        if (kind == kModelKind && strcmp(model->name, name) == 0)
            return model;
        if (BaseObj* found = model->findByName(kind, name))
            return found;
    }
    return nullptr;
}

BaseObj* ModelList::findByKindId(int kind, int id) const
{
    for (int i = 0; i < models.count; ++i) {
        ModelRep* model = at(i);
        if (kind == kModelKind && model->id == id)
            return model;
        if (BaseObj* found = model->findByKindId(kind, id))
            return found;
    }
    return nullptr;
}

ModelRep* ModelList::add(ModelRep* model)
{
    if (!model)
        return nullptr;
    objListAddSorted(models, model);
    return model;
}

ModelRep* ModelList::addNew(const char* name)
{
    // The start value of 50 puts the first model at y 150. Otherwise the new one goes 100 below
    // the largest y: with models at 150 and 250 it gets 350.
    int lowest = 50;
    for (int i = 0; i < models.count; ++i)
        if (at(i)->y > lowest)
            lowest = at(i)->y;
    auto* model = new ModelRep(name ? name : "");
    model->x = 100;
    model->y = 100 + lowest;
    objListAddSorted(models, model);
    return model;
}

int ModelList::renameModel(const char* oldName, const char* newName)
{
    // Tested before the old name is looked up, so renaming a model to its own name also returns 0.
    if (find(newName))
        return 0;
    if (ModelRep* model = find(oldName))
        model->rename(newName, 0);
    return 1;
}

void ModelList::removeModel(ModelRep* model)
{
    if (!model)
        return;
    // Called through the model itself, so it has to come before the model is taken out of the
    // list.
    model->forget(model);
    objListRemove(models, model, 1);
}

void ModelList::removeRecord(BaseObj* record)
{
    if (!record)
        return;
    // A model is an entry of this list, while other records sit inside a model; the loop below
    // hands such a record to the first model that contains it and does nothing when none does.
    if (record->kind == kModelKind) {
        removeModel(static_cast<ModelRep*>(record));
        return;
    }
    for (int i = 0; i < models.count; ++i) {
        if (at(i)->containsRecord(record)) {
            at(i)->removeRecord(record);
            return;
        }
    }
}

int ModelList::hasRecords(int kind) const
{
    for (int i = 0; i < models.count; ++i)
        if (at(i)->countKind(kind) > 0)
            return 1;
    return 0;
}

// Appends to what the list already holds, whereas collectReferrers empties its output first.
void ModelList::collectEnabled(KArray<BaseObj>* list) const
{
    for (int i = 0; i < models.count; ++i)
        at(i)->collectEnabled(list);
}

KArray<BaseObj>* ModelList::getAll(int kind) const
{
    if (kind != kModelKind)
        return nullptr;
    auto* all = new KArray<BaseObj>;
    // Copies the entries only, so the result points at the same models that this list owns.
    all->addAll(const_cast<DArray<BaseObj>&>(models));
    return all;
}

int ModelList::collectReferrers(const BaseObj* record, KArray<BaseObj>* out) const
{
    if (!out)
        return 0;
    // Emptied first, so the returned count covers this record's referrers alone.
    out->removeAll();
    for (int i = 0; i < models.count; ++i)
        at(i)->collectReferrers(record, out);
    return out->count;
}
