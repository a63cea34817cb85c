/*
 * Wraps one owned search area and adds what belongs to the pattern as a whole: id, name, pattern
 * mode, line style and the messages to the GUI. The area is replaced as a unit by loading,
 * creating or copying, and it can be null, so methods test it before forwarding. Geometry changes
 * end in the area's update, which places gates and route points for a later draw. Display messages
 * are built and read here, while other codes pass to the area.
 */
#include "features/SearchPtn.h"

#include <cstring>
#include <string>

#include "dbmodel/GlView.h"
#include "dbmodel/RuntimeFileMode.h"
#include "dbmodel/TerrainLink.h"
#include "features/AreaGate.h"
#include "features/FeatureMessage.h"
#include "features/FeatureMgr.h"
#include "features/SearchArea.h"
#include "foundation/IdCounter.h"
#include "foundation/PathHelpers.h"

SearchPtn::SearchPtn(const char* text, FeatureMgr* manager_) : VFeature(FT_SPattern, text, manager_)
{
    if (!text || !*text)
        setName("");
}

SearchPtn::~SearchPtn() { dropArea(); }

// Runs from both clear and the destructor. The null pointer keeps the area from being freed twice,
// and the flag keeps the deletion from being reported twice. The message is sent even if there was
// no area.
void SearchPtn::dropArea()
{
    if (area) {
        area->clear();
        delete area;
        area = nullptr;
    }
    if (isManagerRunning() && !deletePosted_) {
        deletePosted_ = true;
        FeatureMessage m;
        m.featureKind = FT_SPattern;
        m.managerKind = manager->kind;
        m.code = FeatureMessage::Deleted;
        m.setName(name);
        post("_DeleteFea", m);
    }
}

void SearchPtn::assignId()
{
    // A negative id means none has been given; one already held is kept, so repeated calls do no
    // harm to it.
    if (id < 0)
        id = idNext();
    if (area)
        area->assignId();
}

void SearchPtn::setId(int value)
{
    id = value;
    if (area)
        area->assignId();
}

void SearchPtn::clear()
{
    // Before the base part is cleared, because the deletion message reads the name and the
    // manager.
    dropArea();
    VFeature::clear();
}

int SearchPtn::loadArea(FILE* file, int level, int version)
{
    // Not done through dropArea, which would also report the whole pattern as deleted.
    if (area) {
        area->clear();
        delete area;
    }
    area = new SearchArea(this, 0, 0, 0, manager);
    return area->load(file, level, version);
}

// The record: the area's (centre to its common part), the pattern mode, the common part.
int SearchPtn::load(FILE* file, int level, int version)
{
    // The order of the tests is the order in the file. On failure the previous area is already
    // gone and the partly read one stays in place.
    if (!loadArea(file, level, version) || std::fscanf(file, "%d\n", &patternMode) != 1)
        return 0;
    return VFeature::load(file, level, version);
}

int SearchPtn::loadWithWaypoints(FILE* file, int level, int version)
{
    // This form carries no pattern mode, so the value held is left as it is.
    if (!loadArea(file, level, version) || !area->readWaypoints(file))
        return 0;
    return VFeature::load(file, level, version);
}

void SearchPtn::write(FILE* file)
{
    // The runtime file holds the route points in place of the pattern mode.
    if (runtimeFileMode()) {
        writeWithWaypoints(file);
        return;
    }
    // Writes nothing at all without an area, since both load forms expect the area's record first.
    if (!area)
        return;
    area->write(file);
    std::fprintf(file, "%d\n", patternMode);
    VFeature::write(file);
}

void SearchPtn::writeWithWaypoints(FILE* file)
{
    if (!area)
        return;
    area->writeWithWaypoints(file);
    VFeature::write(file);
}

void SearchPtn::afterLoad()
{
    VFeature::afterLoad();
    if (area)
        area->afterLoad();
    // Gives an id only if the file supplied none.
    assignId();
}

void SearchPtn::draw(GlView* v)
{
    if (!area || !v)
        return;
    if (area->mapView())
        mapScale = area->mapView()->getScale();
    view = v;
    // The globe view shows the pattern whatever its visible flag says.
    if (v->mode != 2 && !visible)
        return;
    // The colour is packed with red in the low byte: 0x0080FF gives red 1.0, green about 0.5 and
    // blue 0.
    v->colorR = static_cast<float>(color & 0xFF) / 255.0f;
    v->colorG = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    v->colorB = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    v->lineWidth = lineWidth < 1e-7f ? 0.0f : static_cast<float>(lineWidth);
    area->draw(v);
}

const char* SearchPtn::toKml(int mode)
{
    if (!area)
        return "";
    area->view = view;
    return area->toKml(mode);
}

// The copy keeps the name and shifts its own area; a fixed area stays where it is. Update then
// moves gates and screen points to the new centre. This method does not add the copy to the
// manager.
VFeature* SearchPtn::cloneAt(float dx, float dy)
{
    auto* copy = new SearchPtn(name, manager);
    copyTo(copy);
    if (copy->area) {
        if (!copy->area->fixed) {
            copy->area->center.x += dx;
            copy->area->center.y += dy;
        }
        copy->area->update(false);
    }
    return copy;
}

Root* SearchPtn::findByKindId(int wantedKind, int wantedId)
{
    if (featureKind == wantedKind && id == wantedId)
        return this;
    return area ? area->findByKindId(wantedKind, wantedId) : nullptr;
}

// Answers with the area even if the area's own test found something inside it; that result serves
// only as yes or no.
VFeature* SearchPtn::hitTest(const Coord2D& position) { return area && area->hitTest(position) ? area : nullptr; }

