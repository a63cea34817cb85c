// The editor's side of the database root: the stream writer, the runtime file writer,
// the database folder loader and the editing operations.
#include <cstdlib>
#include <cstring>

#include "dbmodel/Database.h"
#include "dbmodel/EntRep.h"
#include "dbmodel/RuntimeFileMode.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/IdCounter.h"
#include "foundation/ObjectTypes.h"
#include "foundation/PathHelpers.h"
#include "foundation/Random.h"
#include "foundation/StringHelpers.h"

namespace {

// Scenario side files carry the scenario kind and the format version first.
constexpr const char* kScenarioSideExtension = "scn";

// The main stream receives just the file name as a token, while the scenario's body goes to a file
// of its own in dir. A scenario named north leaves the token north.scn in the stream and its data
// in that file.
void writeScenarioSideFile(ScnRep* scenario, FILE* stream, const char* dir)
{
    char fileName[256];
    std::snprintf(fileName, sizeof fileName, "%s.%s", scenario->name, kScenarioSideExtension);
    dbWriteToken(stream, fileName);
    FILE* side = scenario->openFile("w", dir, fileName);
    if (!side)
        return;
    std::fprintf(side, "%d\t%d\n", TT_Scenario, kDbFormatVersion);
    scenario->write(side);
    std::fclose(side);
}

// "%s_%d" of a text and a number, as a scratch string.
const char* underscored(const char* text, int number)
{
    // The 16 spare characters cover the underscore, the 11 characters of the longest 32-bit number
    // with its sign, and the terminator.
    char* out = strGetNew(static_cast<int>(std::strlen(text)) + 16);
    std::sprintf(out, "%s_%d", text, number);
    return out;
}

}  // namespace

// The argument dir chooses between two layouts. With a folder, scenarios go to side files and the
// sections are handed the folder as well; with null, as saveRt calls it, everything goes into the
// one stream. The items carry no tags, so their order is the format and a reader has to take them
// in the same sequence.
int Database::writeDb(FILE* stream, const char* dir)
{
    // Without the logic definitions' (graphs among them), the network, the navigation or
    // the HMI section the stream would lose its layout: nothing is written.
    if (!logics || !knowledge || !behaviourTrees || !graphs || !networks || !navigation || !hmiSprites)
        return 0;
    std::fprintf(stream, "%d\n", kDbFormatVersion);
    // The first number records the layout: 0 for scenarios in side files, 1 for scenarios inline.
    std::fprintf(stream, "%d\t%d\n", dir ? 0 : 1, id);
    dbWriteToken(stream, defaultName ? defaultName : "NULL");
    // The count -1 means that the database has no shared catalogue, which differs from 0, a
    // catalogue that exists but is empty.
    if (!hasCatalog) {
        std::fprintf(stream, "%d\n", -1);
    } else {
        std::fprintf(stream, "%d\n", catalog.count);
        for (int i = 0; i < catalog.count; ++i)
            if (catalog.items[i])
                catalog.items[i]->write(stream);
    }
    // Terrain is saved here when the database owns it. One that is merely borrowed from a scenario
    // has hasTerrain 0 and is written as -1, like no terrain at all.
    if (!hasTerrain || !terrain) {
        std::fprintf(stream, "%d\n", -1);
    } else {
        std::fprintf(stream, "%d\n", 1);
        terrain->save(stream);
    }
    dbWriteToken(stream, label);
    std::fprintf(stream, "%d\t%d\n", scenarios.count, idCurrent());
    for (int i = 0; i < scenarios.count; ++i) {
        ScnRep* scenario = scenarios.items[i];
        if (!scenario)
            continue;
        if (dir)
            writeScenarioSideFile(scenario, stream, dir);
        else
            scenario->write(stream);
    }
    std::fprintf(stream, "%d\n", reserved);
    logics->write(stream, dir);
    knowledge->write(stream, dir);
    behaviourTrees->write(stream, dir);
    models.write(stream, dir);
    graphs->write(stream, dir);
    networks->write(stream, dir);
    classes.write(stream, dir);
    viewers.write(stream, dir);
    gisViewer->write(stream);
    batches.write(stream, dir);
    patterns->write(stream, dir);
    sqlDatabases.write(stream, dir);
    logCatalog.write(stream);
    // Navigation and the HMI section get a null folder whatever dir is, unlike the sections above.
    navigation->write(stream, nullptr);
    hmiSprites->write(stream, nullptr);
    // A side file that could not be written is a save that failed.
    for (DbSection* section : {logics.get(), knowledge.get(), behaviourTrees.get(), graphs.get()})
        if (section->unwrittenFiles())
            return 0;
    return 1;
}

