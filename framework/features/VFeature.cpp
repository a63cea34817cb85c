/*
 * Implements the base that features such as TrajRep build on: the name, the display settings, the
 * link to a data-model definition with the values held for it, and the text record that saves
 * them. The definition is borrowed and is not deleted here, while the values (userData, counted)
 * and the dataModel are let go in releaseRunParts. load mirrors the order of write, older levels
 * having shorter layouts, and afterLoad then names and tidies the loaded values. A copy first
 * frees what its target held, then gets values of its own and no id. Posting and looking up
 * definitions go through the manager and give 0 or null without one.
 */
#include "features/VFeature.h"

#include <cstring>
#include <string>

#include "dbmodel/CInterface.h"
#include "dbmodel/DModRep.h"
#include "dbmodel/Database.h"
#include "dbmodel/EventRing.h"
#include "dbmodel/GlView.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/ScnRep.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/TerrainLink.h"
#include "dbmodel/UsrInterface.h"
#include "features/FeatureFilePath.h"
#include "features/FeatureHooks.h"
#include "features/FeatureMessage.h"
#include "features/FeatureMgr.h"
#include "features/ViewModes.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Identifiers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringEdit.h"
#include "foundation/StringSearch.h"
#include "simobjects/Ov_DataModel.h"

namespace {
// Data-model names of the records hold at most this many characters.
constexpr int kDataModelNameMax = 79;
}  // namespace

// Root starts without a name; text is tried first, and namePrefix() supplies one when text is
// null, empty or leaves the name empty.
VFeature::VFeature(int kind_, const char* text, FeatureMgr* owner)
    : Root(kFeatureObjectKind, nullptr), manager(owner), featureKind(kind_)
{
    initTextBuffer(&kmlText);
    if (text && *text)
        setNameIfNew(text);
    // A name of only the characters a name may not hold ("#", "<>") is no name: a
    // feature without one could not be told apart, nor written and read back as itself.
    if (!text || !*text || !*name)
        setName(strBlankTo('_', namePrefix()));
}

VFeature::~VFeature() { releaseRunParts(); }

// Pointers are set to null as they are released, so clear() followed by the destructor frees
// nothing twice.
void VFeature::releaseRunParts()
{
    codeBlock.releaseText();
    // The font can only be freed through the view, so this has to run while view is still the one
    // the font belongs to.
    if (labelFont && view)
        view->freeGlFont(labelFont);
    labelFont = nullptr;
    releaseUserData();
    if (dataModel) {
        dataModel->clear();
        delete dataModel;
        dataModel = nullptr;
    }
}

void VFeature::clear() { releaseRunParts(); }

TerrainLink* VFeature::terrain() const { return manager && manager->scenario ? manager->scenario->terrain : nullptr; }

