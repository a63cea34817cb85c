/*
 * Supplies lamps as test sprites on both sides of the display library: the rows and factory for
 * run-time sprites, and the definition set that a database section writes and reads. Both
 * installers hand out the same set factory, so the controller and a bare database reader build the
 * lamp section alike.
 */
#include "RtDemoSprites.h"

#include <cstring>

#include "RtDemoClasses.h"
#include "dbmodel/Root.h"
#include "display/HmiSprites.h"
#include "display/Ov_SpriteMgr.h"
#include "rtc/Ov_RTC.h"

const SpriteTableRow kDemoSpriteTable[] = {
    {1, 0, SP_Lamp, 0, -1, "Lamp1"},
    {1, 0, SP_Lamp, 0, 0, "Lamp3"},
    {0, 0, 0, 0, 0, ""},
};

const SpriteTableRow kNoSpriteTable[] = {{0, 0, 0, 0, 0, ""}};

void DemoLamp::getBounds(SpriteBounds* b)
{
    b->xmin = static_cast<int32_t>(x) - 5;
    b->xmax = static_cast<int32_t>(x) + 5;
    b->ymin = static_cast<int32_t>(y) - 5;
    b->ymax = static_cast<int32_t>(y) + 5;
}

Sprite* DemoLamp::cloneAt(float cx, float cy)
{
    auto* copy = new DemoLamp(name, owner);
    copyTo(copy);
    copy->x = cx;
    copy->y = cy;
    return copy;
}

void DemoLampSet::writeSection(FILE* file)
{
    std::fprintf(file, "%s\n%d\n%d\n", name, kFormat, sprites.count);
    for (int i = 0; i < sprites.count; ++i)
        sprites.items[i]->write(file);
}

int DemoLampSet::readSection(FILE* file, int format, int lamps)
{
    // Accepts formats 1 to 20 and any count from 0 up; a count of 0 succeeds and adds nothing.
    // When 0 is returned from inside the loop, the lamps added so far stay in the set.
    if (format < 1 || format > kFormat || lamps < 0)
        return 0;
    for (int i = 0; i < lamps; ++i) {
        if (std::feof(file))
            return 0;
        auto* lamp = new DemoLamp(nullptr, this);
        lamp->read(file, format, kDbFormatVersion);
        addSprite(lamp);
    }
    return 1;
}

int DemoLampSprite::cycle()
{
    ++cycles;
    const auto* s = dynamic_cast<const DemoScenario*>(scenario);
    // Casting a null scenario also gives null, so -1 stands both for no scenario and for one that
    // is not a DemoScenario.
    scenarioCyclesSeen.push_back(s ? s->cycles : -1);
    return 0;
}

Ov_Sprite* newDemoSprite(const SpriteTableRow& row, Sprite*)
{
    return row.kind == SP_Lamp ? new DemoLampSprite : nullptr;
}

SpriteMgr* newDemoSpriteSet(const char* name)
{
    return name && std::strcmp(name, DemoLampSet::kName) == 0 ? new DemoLampSet : nullptr;
}

void installDemoSpriteSection()
{
    dbSectionSetMaker(DbSectionKind::HmiSprites, []() -> DbSection* {
        auto* sprites = new HmiSprites;
        sprites->newSpriteSet = newDemoSpriteSet;
        return sprites;
    });
}

void addDemoLamps(RtHooks& hooks)
{
    hooks.sprites = displaySpriteHooks(kDemoSpriteTable, newDemoSprite, newDemoSpriteSet);
}