int Database::saveRt(const char* dir, const char* dbName)
{
    char path[512];
    std::snprintf(path, sizeof path, "%s/%s.rt", dir ? dir : "", dbName ? dbName : "");
    // The sections are tested before the file is opened, because mode "w" empties an existing file
    // at once. A refused save therefore leaves the former runtime file as it was.
    if (!logics || !knowledge || !behaviourTrees || !graphs || !networks || !navigation || !hmiSprites)
        return 0;
    for (int i = 0; i < scenarios.count; ++i)
        if (!scenarios.items[i]->meshes || !scenarios.items[i]->winds || !scenarios.items[i]->roads)
            return 0;
    FILE* stream = std::fopen(path, "w");
    if (!stream)
        return 0;
    const int ok = saveRt(stream);
    // A write the device refused (a full disk) is a save that failed, not a saved file.
    const bool written = !std::ferror(stream);
    // The error flag has to be read before fclose, which ends the stream's life. The close stands
    // first in the condition so that it runs even after a failed write, and its own result counts
    // because buffered data may reach the disk only then.
    return std::fclose(stream) == 0 && written ? ok : 0;
}

// Writes the options, then the database in its inline layout, then the runtime sections. The
// runtime file mode is a process-wide switch held on for the whole of it, so an early return added
// between the two setRuntimeFileMode calls would leave it on for later writers.
int Database::saveRt(FILE* stream)
{
    setRuntimeFileMode(1);
    options.write(stream);
    writeDb(stream, nullptr);
    // The sections the runtime file adds after the stream, in the order loadRt reads them.
    for (int i = 0; i < scenarios.count; ++i)
        scenarios.items[i]->features->writeRt(stream);
    for (int i = 0; i < scenarios.count; ++i)
        scenarios.items[i]->meshes->writeRt(stream);
    for (int i = 0; i < scenarios.count; ++i)
        scenarios.items[i]->winds->writeRt(stream);
    for (int i = 0; i < scenarios.count; ++i)
        scenarios.items[i]->roads->writeRt(stream);
    hmiSprites->writeRt(stream);
    setRuntimeFileMode(0);
    return 1;
}

