/*
 * Implements one special zone: an ordered list of shapes, a list of images, two reactions and the
 * display style shared by them. Files are written in one fixed order and loaded back by level,
 * with older levels holding fewer fields. Shape ids are list positions, so changes to the list are
 * followed by assignId where ids matter, and GUI messages find shapes by id first and by name
 * second. Edits post messages through postZone, and updateFromGui applies such messages on the
 * receiving side. Clearing frees shapes, detached shapes and images, and runs both before a load
 * and on destruction.
 */
#include "features/ZoneRep.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/GlView.h"
#include "dbmodel/TerrainLink.h"
#include "features/FeatureMessage.h"
#include "features/FeatureMgr.h"
#include "features/ShapeRep.h"
#include "features/ViewModes.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/IdCounter.h"
#include "foundation/ImageSize.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringEdit.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringSearch.h"
#include "foundation/StringSplit.h"
#include "foundation/TgaImage.h"

namespace {
// The feature being created together with a child; kept for whoever asks, read by none.
VFeature* gCreatingChild = nullptr;

// Reads one image record of a zone at a level; null when the record is cut.
TextureRef* readImage(FILE* file, int level)
{
    // The caller owns the returned record. On a short numeric read the half-filled record is
    // deleted here, so load has nothing to release.
    auto* image = new TextureRef();
    if (std::fscanf(file, "%d\t%d\t%f\n", &image->reserved1, &image->reserved2, &image->scale) != 3) {
        delete image;
        return nullptr;
    }
    // Below level 265 a record holds just the path, and the shown name is derived from its file
    // name. From 265 on it also has the size, one further token and a name of its own.
    if (level < 265) {
        const std::string path = dbReadToken(file);
        image->setPath(path.c_str());
        image->setName(pathFileName(path.c_str()));
    } else {
        if (std::fscanf(file, "%d\t%d\n", &image->width, &image->height) != 2) {
            delete image;
            return nullptr;
        }
        const std::string path = dbReadToken(file);
        image->setPath(path.c_str());
        // Read and dropped to keep the position in the stream; writeImage puts an empty token
        // here.
        dbReadToken(file);
        const std::string shown = dbReadToken(file);
        image->setName(shown.c_str());
    }
    image->texture = 0;
    return image;
}

// Writes the layout that readImage expects from level 265 on, so the two must change together.
void writeImage(FILE* file, const TextureRef& image)
{
    std::fprintf(file, "%d\t%d\t%f\n", image.reserved1, image.reserved2, image.scale);
    std::fprintf(file, "%d\t%d\n", image.width, image.height);
    dbWriteToken(file, image.path);
    dbWriteToken(file, "");
    dbWriteToken(file, image.name);
}

TextureRef* copyImage(const TextureRef& source)
{
    auto* image = new TextureRef();
    image->reserved1 = source.reserved1;
    image->reserved2 = source.reserved2;
    image->width = source.width;
    image->height = source.height;
    image->scale = source.scale;
    auto dup = [](const char* text) -> char* {
        if (!text)
            return nullptr;
        // The record frees its texts with free.
        const std::size_t n = std::strlen(text) + 1;
        auto* copy = static_cast<char*>(std::malloc(n));
        if (copy)
            std::memcpy(copy, text, n);
        return copy;
    };
    image->type = dup(source.type);
    image->name = dup(source.name);
    image->path = dup(source.path);
    // The GL texture stays with the source record. Sharing its number would let both zones delete
    // the same texture in freeTextures.
    image->texture = 0;
    return image;
}
}  // namespace

VFeature* zoneCreatingChild() { return gCreatingChild; }

ZoneRep::ZoneRep(const char* text, FeatureMgr* owner) : VFeature(FT_SZone, text, owner)
{
    shapes.mode = 1;
    textures.mode = 1;
    detached_.mode = 1;
}

ZoneRep::~ZoneRep()
{
    // Must run before clear, which empties the list that the test searches. Otherwise the global
    // could go on pointing at a deleted zone or shape.
    if (gCreatingChild && (gCreatingChild == this || shapes.contains(static_cast<ShapeRep*>(gCreatingChild))))
        gCreatingChild = nullptr;
    clear();
}

// ---- Feature operations --------------------------------------------------------------

