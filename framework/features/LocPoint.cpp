/*
 * Implements a named map point: its text record, its drawing, its KML placemark, its copies and
 * its messages to the GUI. Setting an icon stores its path and forgets the loaded texture; the
 * next draw then loads the image through the view it was given, and that view is remembered so
 * that the texture can be released later. Height follows the terrain when one is present. Reading
 * and writing share one field order, as do the messages sent to and taken from the GUI, so both
 * halves of a pair have to change together.
 */
#include "features/LocPoint.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "dbmodel/GlView.h"
#include "dbmodel/TerrainLink.h"
#include "features/ViewModes.h"
#include "features/FeatureMessage.h"
#include "features/FeatureMgr.h"
#include "features/KmlText.h"
#include "features/RouteSettings.h"
#include "foundation/DbTextCodec.h"
#include "foundation/FileHelpers.h"
#include "foundation/IdCounter.h"
#include "foundation/InstallFolders.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"

namespace {

void freeText(char*& text)
{
    std::free(text);
    text = nullptr;
}

}  // namespace

PointIcon::~PointIcon() { freeTexts(); }

void PointIcon::freeTexts()
{
    freeText(extension);
    freeText(baseName);
    freeText(path);
}

std::string pointIconFile(const char* path)
{
    const std::string given = path ? path : "";
    if (given.empty() || given[0] == '/' || given[0] == '\\' || pathHasDrive(given.c_str()))
        return given;
    const char* install = getInstallDir();
    const std::string resource = std::string(install ? install : "") + "/Data/Resource";
    const std::string direct = resource + "/" + given;
    if (fileExists(direct.c_str()))
        return direct;
    // The last candidate is returned without a check: "a.png" found in neither folder still gives
    // the points path, and loading it is what fails.
    return resource + "/points/" + given;
}

// Both constructors snap without looking at onGround, so a new point starts at ground height
// whenever there is a terrain.
LocPoint::LocPoint(const char* text, FeatureMgr* owner) : VFeature(FT_LocPoint, text, owner) { snapToGround(); }

LocPoint::LocPoint(float x, float y, float z, FeatureMgr* owner) : VFeature(FT_LocPoint, nullptr, owner)
{
    position.x = x;
    position.y = y;
    position.z = z;
    snapToGround();
}

// The deletion is posted first, while id, name and manager can still be read; setIcon(nullptr)
// then releases the texture and the icon.
LocPoint::~LocPoint()
{
    postDeleted();
    setIcon(nullptr);
}

// Without a terrain z keeps its value.
void LocPoint::snapToGround()
{
    if (TerrainLink* t = terrain())
        position.z = t->getAltitude(position);
}

void LocPoint::postDeleted()
{
    FeatureMessage m;
    m.id = id;
    m.featureKind = featureKind;
    m.managerKind = manager ? manager->kind : 0;
    m.code = FeatureMessage::Deleted;
    m.setName(name);
    post("_DeleteFea", m);
}

void LocPoint::clear()
{
    // The code, the values and the data model stay until the point is deleted.
    postDeleted();
    setIcon(nullptr);
}

// The path must not be this point's own icon->path: that text is freed below before path is read
// for the last time.
void LocPoint::setIcon(const char* path)
{
    if (!path || !*path) {
        // The texture number is held in the icon, so the texture has to be deleted before the icon
        // is.
        if (icon && icon->texture && view)
            view->deleteTexture(static_cast<unsigned>(icon->texture));
        delete icon;
        icon = nullptr;
        return;
    }
    if (!icon)
        icon = new PointIcon;
    else if (icon->texture && view)
        view->deleteTexture(static_cast<unsigned>(icon->texture));
    // A reused icon must lose its old texture number and size, or drawIcon would go on showing the
    // previous image.
    icon->words[0] = icon->words[1] = 0;
    icon->width = icon->height = icon->texture = 0;
    // The scale is copied here, so a later change of iconScale reaches the icon with the next
    // setIcon; load and copyTo therefore set iconScale first.
    icon->scale = iconScale;
    freeText(icon->baseName);
    const std::string base = pathBaseName(path);
    if (!base.empty() && !strIsNumber(base.c_str()))
        icon->baseName = strDup(base.c_str());
    freeText(icon->path);
    freeText(icon->extension);
    // A path without an extension leaves icon->path null: the icon exists but has nothing to load,
    // and write stores it as "NULL".
    if (pathHasAnyExtension(path)) {
        icon->path = strDup(path);
        icon->extension = strDup(strUpper(pathExtension(path, 0)));
    }
}