// The database is a folder whose files share the folder's last name. With dir /data and name
// demos/air, folder becomes /data/demos/air, last is air and the main file is
// /data/demos/air/air.db. The option, plugin, selection and binder files are loaded first, and
// their results are not consulted; the outcome rests on the .db file.
int Database::loadDb(const char* dir, const char* dbName)
{
    clear();
    linked = 0;
    const char* inDir = dir ? dir : "";
    const char* inName = dbName ? dbName : "";
    std::snprintf(folder, sizeof folder, "%s/%s", inDir, inName);
    // A name given with either separator still names the folder below dir.
    for (char* c = folder; *c; ++c)
        if (*c == '\\')
            *c = '/';
    std::snprintf(name, sizeof name, "%s", inName);
    idSetFile(folder);
    char last[256];
    std::snprintf(last, sizeof last, "%s", pathLastName(inName));
    char path[768];
    std::snprintf(path, sizeof path, "%s/%s.opt", folder, last);
    options.load(path);
    // The icon catalogues come after the options because the options hold the paths of the symbol
    // files.
    icons1.load(options.symbolFile);
    icons2.load(options.symbol2525File);
    std::snprintf(path, sizeof path, "%s/%s.plg", folder, last);
    plugins.load(path);
    std::snprintf(path, sizeof path, "%s/%s.vld", folder, last);
    selection.load(path);
    std::snprintf(path, sizeof path, "%s/%s.bdr", folder, last);
    binder.load(path);
    std::snprintf(sourcePath, sizeof sourcePath, "%s/%s.db", folder, last);
    FILE* stream = fileOpen(sourcePath, "r");
    // At this point the database is already cleared and the companion files are loaded, so a 0
    // does not mean that the former content is still there.
    if (!stream)
        return 0;
    // Stays 1 through reading, linking and the post-link step, and is put back on both outcomes
    // below.
    loading = 1;
    char sideDir[256];
    std::snprintf(sideDir, sizeof sideDir, "%s", folder);
    const int ok = readDb(stream, sideDir);
    std::fclose(stream);
    // Linking needs complete records, so it is skipped when reading stopped part way.
    if (ok) {
        options.afterLoad();
        link();
        postLink();
    }
    idFileExists();
    loading = 0;
    return ok;
}

// Takes a scenario into the database and gives it a free name first. The two unnamed arguments
// have no effect. The result is that of sortScenarios, so positions in the list may differ after
// the call.
int Database::addScenario(ScnRep* scenario, int, int)
{
    if (!scenario)
        return 0;
    // An id of -1 means none was given yet. It is assigned before the name is settled, because two
    // of the fallback names contain it.
    if (scenario->id == -1)
        scenario->assignId();
    ScnRep* other = findScenario(scenario->name);
    // A match with the scenario itself is no clash. Otherwise three names are tried in turn: the
    // next numbered one, the type code with the id, and the scenario's own name with the id. The
    // candidate is copied out of the scratch string before further scratch strings are made.
    if (other && other != scenario) {
        char candidate[256];
        std::snprintf(candidate, sizeof candidate, "%s", nextScenarioName(scenario->name));
        if (findScenario(candidate))
            std::snprintf(candidate, sizeof candidate, "%s", underscored(objTypeCode(TT_Scenario), scenario->id));
        if (findScenario(candidate)) {
            char stem[256];
            std::snprintf(stem, sizeof stem, "%s", scenario->name);
            std::snprintf(candidate, sizeof candidate, "%s", underscored(stem, scenario->id));
        }
        scenario->setName(candidate);
    }
    scenarios.add(scenario, 1);
    scenario->dbRoot = this;
    scenario->Base::database = this;
    modified = 1;
    // The first scenario becomes the default one. This follows the renaming, so defaultName holds
    // the name that findScenario will match.
    if (!defaultName)
        defaultName = strDup(scenario->name);
    return sortScenarios();
}

void Database::removeScenario(ScnRep* scenario)
{
    if (!scenario)
        return;
    // A terrain that the database does not own may belong to the scenario about to be deleted. The
    // pointer is dropped first, or it would dangle.
    if (!hasTerrain && terrain && terrain == scenario->terrain)
        terrain = nullptr;
    scenario->clear();
    for (int i = scenarios.count - 1; i >= 0; --i) {
        if (scenarios.items[i] != scenario)
            continue;
        // The slot is emptied before the delete, so the list holds no pointer to a dying scenario
        // while its destructor runs. The pack then closes the gap.
        scenarios.items[i] = nullptr;
        delete scenario;
        scenarios.pack();
        ++scenarios.changes;
        return;
    }
}