void ZoneRep::assignId()
{
    // Shapes are numbered by position: after the middle one of 0, 1, 2 is removed, the last
    // becomes 1. The zone's own id is drawn once and then kept, so only a negative id is replaced.
    for (int i = 0; i < shapes.count; ++i)
        shapes.items[i]->setId(i);
    if (id < 0)
        id = idNext();
}

// Fills a message with the zone's name and kinds and posts it. A zone without a manager sends
// manager kind 0, and a null text leaves the message's text unset.
void ZoneRep::postZone(const char* eventName, int messageId, int subKind, int code, const char* text)
{
    FeatureMessage m;
    m.id = messageId;
    m.featureKind = featureKind;
    m.subKind = subKind;
    m.managerKind = manager ? manager->kind : 0;
    m.code = code;
    m.setName(name);
    if (text)
        m.setText(text);
    post(eventName, m);
}

// Also called by load and the destructor, so each of these posts a deletion message too.
void ZoneRep::clear()
{
    while (shapes.count > 0) {
        ShapeRep* shape = shapes.items[shapes.count - 1];
        // The slot is emptied and the count lowered before the shape is deleted, so the list does
        // not show a dying shape to code that runs meanwhile.
        shapes.items[--shapes.count] = nullptr;
        shape->clear();
        delete shape;
    }
    shapes.clear(0);
    detached_.clear(1);
    lastShape = nullptr;
    freeTextures();
    VFeature::clear();
    postZone("_DeleteFea", 0, 0, FeatureMessage::Deleted, nullptr);
}

// The order here is the one load reads at level 280 and above: shapes, reactions, style line, fill
// colour, images, then the base fields. A new field needs a matching branch there.
void ZoneRep::write(FILE* file)
{
    std::fprintf(file, "%d\n", shapes.count);
    for (int i = 0; i < shapes.count; ++i)
        shapes.items[i]->write(file);
    firstReaction.write(file);
    secondReaction.write(file);
    std::fprintf(file, "%d\t%d\t%d\t%d\t%d\n", fillMode, transparency, mouseEvents, textured, fitShapesToTexture);
    std::fprintf(file, "%d\n", fillColor);
    std::fprintf(file, "%d\n", textures.count);
    for (int i = 0; i < textures.count; ++i)
        writeImage(file, *textures.items[i]);
    VFeature::write(file);
}

