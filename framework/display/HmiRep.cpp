/*
 * Manages the panels of an HMI display, its zoom and offsets, and its versioned text record. A
 * load takes two steps: readRecord fills options and panels, then finishLoad renumbers the panels
 * and resolves their sprite references. currentPanel says which panel is selected, and currentList
 * points to the sprite list in use inside a panel or window. As that pointer owns nothing, code
 * that deletes panels has to redirect or null it.
 */
#include "display/HmiRep.h"

#include <cmath>

#include "dbmodel/SimOutLog.h"
#include "display/Sprite.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringSearch.h"

// The message goes to the console and, when it is open, to the simulation log. The constant 0 lets
// a reader refuse and return in one statement.
int hmiRefuse(const char* why, const char* what)
{
    std::printf("Section <HmiSprites>: %s%s\n", why, what ? what : "");
    if (FILE* log = simOutLog())
        std::fprintf(log, "Section <HmiSprites>: %s%s\n", why, what ? what : "");
    return 0;
}

HmiRep::HmiRep()
{
    setSize(1000, 1000);
    // Named with its class because an override in a derived class cannot run while this base is
    // being constructed.
    HmiRep::resetPan();
    setGeometry(50, 50, 600, 400);
    addPanel("Panel1");
}

HmiRep::~HmiRep()
{
    // Points into one of the panels, so it is dropped before they are deleted.
    currentList = nullptr;
    panels.deleteAll();
}

void HmiRep::resetPan()
{
    // A window at x 50 gives offset -50: at scale 1, point 60 lands at 10 inside the window.
    offsetX = static_cast<float>(-x);
    offsetY = static_cast<float>(-y);
}

HmiPanel* HmiRep::addPanel(const char* text)
{
    if (HmiPanel* found = findPanel(text)) {
        currentPanel = found->id;
        currentList = &found->sprites;
        return found;
    }
    // The id is the position the panel is about to take in the array.
    auto* panel = new HmiPanel(this, panels.count, text);
    panels.add(panel);
    currentPanel = panel->id;
    currentList = &panel->sprites;
    return panel;
}

HmiPanel* HmiRep::findPanel(const char* text) const
{
    for (int i = 0; i < panels.count; ++i)
        if (strEqual(panels.items[i]->name, text ? text : ""))
            return panels.items[i];
    return nullptr;
}

// Looking up a panel also makes it current, list included; an index out of range changes nothing.
HmiPanel* HmiRep::panelAt(int index)
{
    if (index < 0 || index >= panels.count)
        return nullptr;
    currentPanel = index;
    currentList = &panels.items[index]->sprites;
    return panels.items[index];
}

// Moves the number only, and currentList keeps its list; panelAt and addPanel change both. A bad
// index leaves -1, meaning no panel.
int HmiRep::selectPanel(int index)
{
    const int ok = index >= 0 && index < panels.count;
    currentPanel = ok ? index : -1;
    return ok;
}

int HmiRep::selectOtherPanel(int index)
{
    const int ok = index >= 0 && index < panels.count;
    otherPanel = ok ? index : -1;
    return ok;
}

int HmiRep::selectPanelByName(const char* text)
{
    const HmiPanel* p = findPanel(text);
    currentPanel = p ? p->id : -1;
    return p ? 1 : 0;
}

int HmiRep::selectOtherPanelByName(const char* text)
{
    const HmiPanel* p = findPanel(text);
    otherPanel = p ? p->id : -1;
    return p ? 1 : 0;
}

// A sprite counts as belonging to a panel when it is in the panel's own list or in one of its
// windows; the first panel that matches is answered.
int HmiRep::panelOfSprite(const Sprite* sprite) const
{
    for (int i = 0; i < panels.count; ++i) {
        const HmiPanel* p = panels.items[i];
        if (p->indexOf(sprite))
            return i;
        for (int k = 0; k < p->windows.count; ++k)
            if (p->windows.items[k]->indexOf(sprite))
                return i;
    }
    return -1;
}

int HmiRep::windowOfSprite(const Sprite* sprite)
{
    // panelAt makes the sprite's panel current as a side effect, and turns the -1 of a sprite
    // found nowhere into null.
    HmiPanel* p = panelAt(panelOfSprite(sprite));
    if (!p)
        return -1;
    for (int k = 0; k < p->windows.count; ++k)
        if (p->windows.items[k]->indexOf(sprite))
            return k;
    // Here the sprite sits directly on the panel; the same -1 also stands for a sprite on no
    // panel.
    return -1;
}