void SearchPtn::setSelected(int flag)
{
    // Clearing the selection reaches the area too, but setting it does not; createArea selects the
    // area itself.
    selected = static_cast<int16_t>(flag);
    if (!flag && area)
        area->setSelected(0);
}

void SearchPtn::deselect()
{
    if (area)
        area->setSelected(0);
    setSelected(0);
}

void SearchPtn::project()
{
    // Passing false lays the route at height zero, while the centre keeps its own height.
    if (area)
        area->update(false);
}

void SearchPtn::setOwner(FeatureMgr* owner)
{
    VFeature::setOwner(owner);
    if (area) {
        // The area gets the new owner first, because its map view comes from its manager.
        area->setOwner(owner);
        if (TerrainLink* map = area->mapView())
            mapScale = map->getScale();
    }
}

void SearchPtn::copyTo(VFeature* dest) const
{
    auto* to = dynamic_cast<SearchPtn*>(dest);
    // Copying onto itself must stop here: the target's area is deleted below, before the source's
    // is cloned.
    if (!to || to == this)
        return;
    copyBaseFields(to);
    to->patternMode = patternMode;
    to->mapScale = mapScale;
    VFeature::copyTo(to);
    if (to->area) {
        to->area->clear();
        delete to->area;
        to->area = nullptr;
    }
    // The clone is made for the target pattern, so its back pointer does not lead to the source. A
    // source without an area leaves the target without one.
    if (area)
        to->area = area->cloneFor(to);
}

int SearchPtn::exportShared(const char* path, const char* dir)
{
    if (!path || !*path)
        return 0;
    // The path's own extension wins; .spn is only the default.
    const std::string extension = pathHasAnyExtension(path) ? pathExtension(path, 1) : ".spn";
    return writeShared(path, dir, extension.c_str());
}

void SearchPtn::createArea(double x, double y, double z)
{
    // Freed directly, so that replacing the area does not report the pattern as deleted.
    if (area) {
        area->clear();
        delete area;
    }
    area = new SearchArea(this, x, y, z, manager);
    area->setSelected(1);
    assignId();
}

void SearchPtn::setCenter(const WCoord& point)
{
    if (!area)
        return;
    // The coordinates pass through float and lose digits beyond its 24 bits: 16777217 becomes
    // 16777216. The type is kept for the conversion that follows, which must come before update
    // uses the centre.
    area->center =
        WCoord(static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z), point.ctype);
    area->center.convertTo(0);
    area->update(false);
}

void SearchPtn::setCenterXY(const WCoord& point)
{
    // Works on a copy, leaving the caller's point with its height.
    WCoord flat = point;
    flat.z = 0;
    setCenter(flat);
}

SearchArea* SearchPtn::areaAt(double x, double y) const { return area && area->contains(x, y) ? area : nullptr; }

AreaGate* SearchPtn::gate(int which) const
{
    if (!area)
        return nullptr;
    // Zero or less means the entry gate, any positive number the exit gate; otherGate is the
    // reverse, so gate(0) and otherGate(1) agree.
    return which <= 0 ? area->entryGate : area->exitGate;
}

AreaGate* SearchPtn::otherGate(int which) const
{
    if (!area)
        return nullptr;
    return which <= 0 ? area->exitGate : area->entryGate;
}

int SearchPtn::isEntryGate(const VFeature* feature) const
{
    return feature && area && feature->featureKind == FT_AreaGate && feature == area->entryGate ? 1 : 0;
}

int SearchPtn::isExitGate(const VFeature* feature) const
{
    return feature && area && feature->featureKind == FT_AreaGate && feature == area->exitGate ? 1 : 0;
}

void SearchPtn::sendUpdate(int code)
{
    // Other codes concern the area, which reports them itself; without an area they are dropped.
    if (code != FeatureMessage::Display) {
        if (area)
            area->sendUpdate(code);
        return;
    }
    FeatureMessage m;
    m.id = id;
    m.featureKind = FT_SPattern;
    m.subKind = -1;
    m.managerKind = manager ? manager->kind : 0;
    m.code = FeatureMessage::Display;
    m.setName(name);
    // Reported as shown on the globe, matching draw, which ignores the flag there.
    const int shown = view && view->mode == 2 ? 1 : visible;
    char text[FeatureMessage::kTextSize];
    // The order of these seven fields must match the scan in updateFromGui. Without an area the
    // fill fields are 0 and the transparency is 70, the area's own default.
    std::snprintf(text, sizeof text, "%d\t%d\t%d\t%d\t%d\t%d\t%d", shown, patternMode, lineWidth, color,
                  area ? area->fillMode : 0, area ? area->fillColor : 0, area ? area->transparency : 70);
    m.setText(text);
    post("_UpdateFea", m);
}

void SearchPtn::updateFromGui(const FeatureMessage& m)
{
    // Every code writes into the area: one made by beginCreate gets its area first.
    if (!area)
        createArea(0, 0, 0);
    if (m.code != FeatureMessage::Display) {
        area->updateFromGui(m);
        return;
    }
    // Start from the present values, so a short text changes only the fields it reaches: two
    // numbers set the visible flag and the pattern mode and leave the rest. Width and colour then
    // go through their setters.
    int width = lineWidth, rgb = color;
    std::sscanf(m.text, "%hd\t%d\t%d\t%d\t%d\t%d\t%d", &visible, &patternMode, &width, &rgb, &area->fillMode,
                &area->fillColor, &area->transparency);
    setLineWidth(width);
    setColor(rgb);
}

void SearchPtn::onGuiMessage(const FeatureMessage& m)
{
    // Matched by exact name, not by id, so a pattern ignores messages meant for others.
    if (std::strcmp(m.name, name) == 0)
        updateFromGui(m);
}
