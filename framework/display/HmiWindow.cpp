/*
 * Fills a window from its panel, keeps its sprite list and carries its record to and from a text
 * stream. read takes the fields in the order write puts them, so a change to one needs the same
 * change in the other, with a version test for older files. The sprites come back as references
 * only; resolve turns these into entries of the sprite list once the panel and its definition are
 * known.
 */
#include "display/HmiWindow.h"

#include <cstdint>
#include <cstdlib>

#include "display/HmiPanel.h"
#include "display/HmiRep.h"
#include "display/Sprite.h"
#include "foundation/ObjectTypes.h"
#include "foundation/StringEdit.h"

HmiWindow::HmiWindow(HmiPanel* panel_, int id_, const char* text) : id(id_), panel(panel_)
{
    std::snprintf(name, sizeof name, "%s", text ? text : "");
    if (panel && panel->hmi) {
        // The window's place is 16 bits: a file's far-off panel place wraps, as it always
        // has, without an int overflow on the way.
        x = static_cast<int16_t>(static_cast<std::int64_t>(panel->hmi->x) + 50);
        y = static_cast<int16_t>(static_cast<std::int64_t>(panel->hmi->y) + 50);
    }
}

HmiWindow::~HmiWindow()
{
    std::free(description);
    sprites.removeAll();
}

void HmiWindow::removeSprite(Sprite* sprite)
{
    for (int i = sprites.count - 1; i >= 0; --i)
        if (sprites.items[i] == sprite) {
            sprites.removeAt(i, 0);
            return;
        }
}

// Positions count from 1, so that 0 can mean the sprite is not in this window.
int HmiWindow::indexOf(const Sprite* sprite) const
{
    for (int i = 0; i < sprites.count; ++i)
        if (sprites.items[i] == sprite)
            return i + 1;
    return 0;
}

void HmiWindow::resolve()
{
    if (panel && panel->hmi)
        resolveSpriteRefs(panel->hmi, references, &sprites);
}

const char* HmiWindow::checkGdiOsg() const
{
    return countKind(SP_GdiOsg) > 1 ? strCat3("HmiWindow ", name, "can only have one GdiOsg!") : nullptr;
}

void HmiWindow::write(FILE* file)
{
    writeNameAndDescription(file, name, description);
    std::fprintf(file, "%d\t%d\t%d\t%d\n", x, y, width, height);
    std::fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\n", modal, frameless, wparam3, movable, wparam5, wparam6);
    std::fprintf(file, "%d\t%d\t%d\n", color, titleBar, titleColor);
    codeA.write(file);
    codeB.write(file);
    writeSpriteRefs(file, id, sprites, references);
}

int HmiWindow::read(FILE* file, int v)
{
    if (!readNameAndDescription(file, name, &description))
        return hmiRefuse("the file ends in a window record");
    if (std::fscanf(file, "%hd\t%hd\t%hd\t%hd\n", &x, &y, &width, &height) != 4 ||
        std::fscanf(file, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &modal, &frameless, &wparam3, &movable, &wparam5,
                    &wparam6) != 6)
        return hmiRefuse("the placement is damaged of the window ", name);
    // Records before 375 have no background colour. The 1 stands in for that field: two values
    // read give 1 + 2 = 3 and color keeps its default, while an ended file gives 1 - 1 = 0 and is
    // refused.
    const int colours = v >= 375 ? std::fscanf(file, "%d\t%d\t%d\n", &color, &titleBar, &titleColor)
                                 : 1 + std::fscanf(file, "%d\t%d\n", &titleBar, &titleColor);
    if (colours != 3)
        return hmiRefuse("the colours are damaged of the window ", name);
    if (v > 373) {
        codeA.read(file, v);
        codeB.read(file, v);
    }
    // Names accompany the references from 478 on, except in 500, which is read like the older
    // layout.
    const int withNames = !(v < 478 || v == 500);
    if (!readSpriteRefs(file, withNames, &id, &references))
        return hmiRefuse("the references are damaged of the window ", name);
    scratch.deleteAll();
    return 1;
}
