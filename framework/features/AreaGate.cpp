/*
 * Holds an area's gate as a record that is saved, loaded, drawn and copied, while hitTest answers
 * null whatever the point. Data flows from the world position through project into cached screen
 * coordinates, and draw reads just those. So project has to run after the position or the map view
 * changes, or the mark is drawn at the old place.
 */
#include "features/AreaGate.h"

#include "dbmodel/GlView.h"
#include "dbmodel/TerrainLink.h"
#include "features/SearchArea.h"
#include "foundation/Coord3D.h"

// The base is built before the owner member is set, so the fallback reads the parameter owner_.
AreaGate::AreaGate(SearchArea* owner_, FeatureMgr* manager_)
    : VFeature(FT_AreaGate, nullptr, manager_ ? manager_ : (owner_ ? owner_->manager : nullptr)), owner(owner_)
{
    setName("");
}

AreaGate::~AreaGate() = default;

void AreaGate::write(FILE* file)
{
    position.write(file);
    std::fprintf(file, "%d\t%f\n", side, size);
    reaction.write(file);
    VFeature::write(file);
}

int AreaGate::load(FILE* file, int level, int version)
{
    // The reading order mirrors write: position, the side and size line, the reaction, then the
    // base record.
    if (!position.read(file) || std::fscanf(file, "%d\t%f\n", &side, &size) != 2)
        return 0;
    reaction.read(file, version);
    // The result of the reaction read is not used, so the stream state decides; the base record
    // must still follow, so the end of the file here is a failure.
    if (std::ferror(file) || std::feof(file))
        return 0;
    return VFeature::load(file, level, version);
}

void AreaGate::draw(GlView* v)
{
    if (!v)
        return;
    v->pushLineWidth(1.0f);
    if (v->mode == 1 || v->mode == 2)
        v->drawSphere(screenX, screenY, screenZ, 2.0f);
    else
        v->fillCircle(screenX, screenY, 3.0f);
    v->popLineWidth();
}

const char* AreaGate::toKml(int)
{
    kmlText.used = 0;
    if (kmlText.data)
        kmlText.data[0] = '\0';
    return "";
}

VFeature* AreaGate::cloneAt(float, float)
{
    // The offsets are ignored: the copy keeps the position, owner and manager.
    auto* copy = new AreaGate(owner, manager);
    copyTo(copy);
    return copy;
}

VFeature* AreaGate::hitTest(const Coord2D&)
{
    editState = 0;
    return nullptr;
}

void AreaGate::project()
{
    TerrainLink* map = owner ? owner->mapView() : nullptr;
    // Without a map view the former screen coordinates stay.
    if (!map)
        return;
    const Coord3D p = map->worldToScreen(position.x, position.y, position.z);
    screenX = p.x;
    screenY = p.y;
    screenZ = p.z;
}

void AreaGate::copyTo(VFeature* dest) const
{
    auto* gate = dynamic_cast<AreaGate*>(dest);
    if (!gate)
        return;
    copyBaseFields(gate);
    gate->position = position;
    gate->screenX = screenX;
    gate->screenY = screenY;
    gate->screenZ = screenZ;
    gate->side = side;
    gate->size = size;
    gate->owner = owner;
    reaction.copyTo(&gate->reaction);
    VFeature::copyTo(gate);
}