// Without a manager, scenario or terrain the world coordinates come back unconverted. They are
// narrowed to float, so whole numbers above 16777216 may lose their last digit.
Coord3D VFeature::worldToScreen(double x, double y, double z) const
{
    if (TerrainLink* t = terrain())
        return t->worldToScreen(x, y, z);
    return Coord3D{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

std::string VFeature::displayText() const
{
    char text[64];
    // Three ints of at most 11 characters, two tabs and the terminator need 36 bytes, so 64 cannot
    // be overrun. A globe view reports 1 whatever visible holds.
    std::snprintf(text, sizeof text, "%d\t%d\t%d", isGlobeView(view) ? 1 : visible, lineWidth, color);
    return text;
}

void VFeature::applyDisplayText(const char* text)
{
    // The current values are the defaults, because sscanf stops at the first field it cannot read:
    // "1\t3" changes visible and line width and leaves the color, and null or empty text changes
    // nothing.
    int16_t shown = visible;
    int width = lineWidth, rgb = color;
    std::sscanf(text ? text : "", "%hd\t%d\t%d", &shown, &width, &rgb);
    visible = shown;
    setLineWidth(width);
    setColor(rgb);
}

void VFeature::clearKml()
{
    // The buffer is kept for reuse; only its length and first character are reset, so it reads as
    // empty both by count and as a C string.
    kmlText.used = 0;
    if (kmlText.data)
        kmlText.data[0] = '\0';
}

void VFeature::setNameIfNew(const char* text)
{
    if (!text || !*text || std::strcmp(text, name) == 0)
        return;
    setName(strBlankTo('_', text));
}

void VFeature::appendIdToName()
{
    // A negative id means none has been given yet, as in a fresh copy. The suffix adds up: "Road"
    // with id 7 becomes "Road_7", and a second call makes "Road_7_7".
    if (id < 0)
        return;
    const std::string joined = std::string(name) + "_" + std::to_string(id);
    setName(joined.c_str());
}

int VFeature::isManagerRunning() const { return manager ? manager->running : 0; }

void VFeature::setCreating(int flag)
{
    creating = static_cast<int16_t>(flag);
    if (manager)
        manager->creating = static_cast<int16_t>(flag);
}

void VFeature::releaseUserData()
{
    // useCount counts the holders beyond the first: at 0 the decrement gives -1 and the values are
    // deleted, at 1 it gives 0 and only this feature's pointer is dropped.
    if (userData && --userData->useCount < 0) {
        userData->clear(1112);
        delete userData;
    }
    userData = nullptr;
}

void VFeature::setDefinition(DModRep* def)
{
    // Setting the same definition again must not replace values the feature already holds.
    if (def == definition && userData)
        return;
    definition = def;
    // A null definition only cuts the link; the values stay until they are released.
    if (!def)
        return;
    if (UsrInterface* offered = def->getInterface()) {
        releaseUserData();
        // The feature takes a clone rather than the definition's own interface, becomes its owner
        // and starts the count at 0, meaning a single holder.
        userData = offered->clone();
        userData->owner = this;
        userData->useCount = 0;
    } else if (userData) {
        // A definition without an interface only extends existing values; when there are none,
        // none are created, which is why load makes its own afterwards.
        userData->addGroupsOf(def);
    }
}

DModRep* VFeature::findDefinition(const char* text) const
{
    if (!manager || !manager->database || !text)
        return nullptr;
    ModelList& models = manager->database->models;
    for (int i = 0; i < models.count(); ++i) {
        ModelRep* model = models.at(i);
        if (!model)
            continue;
        // An entry of that name which is not a DModRep does not end the search; the next model is
        // tried.
        if (auto* found = dynamic_cast<DModRep*>(model->dataModels.find(text)))
            return found;
    }
    return nullptr;
}

// The field order is a contract with the newest layout in load: a field added here needs a
// matching read there, under a new level or version.
void VFeature::write(FILE* file)
{
    Root::write(file);
    std::fprintf(file, "%d\t%d\t%d\n", featureKind, status, color);
    std::fprintf(file, "%d\t%d\t%d\n", visible, hideLabel, lineWidth);
    codeBlock.write(file);
    if (!definition) {
        // No values follow "null", and load stops reading at that token.
        dbWriteToken(file, "null");
        return;
    }
    const std::string token(definition->name, strnlen(definition->name, kDataModelNameMax));
    dbWriteToken(file, token.c_str());
    if (userData) {
        userData->save(file);
    } else {
        // Values must follow any other token, so a feature that has none writes an empty set to
        // keep the next record aligned.
        UsrInterface none(this, definition->name);
        none.save(file);
    }
}

// Returns 0 as soon as a line lacks its numbers, with the fields read so far already changed. The
// level picks the layout: level 269, for example, has the name as a token and visible as the only
// display number, and ends after the code.
int VFeature::load(FILE* file, int level, int version)
{
    // 1. Identity.
    if (level >= 269) {
        flags = 0;
        setNameRaw(dbReadToken(file), 0);
        if (version >= 500) {
            if (std::fscanf(file, "%d\t%d\t%d\n", &id, &kind, &flags) != 3)
                return 0;
        } else if (std::fscanf(file, "%d\t%d\n", &id, &kind) != 2) {
            return 0;
        }
        if (std::fscanf(file, "%d\t%hd\t%d\n", &featureKind, &status, &color) != 3)
            return 0;
    } else {
        char word[256] = {};
        if (std::fscanf(file, "%255s\n", word) != 1)
            return 0;
        // The name is written back as a token, where "***" is the empty name: kept as
        // given, it read back empty only from the written file, and a nameless record
        // beside it then took its place.
        setNameRaw(std::strcmp(word, "***") == 0 ? "" : word, 0);
        if (std::fscanf(file, "%d\t%d\t%hd\t%d\n", &id, &featureKind, &status, &color) != 4)
            return 0;
    }
    // 2. Display numbers.
    if (level > 190) {
        // Levels up to 190 have no display line, 191 to 279 have visible, 280 to 300 add the line
        // width, and later ones put hideLabel between the two.
        if (level < 280) {
            if (std::fscanf(file, "%hd\n", &visible) != 1)
                return 0;
        } else if (level <= 300) {
            if (std::fscanf(file, "%hd\t%hd\n", &visible, &lineWidth) != 2)
                return 0;
        } else if (std::fscanf(file, "%hd\t%hd\t%hd\n", &visible, &hideLabel, &lineWidth) != 3) {
            return 0;
        }
    }
    // 3. Code.
    codeBlock.read(file, version);
    if (std::ferror(file))
        return 0;
    if (level < 270)
        return 1;
    // 4. Data-model link.
    if (std::feof(file))
        return 0;
    // Cut to the same 79 characters as in write.
    const std::string token(dbReadToken(file), 0, kDataModelNameMax);
    if (strEqual(token.c_str(), "null")) {
        releaseUserData();
        return 1;
    }
    DModRep* def = findDefinition(token.c_str());
    if (!def) {
        if (FILE* log = simOutLog())
            std::fprintf(log, "Feature %s error!\nCannot retreive DataModel %s!\n", name, token.c_str());
        // The feature keeps no definition, values or data model; the values are read and
        // dropped, so that the next record reads from its start.
        definition = nullptr;
        releaseRunParts();
        UsrInterface scratch(nullptr, "");
        scratch.load(file, version);
        return std::ferror(file) ? 0 : 1;
    }
    setDefinition(def);
    if (!userData) {
        userData = new UsrInterface(this, def->name);
        userData->useCount = 0;
    }
    // Whatever setDefinition cloned is emptied first, so the values come from the file; the
    // definition's groups are added after them.
    userData->clear(1112);
    userData->load(file, version);
    userData->addGroupsOf(def);
    if (dataModel) {
        dataModel->clear();
        delete dataModel;
    }
    // The definition's id selects the data model; a null result is accepted and leaves the feature
    // without one.
    dataModel = makeFeatureDataModel(def->id);
    if (dataModel)
        dataModel->setUserData(userData);
    return std::ferror(file) ? 0 : 1;
}

void VFeature::afterLoad()
{
    if (!userData)
        return;
    userData->setName(definition ? definition->name : name);
    userData->removeDuplicates();
    userData->fillLabels(definition);
}

int VFeature::rename(const char* text, int)
{
    const std::string fresh = makeIdentifier(text ? text : "", nullptr);
    if (userData) {
        if (fresh != name && !fresh.empty())
            userData->renameGroup(name, fresh.c_str());
        else
            userData->setName(fresh.c_str());
    }
    // The feature's own name changes last, since the comparison and renameGroup above still need
    // the old one.
    setName(fresh.c_str());
    return 1;
}

Root* VFeature::findByKindId(int wantedKind, int wantedId)
{
    if (featureKind == wantedKind && id == wantedId)
        return this;
    if (definition && definition->kind == wantedKind && definition->id == wantedId)
        return definition;
    return nullptr;
}

Root* VFeature::findByName(const char* text)
{
    if (!text)
        return nullptr;
    if (std::strcmp(name, text) == 0)
        return this;
    if (definition && std::strcmp(definition->name, text) == 0)
        return definition;
    return nullptr;
}

// The feature is tested before its definition, so it wins when both carry the same id.
Root* VFeature::findById(int wantedId)
{
    if (id == wantedId)
        return this;
    if (definition && definition->id == wantedId)
        return definition;
    return nullptr;
}

// Returns the definition held before the call, even when def is a different one and nothing
// changes.
DModRep* VFeature::releaseDefinition(DModRep* def)
{
    DModRep* before = definition;
    if (def == definition && (definition || userData))
        definition = nullptr;
    return before;
}

int VFeature::forget(void* object)
{
    int links = 0;
    if (object == definition) {
        ++links;
        if (definition || !userData)
            definition = nullptr;
    }
    if (object == context) {
        ++links;
        context = nullptr;
    }
    return links;
}

void VFeature::copyBaseFields(VFeature* dest) const
{
    // Has to come before view is overwritten below, because the target's font is freed through the
    // target's old view.
    dest->releaseRunParts();
    copyRootTo(dest);
    dest->creating = creating;
    dest->editState = editState;
    dest->visible = visible;
    dest->hideLabel = hideLabel;
    dest->context = context;
    dest->manager = manager;
    dest->createMode = createMode;
    dest->userTag = userTag;
    dest->view = view;
    dest->featureKind = featureKind;
    dest->color = color;
    dest->lineWidth = lineWidth;
    dest->fixed = fixed;
    dest->temporary = temporary;
    dest->listed = listed;
    dest->selected = selected;
    dest->status = status;
    dest->scale = scale;
    dest->definition = definition;
    codeBlock.clearInto(&dest->codeBlock);
    // Set after copyRootTo so that the copy does not pass for the original in searches by id.
    dest->id = -1;
}

void VFeature::copyTo(VFeature* dest) const
{
    if (!dest || dest == this)
        return;
    copyBaseFields(dest);
    dest->clearKml();
    if (kmlText.data && kmlText.used > 0)
        appendText(&dest->kmlText, kmlText.data);
    dest->fixed = 0;
    dest->status = 0;
    dest->labelFont = nullptr;
    dest->context = nullptr;
    dest->userData = nullptr;
    // The definition is already equal here, but the call still does its work because userData is
    // null.
    dest->setDefinition(definition);
    if (dest->definition) {
        dest->dataModel = makeFeatureDataModel(dest->definition->id);
        if (dest->dataModel)
            dest->dataModel->setUserData(dest->userData);
    } else {
        dest->dataModel = nullptr;
    }
    dest->releaseUserData();
    if (userData) {
        dest->userData = userData->clone();
        dest->userData->owner = dest;
        dest->userData->useCount = 0;
    }
}

int VFeature::post(const char* eventName, FeatureMessage& message)
{
    // isManagerRunning() is 0 without a manager, so manager->events is only read when there is
    // one.
    if (!isManagerRunning() || !manager->events)
        return 0;
    std::uint8_t payload[FeatureMessage::kSize];
    message.encode(payload);
    return manager->events->push(eventName, "", payload, sizeof payload, FeatureMessage::kEventKind, 0);
}

int VFeature::writeShared(const char* path, const char* dir, const char* extension)
{
    if (!path || !*path)
        return 0;
    const std::string where = pathSetExtension(featureFolderPath(path, dir).c_str(), extension);
    FILE* file = std::fopen(where.c_str(), "w");
    if (!file)
        return 0;
    // This header line precedes the record and is not part of what load reads, so a reader has to
    // consume it first.
    std::fprintf(file, "%d\t%d\t%d\n", featureKind, kFeatureFileKind, kFeatureFileVersion);
    write(file);
    std::fclose(file);
    return 1;
}

CInterface* VFeature::getGroup(int index) const
{
    if (!userData || index < 0 || index >= userData->groups.count)
        return nullptr;
    return userData->groups.items[index];
}

CInterface* VFeature::getGroup(const char* group) const { return userData ? userData->getGroup(group) : nullptr; }

// An unknown group and an index outside 0 to count - 1 both give null, which hasIndex turns into
// 0.
UsrVariable* VFeature::getVariable(const char* group, int index) const
{
    CInterface* g = getGroup(group);
    if (!g || index < 0 || index >= g->variables.count)
        return nullptr;
    return g->variables.items[index];
}

UsrVariable* VFeature::getVariable(const char* group, const char* variable) const
{
    CInterface* g = getGroup(group);
    return g ? g->findVariable(variable) : nullptr;
}

int VFeature::hasIndex(const char* group, int index) const { return getVariable(group, index) ? 1 : 0; }

int VFeature::hasVariable(const char* group, const char* variable) const
{
    return getVariable(group, variable) ? 1 : 0;
}

void VFeature::keepValues()
{
    if (userData)
        userData->keepValues();
}

void VFeature::clearValues()
{
    if (userData)
        userData->clearVariables();
}