void HmiRep::deletePanel(HmiPanel* panel)
{
    const int at = panel ? panels.contains(panel) : 0;
    if (!at)
        return;
    panel->deleteAllWindows();
    // By identity: ids repeat once a panel was deleted and another added.
    panels.remove(panel, 1);
    // currentList may still point into the deleted panel, so the first remaining panel takes over,
    // or nothing when none is left.
    if (panels.count > 0) {
        currentPanel = panels.items[0]->id;
        currentList = &panels.items[0]->sprites;
    } else {
        currentPanel = -1;
        currentList = nullptr;
    }
}

void HmiRep::deleteWindowEverywhere(HmiWindow* window)
{
    for (int i = 0; i < panels.count; ++i)
        if (panels.items[i]->windows.contains(window)) {
            panels.items[i]->deleteWindow(window);
            return;
        }
}

// Leaves the display with no panel at all; HmiSprites::clear adds a new "Panel1" right after.
void HmiRep::clearPanels()
{
    panels.deleteAll();
    currentList = nullptr;
}

void HmiRep::clearMarks()
{
    mark = 0;
    for (int i = 0; i < panels.count; ++i)
        panels.items[i]->clearWindowMarks();
}

void HmiRep::setZoom(float z)
{
    // The floor of 0.01 keeps the factor positive; with zooming disabled it is 1 whatever was
    // asked for.
    zoom = zoomEnabled ? (z < 0.01f ? 0.01f : z) : 1.0f;
    resetPan();
}

void HmiRep::zoomBy(float d)
{
    if (zoomEnabled) {
        // The step is added, not multiplied: 1.0 with a step of -2 gives -1, which is raised to
        // 0.01.
        zoom += d;
        if (zoom < 0.01f)
            zoom = 0.01f;
    }
    resetPan();
}

void HmiRep::resize(float w, float h)
{
    setSize(static_cast<int>(w), static_cast<int>(h));
    resetPan();
}

int HmiRep::pointVisible(float px, float py) const
{
    // The casts truncate toward zero, so -0.5 becomes 0 and counts as visible. Both borders are
    // included, and zoom plays no part.
    const int sx = static_cast<int>(px * scale + offsetX);
    const int sy = static_cast<int>(py * scale + offsetY);
    return sx >= 0 && sx <= width && sy >= 0 && sy <= height;
}

const char* HmiRep::checkGdiOsg() const
{
    for (int i = 0; i < panels.count; ++i)
        if (const char* text = panels.items[i]->checkGdiOsg())
            return text;
    return nullptr;
}

void HmiRep::writeRecord(FILE* file)
{
    print(file);
    dbWriteToken(file, title);
    // param1 is stored negated and readRecord negates it back, so only its truth survives: 5 is
    // written as 0 and returns as 1.
    std::fprintf(file, "%d\t%d\t%d\n", param1 == 0 ? 1 : 0, param6, param7);
    // These lines match the newest branches of readRecord; any change of fields or order needs a
    // new version test there.
    std::fprintf(file, "%d\t%d\t%d\t%d\n", param2, zoomEnabled, param4, param5);
    std::fprintf(file, "%d\t%d\t%f\n", param9, param10, static_cast<double>(param11));
    std::fprintf(file, "%d\t%d\n", color, param8);
    codeA.write(file);
    codeB.write(file);
    std::fprintf(file, "%d\n", panels.count);
    for (int i = 0; i < panels.count; ++i)
        panels.items[i]->write(file);
}

