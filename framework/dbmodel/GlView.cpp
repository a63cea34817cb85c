/*
 * Gives a new view its starting hit-test rectangle and cameras, frees its name at the end, and
 * supplies the map settings that views share.
 */
#include "dbmodel/GlView.h"

#include <cstdlib>

#include "foundation/StringCopy.h"

GlView::GlView(const char* viewName)
{
    // The hit-test rectangle for scale 1, centred: the whole window.
    cullLeft = 0;
    cullBottom = 0;
    cullRight = static_cast<float>(cullWidth);
    cullTop = static_cast<float>(cullHeight);
    cachedScale = 1.0f;
    saved3DCamera.kind = 1;
    saved3DCamera.distance = 700.0;
    saved3DCamera.pitch = 50;
    saved3DCamera.spare2 = 1.0f;
    savedGlobeCamera.kind = 2;
    savedGlobeCamera.distance = 2000.0;
    savedGlobeCamera.spare2 = 1.0f;
    if (viewName)
        name = strDup(viewName);
}

GlView::~GlView() { free(name); }

GlMapSettings& GlView::processMapSettings()
{
    // Built on the first call, so it is ready however early a view asks for it.
    static GlMapSettings settings;
    return settings;
}
