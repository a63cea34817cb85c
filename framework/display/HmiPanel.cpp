/*
 * Keeps a panel's own sprite list and its windows in step, and saves and restores both as text.
 * Selecting, adding or deleting a window also redirects the display's currentList, so that drawing
 * and editing reach the matching list. Loading has two stages: read only gathers references, and
 * resolve turns them into list entries once the sprites can be looked up.
 */
#include "display/HmiPanel.h"

#include <cstdlib>

#include "display/HmiRep.h"
#include "display/Sprite.h"
#include "foundation/ObjectTypes.h"
#include "foundation/StringEdit.h"

HmiPanel::HmiPanel(HmiRep* hmi_, int id_, const char* text) : id(id_), hmi(hmi_)
{
    std::snprintf(name, sizeof name, "%s", text ? text : "");
}

HmiPanel::~HmiPanel()
{
    std::free(description);
    sprites.removeAll();
}

// An index outside the windows, by custom -1, goes back to the panel's own sprites and answers 0.
int HmiPanel::selectWindow(int index)
{
    if (index >= 0 && index < windows.count) {
        currentWindow = index;
        if (hmi)
            hmi->currentList = &windows.items[index]->sprites;
        return 1;
    }
    currentWindow = -1;
    if (hmi)
        hmi->currentList = &sprites;
    return 0;
}

HmiWindow* HmiPanel::currentWindowObject() const
{
    return currentWindow >= 0 && currentWindow < windows.count ? windows.items[currentWindow] : nullptr;
}

HmiWindow* HmiPanel::addWindow()
{
    char text[32];
    // Names count from one and ids from zero: the third window is "Win3" with id 2.
    std::snprintf(text, sizeof text, "Win%d", windows.count + 1);
    auto* window = new HmiWindow(this, windows.count, text);
    windows.add(window);
    selectWindow(windows.count - 1);
    return window;
}

void HmiPanel::deleteWindow(HmiWindow* window)
{
    if (!window)
        return;
    window->clearSprites();
    for (int i = 0; i < windows.count; ++i)
        if (windows.items[i]->id == window->id) {
            windows.removeAt(i, 1);
            break;
        }
    // currentList may point into the window just removed, so it returns to the panel's own list.
    currentWindow = -1;
    if (hmi)
        hmi->currentList = &sprites;
}

void HmiPanel::deleteAllWindows()
{
    // Each call shortens the array, so the count is read again instead of stepping an index.
    while (windows.count > 0)
        deleteWindow(windows.items[windows.count - 1]);
}

void HmiPanel::removeSprite(Sprite* sprite)
{
    sprites.remove(sprite, 0);
    for (int i = 0; i < windows.count; ++i)
        windows.items[i]->sprites.remove(sprite, 0);
}

int HmiPanel::placeSprite(HmiWindow* window, Sprite* sprite)
{
    // The sprite first leaves every window, so after a move from one window to another it shows
    // only in the new one.
    for (int i = 0; i < windows.count; ++i)
        windows.items[i]->sprites.remove(sprite, 0);
    if (window) {
        sprites.remove(sprite, 0);
        window->addSprite(sprite);
    } else {
        sprites.add(sprite, 1);
    }
    return 1;
}

// The position counts from one, which leaves 0 for "absent" and lets callers use the result as a
// truth value.
int HmiPanel::indexOf(const Sprite* sprite) const
{
    for (int i = 0; i < sprites.count; ++i)
        if (sprites.items[i] == sprite)
            return i + 1;
    return 0;
}

void HmiPanel::clearWindowMarks()
{
    for (int i = 0; i < windows.count; ++i)
        windows.items[i]->clearMark();
}

void HmiPanel::resolve()
{
    resolveSpriteRefs(hmi, references, &sprites);
    for (int i = 0; i < windows.count; ++i) {
        windows.items[i]->id = i;
        // While a window resolves, the display's currentList is that window's sprite list; the -1
        // after the loop restores the panel's.
        selectWindow(i);
        windows.items[i]->resolve();
    }
    selectWindow(-1);
    // A sprite shows either on the panel or in one of its windows.
    for (int k = sprites.count - 1; k >= 0; --k)
        for (int i = 0; i < windows.count; ++i)
            if (windows.items[i]->sprites.contains(sprites.items[k])) {
                // Counting k down keeps the positions still to be visited unchanged by the
                // removal. The break is needed because entry k is no longer the sprite that was
                // tested.
                sprites.removeAt(k, 0);
                break;
            }
}

const char* HmiPanel::checkGdiOsg() const
{
    // Panel and windows are counted separately: one GdiOsg on the panel and one in a window pass.
    if (countKind(SP_GdiOsg) > 1)
        return strCat3("HmiPanel ", name, "can only have one GdiOsg!");
    for (int i = 0; i < windows.count; ++i)
        if (const char* text = windows.items[i]->checkGdiOsg())
            return text;
    return nullptr;
}

void HmiPanel::write(FILE* file)
{
    // read takes the fields in this order, so a new field needs a version test there.
    writeNameAndDescription(file, name, description);
    std::fprintf(file, "%d\n", color);
    codeA.write(file);
    codeB.write(file);
    writeSpriteRefs(file, id, sprites, references);
    // The count shares its line with the first window's name.
    std::fprintf(file, "%d\t", windows.count);
    for (int i = 0; i < windows.count; ++i)
        windows.items[i]->write(file);
}

int HmiPanel::read(FILE* file, int v)
{
    if (!readNameAndDescription(file, name, &description))
        return hmiRefuse("the file ends in a panel record");
    // Version 374 has the two code blocks but no colour, 375 and later have both, 373 and earlier
    // neither.
    if (v > 373) {
        if (v > 374 && std::fscanf(file, "%d\n", &color) != 1)
            return hmiRefuse("the colour is damaged of the panel ", name);
        codeA.read(file, v);
        codeB.read(file, v);
    }
    if (!readSpriteRefs(file, v >= 478, &id, &references))
        return hmiRefuse("the references are damaged of the panel ", name);
    if (v > 372) {
        int count = 0;
        if (std::fscanf(file, "%d", &count) != 1 || count < 0)
            return hmiRefuse("the window count is damaged of the panel ", name);
        // Skips the tab after the count, so that the first window's name starts the next read.
        std::fscanf(file, "\n");
        for (int i = 0; i < count; ++i)
            if (!addWindow()->read(file, v))
                return 0;
    }
    // addWindow left the last window selected. Only the index is reset here; HmiRep::finishLoad
    // later sets currentList.
    currentWindow = -1;
    scratch.deleteAll();
    return 1;
}