// The order and formats are those load expects from level 244 on; a field added here needs a new
// level there.
void LocPoint::write(FILE* file)
{
    position.write(file);
    std::fprintf(file, "%f\t%hd\t%d\t%f\n", symbolSize, onGround, extraInt, extraFloat);
    std::fprintf(file, "%f\t%hd\n", iconScale, iconScalesWithMap);
    reaction.write(file);
    std::fprintf(file, "%d\t%f\t%d\t%hd\t%f\n", speedMode, speed, arrivalTime, reachUnit, reachDistance);
    VFeature::write(file);
    dbWriteToken(file, icon && icon->path ? icon->path : "NULL");
}

int LocPoint::load(FILE* file, int level, int version)
{
    if (!position.read(file))
        return 0;
    // Records below level 148 hold the symbol size alone, those up to 243 add onGround, and later
    // ones add the extra values and the icon scale. Members a record lacks keep the values they
    // had.
    if (level < 148) {
        if (std::fscanf(file, "%f\n", &symbolSize) != 1)
            return 0;
    } else if (level < 244) {
        if (std::fscanf(file, "%f\t%hd\n", &symbolSize, &onGround) != 2)
            return 0;
    } else {
        if (std::fscanf(file, "%f\t%hd\t%d\t%f\n", &symbolSize, &onGround, &extraInt, &extraFloat) != 4)
            return 0;
        if (std::fscanf(file, "%f\t%hd\n", &iconScale, &iconScalesWithMap) != 2)
            return 0;
    }
    reaction.read(file, version);
    // The result of reading the reaction is not used, so the stream's state shows whether the
    // record broke off there.
    if (std::ferror(file) || std::feof(file))
        return 0;
    if (std::fscanf(file, "%d\t%f\t%d\t%hd\t%f\n", &speedMode, &speed, &arrivalTime, &reachUnit, &reachDistance) != 5)
        return 0;
    if (reachUnit > 4)
        reachUnit = 0;
    if (!VFeature::load(file, level, version))
        return 0;
    // Older records end here; reading an icon token would take text that belongs to what follows.
    if (level < 244)
        return 1;
    if (std::feof(file))
        return 0;
    const std::string token = dbReadToken(file);
    setIcon(token == "NULL" ? nullptr : token.c_str());
    return std::ferror(file) ? 0 : 1;
}

void LocPoint::afterLoad()
{
    VFeature::afterLoad();
    // A negative id marks a point without one; an id of 0 or more is kept.
    if (id < 0)
        setId(idNext());
}

