/*
 * Passes the scenario's navigation calls on to the run-time side of the bound section, and does
 * nothing there when the section has none. The two layer calls first post a fixed-size message to
 * the GUI, then change the section's own data.
 */
#include "simobjects/ScnRNav.h"

#include <cstdint>
#include <cstring>

#include "dbmodel/NavigationLink.h"
#include "foundation/LeField.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/RunContext.h"

namespace {

// The GUI's layer message: i32 layer code, i32 action code, the path at 88.
constexpr int kPayloadSize = 264, kPathAt = 88;
constexpr int kCleanAction = 17, kLoadAction = 18;

void postLayer(const char* name, int action, const char* path)
{
    ControllerLink* c = runContext().controller;
    if (!c)
        return;
    // Zero-filled, so the path ends in a zero byte: at most 264 - 88 - 1 = 175 bytes are copied
    // and a longer path is cut.
    std::uint8_t payload[kPayloadSize] = {};
    le::put<std::int32_t>(payload, 0, ScnRNav::kLayerCode);
    le::put<std::int32_t>(payload, 4, action);
    if (path) {
        const std::size_t n = std::strlen(path);
        std::memcpy(payload + kPathAt, path, n < kPayloadSize - kPathAt - 1 ? n : kPayloadSize - kPathAt - 1);
    }
    c->postSimTo(name, "", payload, kPayloadSize);
}

}  // namespace

void ScnRNav::bind(DbSection* navigationData)
{
    // Until this is called the link is null and the other methods leave the navigation data alone.
    navigation = navigationData;
    link = navigationLinkOf(navigationData);
}

void ScnRNav::project(TerrainLink* terrain)
{
    if (link)
        link->projectTerrain(terrain);
}

void ScnRNav::updateOrbits(double julianDate)
{
    if (link)
        link->updateOrbits(julianDate);
}

void ScnRNav::attachView(GlView* view)
{
    if (!view)
        view = runContext().defaultView;
    if (link)
        link->setView(view);
}

void ScnRNav::cleanLayer()
{
    postLayer("_CleanLayer", kCleanAction, nullptr);
    if (link)
        link->clearRadioNav();
}

void ScnRNav::loadLayer(const char* path)
{
    postLayer("_LoadLayer", kLoadAction, path);
    // Without a path the GUI still gets its message, but the data keeps its present file.
    if (link && path)
        link->setRadioNavFile(path);
}