// Counts up from the number at the end of the wanted name until a name is free. For raid7 the
// first candidate is raid8; a name without a number starts from 1, so raid gives raid2. A null or
// empty name comes back unchanged.
const char* Database::nextScenarioName(const char* wanted)
{
    if (!wanted || !*wanted)
        return wanted;
    char* head = nullptr;
    char* number = nullptr;
    strSplitNumber(wanted, &head, &number);
    char stem[80];
    std::snprintf(stem, sizeof stem, "%s", head ? head : wanted);
    long long counter = number ? strNumberValue(number) : 1;
    // The candidates all differ, and a scenario can occupy just one of them. With n scenarios, n +
    // 1 attempts are therefore enough to meet a free name.
    for (int i = 0; i < scenarios.count + 1; ++i) {
        ++counter;
        char* candidate = strGetNew(static_cast<int>(std::strlen(stem)) + 20);
        std::sprintf(candidate, "%s%lld", stem, counter);
        if (!findScenario(candidate))
            return candidate;
    }
    return wanted;
}

// Proposes a name without setting it. A scenario that is already in the list finds itself in the
// first test, so its present name counts as taken, whereas addScenario ignores such a match.
const char* Database::uniqueScenarioName(ScnRep* scenario)
{
    if (!scenario)
        return nullptr;
    if (!findScenario(scenario->name))
        return scenario->name;
    const char* next = nextScenarioName(scenario->name);
    if (!findScenario(next))
        return next;
    const char* byKind = underscored(objTypeCode(TT_Scenario), scenario->id);
    if (!findScenario(byKind))
        return byKind;
    // The last resort draws a new id from the counter, so the counter advances in this case alone.
    return underscored(scenario->name, idNext());
}

// Keeps a copy of the name, not the scenario, so a later rename does not carry over. Null clears
// the default, which writeDb then stores as NULL.
void Database::setDefaultScenario(ScnRep* scenario)
{
    std::free(defaultName);
    defaultName = scenario ? strDup(scenario->name) : nullptr;
}

void Database::forgetInScenarios(Base* record)
{
    for (int i = 0; i < scenarios.count; ++i)
        if (scenarios.items[i])
            scenarios.items[i]->forget(record);
}

void Database::forgetInLists(Base* record)
{
    if (!record)
        return;
    for (DbSection* section : {graphs.get(), patterns.get()})
        if (section)
            section->forget(record);
    objListForget(viewers.records, record);
    objListForget(sqlDatabases.records, record);
    objListForget(batches.batches, record);
    if (networks)
        networks->forget(record);
    if (navigation)
        navigation->forget(record);
}

// Offers the record to its possible holders in turn. A scenario or section that answers non-zero
// has taken it and ends the search, while the model, database, viewer, network and navigation
// lists give no answer that is used here, so the search goes on past them.
void Database::removeRecord(Base* record)
{
    // While the database is being destroyed the scenarios are not asked to drop their references.
    if (!destroying && record)
        forgetInScenarios(record);
    if (auto* entity = dynamic_cast<EntRep*>(record))
        for (int i = 0; i < scenarios.count; ++i)
            if (scenarios.items[i] && scenarios.items[i]->removeEntity(entity))
                return;
    if (!record)
        return;
    for (DbSection* section : {logics.get(), knowledge.get(), behaviourTrees.get()})
        if (section && section->remove(record))
            return;
    if (auto* obj = dynamic_cast<BaseObj*>(record))
        models.removeRecord(obj);
    for (DbSection* section : {graphs.get(), patterns.get()})
        if (section && section->remove(record))
            return;
    if (auto* obj = dynamic_cast<BaseObj*>(record)) {
        objListRemove(sqlDatabases.records, obj, -1);
        objListRemove(viewers.records, obj, -1);
    }
    if (networks)
        networks->remove(record);
    if (navigation)
        navigation->remove(record);
}

// The cast keeps the low 16 bits, so a draw of 70000 becomes 4464 and the id can also be negative.
void Database::newId() { id = static_cast<int16_t>(randNext()); }

