/*
 * Implements the record that owns one viewer and passes storage, relinking and the pass hooks on
 * to it. The viewer may be null, so each of these calls tests it first.
 */
#include "dbmodel/ViewerRep.h"
#include "foundation/DbScan.h"

namespace {
constexpr int kViewerRecordKind = 65;
}  // namespace

ViewerRep::ViewerRep(int x_, int y_, int viewerKind) : BaseObj(kViewerRecordKind, nullptr), x(x_), y(y_)
{
    setNameRaw("", 0);
    hold = 0;
    viewer = makeViewer(viewerKind, this);
    resetSize();
}

ViewerRep::ViewerRep(const ViewerRep* source) : BaseObj(kViewerRecordKind, nullptr)
{
    setNameRaw("", 0);
    // Set here and not by copyInto, so it marks only records built as copies.
    copyMark = 1;
    if (source)
        source->copyInto(this);
}

ViewerRep::~ViewerRep()
{
    delete viewer;
    viewer = nullptr;
}

void ViewerRep::clear()
{
    delete viewer;
    // Keeps the destructor from deleting the same viewer again.
    viewer = nullptr;
    BaseObj::clear();
}

void ViewerRep::write(FILE* file)
{
    if (viewer)
        viewer->write(file);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\n", x, y, width, height, enabled);
    BaseObj::write(file);
}

// Viewer, layout line and base part must come in the order used by write.
void ViewerRep::read(FILE* file, int version)
{
    if (viewer)
        viewer->read(file, version);
    if (dbScan(file, "%hd\t%hd\t%hd\t%hd\t%hd\n", &x, &y, &width, &height, &enabled) != 5)
        return;
    BaseObj::read(file, version);
}

// Corners are numbered from x - halfWidth, y - halfHeight. With x 100, y 80 and halves 50 and 30,
// corner 1 is (50, 50) and corner 3 is (150, 110). Other numbers leave out unchanged.
void ViewerRep::getAnchor(int number, Point2i* out)
{
    if (!out)
        return;
    switch (number) {
    case 1: *out = {x - halfWidth, y - halfHeight}; break;
    case 2: *out = {x + halfWidth, y - halfHeight}; break;
    case 3: *out = {x + halfWidth, y + halfHeight}; break;
    case 4: *out = {x - halfWidth, y + halfHeight}; break;
    default: break;
    }
}

// The border counts as a hit: for a corner at x 50, 60 matches and 61 does not. The lowest
// matching number wins.
int ViewerRep::hitAnchor(int px, int py)
{
    for (int n = 1; n <= 4; ++n) {
        Point2i corner;
        getAnchor(n, &corner);
        if (px >= corner.x - 10 && px <= corner.x + 10 && py >= corner.y - 10 && py <= corner.y + 10)
            return n;
    }
    return -1;
}

void ViewerRep::relink()
{
    needsRelink = 0;
    if (viewer)
        viewer->relink();
}

Base* ViewerRep::forget(Base* record)
{
    if (viewer)
        viewer->forget(record);
    return nullptr;
}

void ViewerRep::firstPassHook()
{
    if (viewer)
        viewer->beginPass();
}

// VwrGEarth empties its entity lists in this step.
void ViewerRep::secondPassHook()
{
    if (viewer)
        viewer->endPass();
}

void ViewerRep::resetSize()
{
    width = 100;
    height = 60;
}

void ViewerRep::copyInto(ViewerRep* dst) const
{
    if (!dst || dst == this)
        return;
    const_cast<ViewerRep*>(this)->BaseObj::copyTo(dst);
    dst->x = x;
    dst->y = y;
    dst->width = width;
    dst->height = height;
    dst->enabled = enabled;
    dst->hold = hold;
    dst->spare = spare;
    dst->halfWidth = halfWidth;
    dst->halfHeight = halfHeight;
    // Set after the base copy, so that ViewerList::add gives the copy an id of its own.
    dst->id = -1;
    delete dst->viewer;
    // The new viewer must have the source's kind before the settings are copied into it.
    dst->viewer = viewer ? makeViewer(viewer->kind, dst) : nullptr;
    if (dst->viewer) {
        viewer->copyTo(*dst->viewer);
        // The copy's viewer belongs to the copy, not to this description.
        dst->viewer->owner = dst;
    }
}