// Replaces the zone's content and returns 0 at the first record that is cut or malformed. What was
// read up to then stays in the zone, so a caller that gets 0 holds a partly filled zone.
int ZoneRep::load(FILE* file, int level, int version)
{
    clear();
    int n = 0;
    if (std::fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    // Each shape is read before the next is made, so a count the input does not hold
    // stops at the first missing record.
    for (int i = 0; i < n; ++i) {
        if (std::feof(file))
            return 0;
        auto* shape = new ShapeRep(this, 0, 0, 0, manager);
        if (!shape->load(file, level, version)) {
            delete shape;
            return 0;
        }
        shape->zone = this;
        if (!shapes.add(shape))
            delete shape;
    }
    firstReaction.read(file, version);
    secondReaction.read(file, version);
    int fields = 0;
    // The style line grew with the level: two values below 187, three up to 188, four up to 191
    // and five from 192. Fields that a level lacks keep the value they had before.
    if (level < 187) {
        fields = std::fscanf(file, "%d\t%d\n", &fillMode, &transparency) == 2;
    } else if (level <= 188) {
        fields = std::fscanf(file, "%d\t%d\t%d\n", &fillMode, &transparency, &mouseEvents) == 3;
    } else if (level == 189) {
        int skipped[5];
        fields = std::fscanf(file, "%d\t%d\t%d\t%d\n", &fillMode, &transparency, &mouseEvents, &textured) == 4 &&
                 std::fscanf(file, "%d\t%d\t%d\t%d\t%d\n", &skipped[0], &skipped[1], &skipped[2], &skipped[3],
                             &skipped[4]) == 5;
        // Level 189 alone carries five more numbers and three tokens. They are consumed without
        // being used, so that the base fields are read from the right place.
        for (int i = 0; i < 3; ++i)
            dbReadToken(file);
    } else if (level <= 191) {
        fields = std::fscanf(file, "%d\t%d\t%d\t%d\n", &fillMode, &transparency, &mouseEvents, &textured) == 4;
    } else {
        fields = std::fscanf(file, "%d\t%d\t%d\t%d\t%d\n", &fillMode, &transparency, &mouseEvents, &textured,
                             &fitShapesToTexture) == 5;
    }
    if (!fields)
        return 0;
    if (level >= 190) {
        if (level >= 280 && std::fscanf(file, "%d\n", &fillColor) != 1)
            return 0;
        int m = 0;
        if (std::fscanf(file, "%d\n", &m) != 1 || m < 0)
            return 0;
        for (int i = 0; i < m; ++i) {
            TextureRef* image = std::feof(file) ? nullptr : readImage(file, level);
            if (!image)
                return 0;
            if (!textures.add(image))
                delete image;
        }
    }
    const int ok = VFeature::load(file, level, version);
    // Set again after the base load, so the zone keeps its kind whatever that call did to the
    // field.
    featureKind = FT_SZone;
    // Levels below 280 have no fill colour of their own, so the zone's colour serves for both.
    if (level < 280)
        fillColor = color;
    return ok;
}

void ZoneRep::afterLoad()
{
    VFeature::afterLoad();
    for (int i = 0; i < shapes.count; ++i)
        shapes.items[i]->afterLoad();
    assignId();
}

// Joins the texts of the shapes in the zone's own buffer. The result belongs to the zone and is
// rebuilt by the next call; with no text it is an empty string, not null.
const char* ZoneRep::toKml(int mode)
{
    clearKml();
    for (int i = 0; i < shapes.count; ++i) {
        const char* text = shapes.items[i]->toKml(mode);
        if (text && *text)
            appendText(&kmlText, text);
    }
    return kmlText.data ? kmlText.data : "";
}

// The two offsets are ignored. The copy has this zone's manager as owner but is not added to its
// list, so that is left to the caller.
VFeature* ZoneRep::cloneAt(float, float)
{
    auto* copy = new ZoneRep(name, manager);
    copyTo(copy);
    return copy;
}

Root* ZoneRep::findByKindId(int wantedKind, int wantedId)
{
    if (wantedKind == FT_SZone)
        return wantedId == id ? this : nullptr;
    if (wantedKind == FT_Shape)
        for (int i = 0; i < shapes.count; ++i)
            if (shapes.items[i]->id == wantedId)
                return shapes.items[i];
    return nullptr;
}

VFeature* ZoneRep::hitTest(const Coord2D& position)
{
    editState = 0;
    for (int i = 0; i < shapes.count; ++i)
        if (VFeature* hit = shapes.items[i]->hitTest(position))
            return hit;
    return nullptr;
}

int ZoneRep::endDrag(float, float)
{
    editState = 0;
    return 0;
}

// A zone counts as selected when one of its shapes is. For that reason setSelected(0) also
// deselects the shapes, while setSelected(1) leaves them as they are.
int ZoneRep::isSelected() { return selected || anySelected() ? 1 : 0; }

void ZoneRep::setSelected(int flag)
{
    selected = static_cast<int16_t>(flag);
    if (!flag)
        deselectShapes();
}

void ZoneRep::deselect()
{
    deselectShapes();
    setSelected(0);
}

void ZoneRep::project()
{
    for (int i = 0; i < shapes.count; ++i)
        shapes.items[i]->project();
}

DModRep* ZoneRep::releaseDefinition(DModRep* def)
{
    DModRep* last = VFeature::releaseDefinition(def);
    for (int i = 0; i < shapes.count; ++i)
        last = shapes.items[i]->releaseDefinition(def);
    return last;
}

void ZoneRep::setOwner(FeatureMgr* owner)
{
    VFeature::setOwner(owner);
    for (int i = 0; i < shapes.count; ++i)
        shapes.items[i]->setOwner(owner);
}

void ZoneRep::copyTo(VFeature* dest) const
{
    auto* to = dynamic_cast<ZoneRep*>(dest);
    // Copying onto itself has to stop here, because the target's shapes and images are cleared
    // before the source's are read.
    if (!to || to == this)
        return;
    VFeature::copyTo(to);
    firstReaction.copyTo(&to->firstReaction);
    secondReaction.copyTo(&to->secondReaction);
    // The copied reactions must not share the ids of the originals, so they are set back to -1.
    to->firstReaction.id = -1;
    to->secondReaction.id = -1;
    to->textured = textured;
    to->mouseEvents = mouseEvents;
    to->fillMode = fillMode;
    to->fillColor = fillColor;
    to->transparency = transparency;
    to->fitShapesToTexture = fitShapesToTexture;
    to->textureIndex = textureIndex;
    to->mapScale = mapScale;
    to->lastShape = nullptr;
    to->shapes.clear(1);
    // While the manager is starting, shapes keep their names as cloned. At other times each copy
    // is offered a name that is not used in this source zone.
    const bool keepNames = manager && manager->starting;
    for (int i = 0; i < shapes.count; ++i) {
        ShapeRep* copy = shapes.items[i]->cloneInto(to, 0, 0);
        if (!keepNames)
            copy->setNameIfNew(uniqueShapeName(shapes.items[i]->name));
        if (!to->shapes.add(copy, 1))
            delete copy;
    }
    to->freeTextures();
    for (int i = 0; i < textures.count; ++i) {
        TextureRef* image = copyImage(*textures.items[i]);
        if (!to->textures.add(image))
            delete image;
    }
    // Assigned a second time because freeTextures has just reset the index to 0.
    to->textureIndex = textureIndex;
    to->assignId();
}

int ZoneRep::exportShared(const char* path, const char* dir) { return writeShared(path, dir, "spz"); }

void ZoneRep::updateFromGui(const FeatureMessage& m)
{
    if (m.code == FeatureMessage::Display) {
        // The scan starts from the current width and colour, so a text with fewer fields leaves
        // the remaining values as they were. The field order is the one notify prints.
        int width = lineWidth, rgb = color;
        std::sscanf(m.text, "%hd\t%d\t%d\t%d\t%d\t%d", &visible, &width, &rgb, &fillMode, &fillColor, &transparency);
        setLineWidth(width);
        setColor(rgb);
        return;
    }
    // The id is tried first and the name second. If neither is known, a temporary shape is made
    // that takes its id and type from the message.
    auto* shape = static_cast<ShapeRep*>(findByKindId(FT_Shape, m.id));
    if (!shape)
        shape = findShape(m.name);
    if (!shape) {
        shape = addShape(WCoord(m.x, m.y, m.z, 0), nullptr);
        shape->temporary = 1;
        shape->setId(m.id);
        shape->type = m.subKind;
    }
    if (m.code == FeatureMessage::MemberRemoved) {
        // The zone keeps the shape it no longer lists, so it is freed with the zone.
        shapes.remove(shape, 0);
        if (lastShape == shape)
            lastShape = nullptr;
        shape->listed = 0;
        detached_.add(shape, 1);
        assignId();
        return;
    }
    shape->updateFromGui(m);
}

void ZoneRep::onGuiMessage(const FeatureMessage& m)
{
    if (std::strcmp(m.name, name) == 0)
        updateFromGui(m);
}

// ---- Shapes ----------------------------------------------------------------------------

int ZoneRep::removeShape(ShapeRep* shape)
{
    if (!shape)
        return 1;
    // With a polygon point selected, only that point goes and the shape stays. selPoint counts
    // from 1: with 3 selected out of 5, i is 2, the points at 3 and 4 move down to 2 and 3, and 4
    // points remain. The message carries the index from 0, here "2". A polygon keeps at least one
    // point.
    if (shape->type == Polygon && shape->selPoint != 0) {
        const int i = shape->selPoint - 1;
        if (shape->numPoints > 1 && i >= 0 && i < shape->numPoints) {
            for (int k = i; k + 1 < shape->numPoints; ++k)
                shape->points[k] = shape->points[k + 1];
            --shape->numPoints;
            shape->updatePolygon();
        }
        postZone("_RemoveFea", shape->id, 0, FeatureMessage::PolygonPointRemoved, std::to_string(i).c_str());
        return 1;
    }
    // Posted before the removal, while the shape and its old id are still there to be read;
    // assignId then renumbers the rest.
    postZone("_RemoveFea", shape->id, 0, FeatureMessage::MemberRemoved, nullptr);
    if (lastShape == shape)
        lastShape = nullptr;
    for (int i = shapes.count - 1; i >= 0; --i)
        if (shapes.items[i] == shape) {
            shapes.removeAt(i, 1);
            break;
        }
    assignId();
    return 1;
}

// Returns the text itself when no shape of this zone bears it. Otherwise the number at its end is
// raised until a free name turns up: with Gate7 and Gate8 taken, Gate7 gives Gate9, and a taken
// Gate without a number starts at Gate2.
const char* ZoneRep::uniqueShapeName(const char* text) const
{
    if (!text || !findShape(text))
        return text;
    char* head = nullptr;
    char* number = nullptr;
    strSplitNumber(text, &head, &number);
    if (!head || !*head || !number)
        return text;
    const std::string base = head;
    long long n = *number ? strNumberValue(number) : 1;
    // One more candidate is tried than there are shapes, so distinct candidates cannot all be
    // taken.
    for (int tries = 0; tries <= shapes.count; ++tries) {
        ++n;
        char* candidate = strGetNew(80);
        std::snprintf(candidate, 80, "%s%lld", base.c_str(), n);
        if (!findShape(candidate))
            return candidate;
    }
    return text;
}

// A given name is made unique. Without one, the first shape takes the zone's name and later ones
// add the current count, so the third shape of zone Gate is offered Gate2. The new shape ends up
// selected, and null means the list did not take it.
ShapeRep* ZoneRep::addShape(const WCoord& position, const char* text)
{
    auto* shape = new ShapeRep(this, position.x, position.y, 0, manager);
    if (text && *text) {
        shape->setNameIfNew(uniqueShapeName(text));
    } else if (shapes.count > 0) {
        const std::string numbered = std::string(name) + std::to_string(shapes.count);
        shape->setNameIfNew(numbered.c_str());
    } else {
        shape->setNameIfNew(name);
    }
    shape->setSelected(1);
    if (!shapes.add(shape)) {
        delete shape;
        return nullptr;
    }
    assignId();
    return shape;
}

ShapeRep* ZoneRep::addShapeAtScreen(int sx, int sy, const char* text)
{
    TerrainLink* map = terrain();
    // Without a terrain link there is nothing to convert with, so the screen position is used as
    // the world position.
    const WCoord at = map ? map->screenToWorld(sx, sy, 0) : WCoord(sx, sy, 0, 0);
    return addShape(at, text);
}

ShapeRep* ZoneRep::insertShape(double x, double y, const char* text)
{
    auto* shape = new ShapeRep(this, x, y, 0, manager);
    shape->setNameIfNew(text && *text ? uniqueShapeName(text) : "???");
    shape->setSelected(1);
    // Inserting after the previous insertion and then advancing lastShape keeps a run of inserts
    // in call order. This is why removal and clearing reset lastShape when its shape goes.
    if (!shapes.insertAfter(lastShape, shape, 1)) {
        delete shape;
        return nullptr;
    }
    lastShape = shape;
    return shape;
}

ShapeRep* ZoneRep::insertShapeAtScreen(int sx, int sy, const char* text)
{
    TerrainLink* map = terrain();
    const WCoord at = map ? map->screenToWorld(sx, sy, 0) : WCoord(sx, sy, 0, 0);
    return insertShape(at.x, at.y, text);
}

ShapeRep* ZoneRep::findShape(const char* text) const
{
    if (!text)
        return nullptr;
    // Shapes hold their names with blanks as '_': a name is looked up as it is stored.
    const std::string wanted = strBlankTo('_', text);
    for (int i = 0; i < shapes.count; ++i)
        if (wanted == shapes.items[i]->name)
            return shapes.items[i];
    return nullptr;
}

VFeature* ZoneRep::findByKindName(int wantedKind, const char* text)
{
    if (!text)
        return nullptr;
    if (wantedKind == FT_SZone)
        return std::strcmp(name, text) == 0 ? this : nullptr;
    if (wantedKind == FT_Shape)
        return findShape(text);
    return nullptr;
}

ShapeRep* ZoneRep::firstSelectedShape() const
{
    for (int i = 0; i < shapes.count; ++i)
        if (shapes.items[i]->selected)
            return shapes.items[i];
    return nullptr;
}

int ZoneRep::countShapesOfType(int shapeType) const
{
    int n = 0;
    for (int i = 0; i < shapes.count; ++i)
        n += shapes.items[i]->type == shapeType ? 1 : 0;
    return n;
}

void ZoneRep::setShapesAngle(float value)
{
    for (int i = 0; i < shapes.count; ++i)
        shapes.items[i]->angle = value;
}

void ZoneRep::setColorAll(int rgb)
{
    for (int i = 0; i < shapes.count; ++i)
        shapes.items[i]->setColor(rgb);
    color = rgb;
}

void ZoneRep::deselectShapes()
{
    for (int i = 0; i < shapes.count; ++i)
        shapes.items[i]->setSelected(0);
}

// The flag is mirrored in the manager, so both agree on whether a zone is being created.
void ZoneRep::setCreating(int flag)
{
    creating = static_cast<int16_t>(flag);
    if (manager)
        manager->creating = static_cast<int16_t>(flag);
}

void ZoneRep::setCreatingWith(VFeature* child, int flag)
{
    setCreating(flag);
    if (child)
        child->creating = static_cast<int16_t>(flag);
    // Passing a null child drops the remembered one. The pointer is not owned, and the zone's
    // destructor resets it when it refers to the zone or one of its shapes.
    gCreatingChild = child;
}

void ZoneRep::notify(int code)
{
    // Codes other than Display concern the shapes, so each shape sends its own update. Display
    // concerns the zone's style and goes out as one message.
    if (code != FeatureMessage::Display) {
        for (int i = 0; i < shapes.count; ++i)
            shapes.items[i]->sendUpdate(code);
        return;
    }
    char text[FeatureMessage::kTextSize];
    // The six tab-separated fields must keep the order that updateFromGui scans. In a globe view
    // the zone is reported as visible whatever its own flag says.
    std::snprintf(text, sizeof text, "%d\t%d\t%d\t%d\t%d\t%d", isGlobeView(view) ? 1 : visible, lineWidth, color,
                  fillMode, fillColor, transparency);
    postZone("_UpdateFea", id, -1, FeatureMessage::Display, text);
}

// ---- Images ------------------------------------------------------------------------------

int ZoneRep::addTexture(const char* path)
{
    // An empty path adds nothing and answers the index of the last image, which is -1 when there
    // is none.
    if (!path || !*path)
        return textures.count - 1;
    for (int i = 0; i < textures.count; ++i)
        if (textures.items[i]->path && strEqual(textures.items[i]->path, path))
            return 0;
    auto* image = new TextureRef();
    image->setName(pathFileName(path));
    image->setPath(path);
    image->scale = 1.0f;
    ImageSize size;
    // The extension selects the reader for the picture's size. If that reader fails, the image is
    // still added with the size it was constructed with; an unknown extension discards it.
    if (pathHasExtension(path, "tga")) {
        TgaImage tga;
        if (tga.readHeader(path) == TgaImage::kDone) {
            image->width = static_cast<int>(tga.width);
            image->height = tga.height;
        }
    } else if (pathHasExtension(path, "jpg") || pathHasExtension(path, "jpeg")) {
        if (jpegSize(&size, path)) {
            image->width = size.width;
            image->height = size.height;
        }
    } else if (pathHasExtension(path, "png")) {
        if (pngSize(&size, path)) {
            image->width = size.width;
            image->height = size.height;
        }
    } else if (pathHasExtension(path, "gif")) {
        if (gifSize(&size, path)) {
            image->width = size.width;
            image->height = size.height;
        }
    } else {
        delete image;
        return textures.count - 1;
    }
    if (!textures.add(image)) {
        delete image;
        return textures.count - 1;
    }
    return textures.count - 1;
}

void ZoneRep::removeTexture(int index)
{
    if (index < 0 || index >= textures.count)
        return;
    textures.removeAt(index, 1);
}

TextureRef* ZoneRep::findTexture(const char* text) const
{
    if (!text)
        return nullptr;
    for (int i = 0; i < textures.count; ++i)
        if (textures.items[i]->name && strEqual(textures.items[i]->name, text))
            return textures.items[i];
    return nullptr;
}

// The index may lie outside the list, for instance after images were removed, and the answer is
// then null.
TextureRef* ZoneRep::currentTexture() const
{
    return textureIndex >= 0 && textureIndex < textures.count ? textures.items[textureIndex] : nullptr;
}

void ZoneRep::freeTextures()
{
    for (int i = 0; i < textures.count; ++i) {
        TextureRef* image = textures.items[i];
        // Only names a view gave are released, so a zone that was never drawn makes no
        // GL call.
        if (image->texture && view)
            view->deleteTexture(image->texture);
        image->texture = 0;
    }
    // The index goes back to the start together with the list, so that it does not refer to a
    // record that has been freed.
    textureIndex = 0;
    textures.clear(1);
}