// Has the dates and values kept for restoreState, which walks the same holders in the same order.
// A section added to one of the two methods has to be added to the other.
void Database::saveState()
{
    stateSaved = 1;
    for (int i = 0; i < scenarios.count; ++i)
        if (scenarios.items[i])
            scenarios.items[i]->saveDate();
    for (DbSection* section : {logics.get(), knowledge.get(), behaviourTrees.get(), graphs.get()})
        if (section)
            section->keepValues();
    objListKeepValues(models.models);
    if (networks)
        networks->keepValues();
    if (navigation)
        navigation->keepValues();
    logCatalog.keepValues();
    objListKeepValues(viewers.records);
}

void Database::restoreState(int force)
{
    // Without force a restore needs an earlier saveState, and clearing the flag makes a second
    // unforced call do nothing. With force it runs even when nothing was saved.
    if (!stateSaved && !force)
        return;
    stateSaved = 0;
    for (int i = 0; i < scenarios.count; ++i)
        if (scenarios.items[i])
            scenarios.items[i]->restoreDate();
    for (DbSection* section : {logics.get(), knowledge.get(), behaviourTrees.get(), graphs.get()})
        if (section)
            section->restoreValues();
    objListClearValues(models.models);
    if (networks)
        networks->restoreValues();
    if (navigation)
        navigation->restoreValues();
    logCatalog.restoreValues();
    objListClearValues(viewers.records);
}

// A real count exists just for the shared catalogue. Without one the result is a yes or no: three
// scenarios with five entries apiece give 1, not 15.
int Database::catalogCount() const
{
    if (hasCatalog)
        return catalog.count;
    for (int i = 0; i < scenarios.count; ++i)
        if (scenarios.items[i] && scenarios.items[i]->catalogCount() > 0)
            return 1;
    return 0;
}

int Database::hasEntities() const
{
    for (int i = 0; i < scenarios.count; ++i)
        if (scenarios.items[i] && scenarios.items[i]->entityCount() > 0)
            return 1;
    return 0;
}

// The options name no field for the two switches these checks consult; both are taken
// as set.
int Database::featuresCheck() const
{
    // The first scenario with a non-zero change count settles the answer. One without a feature
    // set counts as unchanged.
    for (int i = 0; i < scenarios.count; ++i)
        if (const ScnRep* scenario = scenarios.items[i];
            scenario && scenario->features && scenario->features->changeCount())
            return 1;
    return 0;
}

int Database::hmiCheck() const
{
    // The sense is inverted: finding a start batch gives 0, finding none gives 1.
    if (batches.findStart())
        return 0;
    return 1;
}

// Stores a copy, so the caller keeps its own text. Equal texts are not filtered; a caller that
// wants them once asks hasText first.
void Database::addText(const char* text)
{
    char* copy = strDup(text);
    if (copy)
        texts.add(copy);
}

int Database::hasText(const char* text) const
{
    if (!text)
        return 0;
    // The comparison is exact, case included.
    for (int i = 0; i < texts.count; ++i)
        if (texts.items[i] && std::strcmp(texts.items[i], text) == 0)
            return 1;
    return 0;
}

// Builds a name with a leading slash, ready to be appended to a folder: air.db with _hdr.h gives
// /air_hdr.h. The two extra characters are for that slash and the terminator. The result is a
// scratch string, so a caller that keeps it should copy it.
static const char* generatedFileName(const char* dbName, const char* suffix)
{
    const char* stem = strRemoveFirst(dbName ? dbName : "", ".db");
    char* out = strGetNew(static_cast<int>(std::strlen(stem) + std::strlen(suffix)) + 2);
    std::sprintf(out, "/%s%s", stem, suffix);
    return out;
}

const char* Database::headerFileName(const char* dbName) { return generatedFileName(dbName, "_hdr.h"); }

const char* Database::codeFileName(const char* dbName) { return generatedFileName(dbName, "_code.cpp"); }

const char* Database::interfaceFileName(const char* dbName) { return generatedFileName(dbName, "_intf.cpp"); }