int HmiRep::readRecord(FILE* file, int v, int merge)
{
    currentList = nullptr;
    if (merge) {
        // A merge keeps this display's placement, but the stored one must still be read past to
        // reach the options.
        TempAppWindow placement;
        placement.load(file, v);
    } else {
        panels.deleteAll();
        load(file, v);
    }
    if (std::feof(file) || std::ferror(file))
        return hmiRefuse("the file ends in the placement");
    int lines = 1;
    // From 242 on the line holds three values, at 241 two. Up to 240 there is no title, and four
    // unused numbers stand before param1.
    if (v > 240) {
        std::snprintf(title, sizeof title, "%s", dbReadToken(file));
        lines = v > 241 ? std::fscanf(file, "%d\t%hd\t%hd\n", &param1, &param6, &param7) == 3
                        : std::fscanf(file, "%d\t%hd\n", &param1, &param6) == 2;
    } else {
        float dropped[4];
        lines =
            std::fscanf(file, "%f\t%f\t%f\t%f\t%d\n", &dropped[0], &dropped[1], &dropped[2], &dropped[3], &param1) == 5;
    }
    if (lines && v > 200) {
        // Versions 201 to 237 store param2 alone, 238 and 239 add zoomEnabled, and 240 onwards
        // have all four values.
        if (v <= 237)
            lines = std::fscanf(file, "%hd\n", &param2) == 1;
        else if (v <= 239)
            lines = std::fscanf(file, "%hd\t%hd\n", &param2, &zoomEnabled) == 2;
        else
            lines = std::fscanf(file, "%hd\t%hd\t%hd\t%hd\n", &param2, &zoomEnabled, &param4, &param5) == 4;
        // Files from 239 to 280 carry an extra line of four numbers, read only to step over it.
        if (lines && v >= 239 && v <= 280) {
            float dropped[4];
            lines = std::fscanf(file, "%f\t%f\t%f\t%f\n", &dropped[0], &dropped[1], &dropped[2], &dropped[3]) == 4;
        }
    }
    if (lines && v > 313) {
        lines = std::fscanf(file, "%hd\t%d\t%f\n", &param9, &param10, &param11) == 3;
        // Colour and param8 share a line from 601 on; versions 564 to 600 hold the colour alone.
        if (lines && v > 600)
            lines = std::fscanf(file, "%d\t%hd\n", &color, &param8) == 2;
        else if (lines && v >= 564)
            lines = std::fscanf(file, "%d\n", &color) == 1;
    }
    if (!lines)
        return hmiRefuse("the options are damaged of the HMI ", title);
    // Undoes the negation made by writeRecord.
    param1 = !param1;
    // Older records end here without panels; finishLoad then supplies "Panel1".
    if (v < 344)
        return 1;
    if (merge) {
        // The incoming code blocks are read and dropped, which keeps this display's own and brings
        // the file to the panel count.
        CodeBlock dropA, dropB;
        dropA.read(file, v);
        dropB.read(file, v);
    } else {
        codeA.read(file, v);
        codeB.read(file, v);
    }
    return readPanels(file, v, merge);
}

int HmiRep::readPanels(FILE* file, int v, int merge)
{
    int count = 0;
    if (std::fscanf(file, "%d\n", &count) != 1 || count < 0)
        return hmiRefuse("the panel count is missing of the HMI ", title);
    // Taken before the loop because panels grows inside it. Merging three stored panels into two
    // existing ones reads the first two into those and appends the third.
    const int existing = panels.count;
    for (int i = 0; i < count; ++i) {
        HmiPanel* panel = nullptr;
        if (merge && i < existing) {
            panel = panelAt(i);
        } else {
            // A new panel each time: two unnamed panels are two panels.
            panel = new HmiPanel(this, panels.count, "");
            // Added before its body is read, so a panel whose read fails still belongs to the
            // display and is deleted with it.
            panels.add(panel);
            currentPanel = panel->id;
            currentList = &panel->sprites;
        }
        if (!panel->read(file, v))
            return 0;
    }
    return 1;
}

void HmiRep::finishLoad()
{
    resetView();
    if (panels.count == 0)
        addPanel("Panel1");
    for (int i = 0; i < panels.count; ++i) {
        // Ids become positions again, since the selecting methods store an id in some cases and an
        // index in others.
        panels.items[i]->id = i;
        panels.items[i]->resolve();
    }
    // Resolving moved currentList from panel to panel, so the first panel's list is chosen
    // afterwards.
    currentList = panels.count > 0 ? &panels.items[0]->sprites : nullptr;
    resetPan();
}

void HmiRep::copyTo(HmiRep* target) const
{
    // Assigns only the AppWindow part; HmiRep's own assignment is deleted, hence the
    // field-by-field copy below. Panels, code blocks and currentList are not copied.
    static_cast<AppWindow&>(*target) = static_cast<const AppWindow&>(*this);
    target->param1 = param1;
    target->param2 = param2;
    target->zoomEnabled = zoomEnabled;
    target->param4 = param4;
    target->param5 = param5;
    target->param6 = param6;
    target->param7 = param7;
    target->param8 = param8;
    target->param9 = param9;
    target->color = color;
    target->param10 = param10;
    target->param11 = param11;
    target->param12 = param12;
    target->param13 = param13;
    target->param14 = param14;
    target->zoom = zoom;
    target->currentPanel = currentPanel;
    target->otherPanel = otherPanel;
    target->kindCode = kindCode;
    target->mark = mark;
    std::snprintf(target->title, sizeof target->title, "%s", title);
}