void LocPoint::draw(GlView* v)
{
    if (!v)
        return;
    // Remembered for setIcon, drawIcon and toKml, which get no view of their own.
    view = v;
    TerrainLink* t = terrain();
    const Coord3D s = worldToScreen(position.x, position.y, position.z);
    const bool globe = isGlobeView(v);
    // The visible flag hides the point on the flat map but not on the globe.
    if (!globe && !visible)
        return;
    // An icon replaces both triangle and label, even while its image cannot be loaded. Returning
    // here, before the pushes below, keeps pushes and pops balanced.
    if (icon) {
        drawIcon(s.x, s.y, s.z, iconScalesWithMap && t ? t->getScale() : 1.0f);
        return;
    }
    v->pushLineWidth(1);
    if (selected)
        v->pushColor(1.0f, 0.0f, 1.0f);
    else
        v->pushColor((color & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, ((color >> 16) & 0xFF) / 255.0f);
    v->fillTriangleRotated(s.x, s.y, std::floor(symbolSize), 0);
    if (!hideLabel || globe) {
        // The label's depth comes from the centre of the terrain's view and not from the point, so
        // the point's own height does not change it.
        const WCoord centre = t ? t->viewValues().centre : WCoord();
        const float labelZ = t ? worldToScreen(centre.x, centre.y, centre.z).z : 0.0f;
        if (labelFont)
            v->drawGlFontText(static_cast<int>(s.x + symbolSize), static_cast<int>(s.y), static_cast<int>(labelZ), name,
                              labelFont);
        else
            v->drawTextAt(s.x + symbolSize, s.y, labelZ, name, 4);
    }
    v->popColor();
    v->popLineWidth();
}

void LocPoint::drawIcon(float x, float y, float z, float factor)
{
    // A failed load leaves texture at 0, so loading is tried again on the next draw. The view is
    // used unchecked: draw sets it before calling.
    if (icon->texture == 0 && icon->path) {
        unsigned texture = 0;
        int w = 0, h = 0;
        if (view->loadTextureFile(pointIconFile(icon->path).c_str(), &texture, &w, &h) && texture) {
            icon->texture = static_cast<int32_t>(texture);
            icon->width = w;
            icon->height = h;
        }
    }
    if (icon->texture == 0)
        return;
    // Half sizes around the centre: an image 32 wide with factor 1 and scale 2 gives hw 32, a quad
    // 64 wide.
    const float hw = icon->width * 0.5f * factor * icon->scale;
    const float hh = icon->height * 0.5f * factor * icon->scale;
    view->pushColor(1.0f, 1.0f, 1.0f);
    view->drawTexturedQuad3D(Coord3D{x - hw, y - hh, z}, Coord3D{x + hw, y - hh, z}, Coord3D{x + hw, y + hh, z},
                             Coord3D{x - hw, y + hh, z}, static_cast<unsigned>(icon->texture), 1, 0);
    view->popColor();
}

const char* LocPoint::toKml(int mode)
{
    clearKml();
    // Any other mode, or a hidden point off the globe, gives an empty text.
    if ((mode == 100 || mode == 101) && ((view && isGlobeView(view)) || visible)) {
        // The conversion works on a copy, so the point's own position keeps its coordinate type.
        WCoord g = position;
        if (g.ctype == 0)
            g.flatToGeo();
        else if (g.ctype != 2)
            g.convertTo(2);
        char coordinates[160];
        // KML wants longitude before latitude, hence y is written before x.
        std::snprintf(coordinates, sizeof coordinates, "          <coordinates>%f,%f,%f</coordinates>\n", g.y, g.x,
                      g.z);
        const std::string ident = std::to_string(id);
        const std::string text = "      <Placemark id=\"pt_" + ident + "\"> \n" + "        <name>" + kmlEscape(name) +
                                 "</name> \n" + "        <visibility>1</visibility> \n" +
                                 "        <styleUrl>#PointIcon</styleUrl> \n" + "        <Point id=\"pt_p" + ident +
                                 "\"> \n" + "          <extrude>1</extrude> \n" +
                                 "          <altitudeMode>absolute</altitudeMode> \n" + coordinates +
                                 "        </Point>  \n" + "      </Placemark> \n";
        appendText(&kmlText, text.c_str());
    }
    // The returned text belongs to the point and lasts until kmlText is changed or cleared.
    return kmlText.data ? kmlText.data : "";
}

VFeature* LocPoint::cloneAt(float dx, float dy)
{
    auto* copy = new LocPoint(name, manager);
    // Copied before the shift, because copyTo overwrites the position.
    copyTo(copy);
    if (TerrainLink* t = terrain()) {
        const TerrainViewValues v = t->viewValues();
        const double k = static_cast<double>(v.scale) * v.zoom;
        // The shift is divided by scale times zoom: with scale 2 and zoom 4 a dx of 40 moves the
        // copy by 5. A zero product leaves the copy on the original.
        if (k != 0) {
            copy->position.x += dx / k;
            copy->position.y -= dy / k;
        }
    }
    return copy;
}

void LocPoint::copyTo(VFeature* dest) const
{
    auto* d = dynamic_cast<LocPoint*>(dest);
    // Another kind of feature, or the point itself, is left untouched; copying onto itself would
    // drop its own icon below.
    if (!d || d == this)
        return;
    d->position = position;
    copyRouteSettings(*this, *d);
    d->extraInt = extraInt;
    d->symbolSize = symbolSize;
    d->extraFloat = extraFloat;
    d->iconScale = iconScale;
    d->onGround = onGround;
    d->iconScalesWithMap = iconScalesWithMap;
    VFeature::copyTo(d);
    d->labelFont = nullptr;
    d->setIcon(nullptr);
    // The copy gets the path and loads its own texture. Sharing the number would let the two
    // points delete the same texture. An icon without a path is not copied, since an empty path
    // drops the icon.
    if (icon)
        d->setIcon(icon->path ? icon->path : "");
}

void LocPoint::notifyGui(int code)
{
    FeatureMessage m;
    m.id = id;
    m.featureKind = featureKind;
    m.managerKind = manager ? manager->kind : 0;
    m.code = code;
    m.setName(name);
    char text[FeatureMessage::kTextSize];
    // The text depends on the code: display settings, the icon path of a new point, or the
    // tab-separated motion values.
    if (code == FeatureMessage::Display) {
        m.subKind = -1;
        m.setText(displayText().c_str());
    } else {
        m.x = static_cast<float>(position.x);
        m.y = static_cast<float>(position.y);
        m.z = static_cast<float>(position.z);
        if (code == FeatureMessage::Created) {
            m.setText(icon && icon->path ? icon->path : "");
        } else {
            // updateFromGui scans these values in the same order. The first two go out with two
            // decimals, so 10.126 comes back as 10.13.
            std::snprintf(text, sizeof text, "%.2f\t%.2f\t%d\t%f\t%d\t%d\t%f", symbolSize, extraFloat, onGround, speed,
                          arrivalTime, speedMode, reachDistance);
            m.setText(text);
        }
    }
    post("_UpdateFea", m);
}

void LocPoint::updateFromGui(const FeatureMessage& m)
{
    if (m.code == FeatureMessage::Display) {
        applyDisplayText(m.text);
        return;
    }
    position.x = m.x;
    position.y = m.y;
    position.z = m.z;
    // Messages carry flat coordinates, so the type is reset along with the numbers.
    position.ctype = 0;
    if (m.code == FeatureMessage::Created) {
        // An empty text keeps the present icon, whereas passing it to setIcon would remove it.
        if (*m.text)
            setIcon(m.text);
    } else {
        // Scanning stops at the first value that does not fit; the later members then keep their
        // values.
        std::sscanf(m.text, "%f\t%f\t%hd\t%f\t%d\t%d\t%f", &symbolSize, &extraFloat, &onGround, &speed, &arrivalTime,
                    &speedMode, &reachDistance);
    }
    if (onGround)
        snapToGround();
}

void LocPoint::setPointPosition(int ctype, double x, double y, double z)
{
    position.x = x;
    position.y = y;
    position.z = z;
    position.ctype = ctype;
    // Converted to flat coordinates before the ground height is looked up. For a point on the
    // ground that height replaces the given z.
    position.convertTo(0);
    if (onGround)
        snapToGround();
    notifyGui(FeatureMessage::Changed);
}
