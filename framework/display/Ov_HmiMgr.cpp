/*
 * Runs the HMI on screen: build mirrors the definition's panels and windows as pages and entries,
 * addSprite hangs the run's sprites on them, and resize gives the windows their screen rectangles.
 * draw and the mouse methods then work on the current page and its visible windows, where index 0
 * is the front one. Mouse points arrive with y downward and are turned by flipY, so in a rectangle
 * y1 is the top edge. A press sets the grabbed window or the pressed sprite, which later drags and
 * the release refer to.
 */
#include "display/Ov_HmiMgr.h"

#include <cstdio>

#include "dbmodel/GlView.h"
#include "display/HmiRep.h"
#include "display/Ov_Sprite.h"
#include "display/Sprite.h"
#include "foundation/Coord2D.h"
#include "foundation/ObjectTypes.h"
#include "foundation/StringSearch.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/RunContext.h"

// Deleted and set to null by the manager's destructor; draw does nothing while it is null.
GlView* hmiView = nullptr;

namespace {

constexpr float kTitleHeight = 18;

int orderOf(const Ov_Sprite* s) { return s->definition ? s->definition->order : 0; }
int kindOf(const Ov_Sprite* s) { return s->definition ? s->definition->spriteKind : -1; }

// Orders 3, 1, 2 become 1, 3, 2 and, after a restart, 1, 2, 3. The comparison must stay strict:
// swapping equal orders would restart the scan forever.
void sortByOrder(KArray<Ov_Sprite>& list)
{
    // One swap per scan from the front keeps equal orders in place.
    for (int i = 0; i + 1 < list.count;) {
        if (orderOf(list.items[i]) > orderOf(list.items[i + 1])) {
            list.swap(i, i + 1);
            i = 0;
        } else {
            ++i;
        }
    }
}

void drawSprites(const KArray<Ov_Sprite>& list, GlView* view)
{
    for (int i = 0; i < list.count; ++i) {
        if (list.items[i]->definition)
            list.items[i]->definition->draw(view);
        list.items[i]->drawOverlay(view);
    }
}

int contains(const HmiWindowEntry* e, float x, float y) { return e->x0 <= x && x <= e->x1 && e->y0 <= y && y <= e->y1; }

}  // namespace

Ov_HmiMgr::Ov_HmiMgr(HmiHook hook, HmiCloseHook closeHook) : hook_(hook), closeHook_(closeHook) {}

Ov_HmiMgr::~Ov_HmiMgr()
{
    // The close hook comes first, while the pages still exist; clearPages then reports each of
    // them through the other hook.
    if (closeHook_)
        closeHook_(this);
    clearPages();
    delete hmiView;
    hmiView = nullptr;
}

// A windowId of -1 means the page itself. build sends 111 for each page and window and clearPages
// 113; 136 goes out when a page or window is shown, 137 when it is hidden.
void Ov_HmiMgr::callHook(int panelId, int windowId, int code)
{
    if (hook_)
        hook_(this, panelId, windowId, code);
}

// With a client height of 600, a y of 10 from the top becomes 590 from the bottom.
float Ov_HmiMgr::flipY(int y) const { return static_cast<float>((hmi ? hmi->clientHeight : 0) - y); }

HmiPage* Ov_HmiMgr::pageAt(int index) const { return index >= 0 && index < pages.count ? pages.items[index] : nullptr; }

void Ov_HmiMgr::build(HmiRep* definition)
{
    hmi = definition;
    clearPages();
    if (hmi) {
        for (int i = 0; i < hmi->panels.count; ++i) {
            HmiPanel* panel = hmi->panels.items[i];
            auto* p = new HmiPage;
            p->id = panel->id;
            std::snprintf(p->name, sizeof p->name, "%s", panel->name);
            p->panel = panel;
            // The hook runs before the page is in the list, so a call by name from inside it, such
            // as showWindow, cannot reach this page yet.
            callHook(panel->id, -1, 111);
            for (int k = 0; k < panel->windows.count; ++k) {
                HmiWindow* w = panel->windows.items[k];
                auto* e = new HmiWindowEntry;
                e->id = w->id;
                std::snprintf(e->name, sizeof e->name, "%s", w->name);
                e->window = w;
                callHook(panel->id, w->id, 111);
                p->entries.add(e);
            }
            pages.add(p);
        }
    }
    if (pageIndex != 0) {
        if (page)
            callHook(page->id, -1, 137);
        pageIndex = 0;
        page = pageAt(0);
        if (page)
            callHook(page->id, -1, 136);
    }
    // spriteList pointed into a page that clearPages has deleted, so it stays null until
    // selectSpriteList is called again.
    listPageIndex = -1;
    spriteList = nullptr;
}

// Windows are reported before their page, the reverse of build. The current page and the grabbed
// window are dropped because both pointed into the deleted entries.
void Ov_HmiMgr::clearPages()
{
    for (int i = 0; i < pages.count; ++i) {
        HmiPage* p = pages.items[i];
        for (int k = 0; k < p->entries.count; ++k)
            callHook(p->id, p->entries.items[k]->id, 113);
        callHook(p->id, -1, 113);
    }
    pages.deleteAll();
    page = nullptr;
    grabbed = nullptr;
}

// An index out of range is accepted and leaves no current page, so nothing is drawn or hit until a
// valid one is shown.
void Ov_HmiMgr::showPage(int index)
{
    if (index == pageIndex)
        return;
    if (page)
        callHook(page->id, -1, 137);
    pageIndex = index;
    page = pageAt(index);
    if (page)
        callHook(page->id, -1, 136);
}

void Ov_HmiMgr::selectSpriteList(int index)
{
    if (index == listPageIndex && index != -1)
        return;
    listPageIndex = index;
    HmiPage* p = pageAt(index);
    spriteList = p ? &p->sprites : nullptr;
}

int Ov_HmiMgr::addSprite(int panelIndex, int windowIndex, Ov_Sprite* sprite)
{
    HmiPage* p = pageAt(panelIndex);
    if (!p)
        return 0;
    // A negative window index means the page's own list.
    if (windowIndex < 0)
        p->sprites.add(sprite, 1);
    else if (windowIndex < p->entries.count)
        p->entries.items[windowIndex]->sprites.add(sprite);
    return 1;
}

// List order is both drawing and hit order: later sprites are drawn over earlier ones, and
// mouseButton searches from the end. Sprites added afterwards need another call.
void Ov_HmiMgr::sortSprites()
{
    for (int i = 0; i < pages.count; ++i) {
        sortByOrder(pages.items[i]->sprites);
        for (int k = 0; k < pages.items[i]->entries.count; ++k)
            sortByOrder(pages.items[i]->entries.items[k]->sprites);
    }
}

void Ov_HmiMgr::resize(int clientWidth, int clientHeight)
{
    if (hmi) {
        hmi->setGeometry(hmi->x, hmi->y, clientWidth, clientHeight);
        // The offsets cancel the definition's own position. resetPan has to follow them, since in
        // HmiSprites it refreshes every sprite.
        hmi->setOffsetX(static_cast<float>(-hmi->x));
        hmi->setOffsetY(static_cast<float>(-hmi->y));
        hmi->resetPan();
    }
    const double s = hmi ? hmi->scale : 1.0;
    const double ox = hmi ? hmi->offsetX : 0.0;
    const double oy = hmi ? hmi->offsetY : 0.0;
    for (int i = 0; i < pages.count; ++i)
        for (int k = 0; k < pages.items[i]->entries.count; ++k) {
            HmiWindowEntry* e = pages.items[i]->entries.items[k];
            const HmiWindow* w = e->window;
            // With scale 2 and offset -100, a window at x 120 of width 200 runs from 2 * 120 - 100
            // = 140 to 2 * 320 - 100 = 540.
            e->x0 = static_cast<float>(s * w->x + ox);
            e->y0 = static_cast<float>(s * w->y + oy);
            e->x1 = static_cast<float>(s * (w->x + w->width) + ox);
            e->y1 = static_cast<float>(s * (w->y + w->height) + oy);
        }
}

void Ov_HmiMgr::draw()
{
    GlView* view = hmiView;
    if (!page || !view)
        return;
    drawSprites(page->sprites, view);
    for (int i = 0; i < page->visible.count; ++i) {
        const HmiWindowEntry* e = page->visible.items[i];
        const HmiWindow* w = e->window;
        // This colour stays on the stack for the whole window: the frame uses it, and so does the
        // crossed box, which is drawn after the inner colours are popped.
        view->pushColor(0, 1.0f);
        if (!w->frameless) {
            view->pushLineWidth(2.0f);
            view->drawRectCorners(Coord2D{e->x0, e->y0}, Coord2D{e->x1, e->y1}, 0);
            view->popLineWidth();
        }
        view->pushColor(w->color, 1.0f);
        view->fillRectXY(e->x0, e->y0, e->x1, e->y1);
        view->popColor();
        if (w->titleBar) {
            view->pushColor(w->titleColor, 1.0f);
            view->fillRectXY(e->x0, e->y1 - kTitleHeight, e->x1, e->y1);
            view->popColor();
            view->pushColor(0xFFFFFF, 1.0f);
            view->drawText(e->x0 + 5, e->y1 - 13, w->name, 1);
            view->popColor();
            view->pushColor(0.7f, 0.0f, 0.0f);
            view->fillRect(e->x1 - 12, e->y1 - 8, 20, 12, 0, 0, 0);
            view->popColor();
            view->drawCrossedRect(e->x1 - 12, e->y1 - 8, 20, 12, 0);
        }
        view->popColor();
        drawSprites(e->sprites, view);
    }
}

// A grabbed window answers for every point, so a fast drag cannot lose it. Otherwise, where
// windows overlap, the one nearest the front of the list wins.
HmiWindowEntry* Ov_HmiMgr::windowAt(HmiPage* p, float x, float y) const
{
    if (grabbed)
        return grabbed;
    if (p)
        for (int i = 0; i < p->visible.count; ++i)
            if (contains(p->visible.items[i], x, y))
                return p->visible.items[i];
    return nullptr;
}

int Ov_HmiMgr::onTitleBar(const HmiWindowEntry* e, float x, float y) const
{
    if (e == grabbed)
        return 1;
    return e->window->titleBar && e->x0 < x && x < e->x1 && e->y1 - kTitleHeight < y && y < e->y1;
}

// With x1 at 400 and y1 at 300 the box lies between 376 and 396 across and between 288 and 304 up,
// edges excluded.
int Ov_HmiMgr::onCloseBox(const HmiWindowEntry* e, float x, float y) const
{
    return e->window->titleBar && e->x1 - 24 < x && x < e->x1 - 4 && e->y1 - 12 < y && y < e->y1 + 4;
}

// State 1 is the release and goes to the sprite that took the press, wherever the pointer is now.
// State 0 is the press that sprites can take; other states still grab or raise windows but reach
// no sprite.
void Ov_HmiMgr::mouseButton(int button, int state, int x, int y)
{
    const float fx = static_cast<float>(x);
    const float fy = flipY(y);
    // The stored point is also where mouseDrag starts measuring from.
    event.button = button;
    event.x = fx;
    event.y = fy;
    if (state == 1) {
        if (pressed)
            pressed->onMouse(1, x, static_cast<int>(fy));
        grabbed = nullptr;
        return;
    }
    hit = 0;
    pressed = nullptr;
    if (page) {
        const KArray<Ov_Sprite>* candidates = nullptr;
        if (HmiWindowEntry* e = windowAt(page, fx, fy)) {
            if (onTitleBar(e, fx, fy)) {
                grabbed = e;
                // hideWindow also clears grabbed, so a closed window cannot go on being dragged.
                if (onCloseBox(e, fx, fy))
                    hideWindow(page->name, e->name);
                return;
            }
            grabbed = nullptr;
            // The pressed window and the front one change places.
            for (int i = 1; i < page->visible.count; ++i)
                if (page->visible.items[i] == e) {
                    page->visible.swap(0, i);
                    break;
                }
            candidates = &e->sprites;
        } else {
            // A modal window at the front keeps presses outside the windows from the page's
            // sprites.
            if (page->visible.count > 0 && page->visible.items[0]->window->modal)
                return;
            candidates = &page->sprites;
        }
        for (int i = candidates->count - 1; i >= 0 && state == 0; --i) {
            Ov_Sprite* s = candidates->items[i];
            const int kind = kindOf(s);
            // These kinds let the press through: with a label lying over another sprite, the label
            // is passed over and the sprite below is tested.
            if (!s->definition || kind == SP_TexShape || kind == SP_Lamp || kind == SP_Label)
                continue;
            if (const intptr_t answer = s->definition->hitTest(event)) {
                hit = answer;
                pressed = s;
                s->onMouse(0, x, static_cast<int>(fy));
                break;
            }
        }
    }
    // Focus is lost only when a press gets this far without a hit; the early returns for a title
    // bar or a modal window leave it alone.
    if (!hit)
        focus = nullptr;
}

void Ov_HmiMgr::mouseDrag(int x, int y)
{
    const float fx = static_cast<float>(x);
    const float fy = flipY(y);
    HmiWindowEntry* e = grabbed;
    if (!e && page)
        for (int i = 0; i < page->visible.count && !e; ++i)
            if (contains(page->visible.items[i], fx, fy))
                e = page->visible.items[i];
    if (e && e->window->movable) {
        const int onBar = e->window->titleBar && e->x0 < fx && fx < e->x1 && e->y1 - kTitleHeight < fy && fy < e->y1;
        if (e == grabbed || onBar) {
            // The stored point moves along with the window, so each step is counted once: from 100
            // to 110 moves it by 10, then to 115 by 5, not 15.
            moveWindow(e, static_cast<int>(fx - event.x), static_cast<int>(fy - event.y), 1);
            event.x = fx;
            event.y = fy;
        }
    }
    if (pressed)
        pressed->onMouse(2, x, static_cast<int>(fy));
}

void Ov_HmiMgr::mouseMove(int button, int x, int y)
{
    const float fy = flipY(y);
    // The map taken here remains the pressed sprite until the next press, so drags and a release
    // before then go to it too.
    if (!pressed)
        pressed = findSpriteOfKind(SP_GdiMap);
    if (pressed)
        pressed->onPointerMove(button, x, static_cast<int>(fy));
}

// A modal window under the pointer or at the front holds the event back; any other window does
// not.
void Ov_HmiMgr::notifyMaps(int x, int y)
{
    const float fy = flipY(y);
    if (!page)
        return;
    const HmiWindowEntry* under = windowAt(page, static_cast<float>(x), fy);
    if (under && under->window->modal)
        return;
    if (page->visible.count > 0 && page->visible.items[0]->window->modal)
        return;
    for (int i = page->sprites.count - 1; i >= 0; --i)
        if (kindOf(page->sprites.items[i]) == SP_GdiMap)
            page->sprites.items[i]->onMouse(3, x, static_cast<int>(fy));
}

void Ov_HmiMgr::forwardToFocus(int a, int b, int c)
{
    if (focus)
        focus->onInput(a, b, c);
}

int Ov_HmiMgr::showWindow(const char* pageName, const char* windowName, int x, int y)
{
    for (int i = 0; i < pages.count; ++i) {
        HmiPage* p = pages.items[i];
        if (!strEqual(p->name, pageName))
            continue;
        for (int k = 0; k < p->entries.count; ++k) {
            HmiWindowEntry* e = p->entries.items[k];
            // A window that is already visible is passed over, so showing it again gives 0 and
            // neither moves it nor calls the hook.
            if (!strEqual(e->name, windowName) || p->visible.contains(e))
                continue;
            p->visible.insertAt(0, e);
            double dx = 0, dy = 0;
            // A given point places the top left corner; if either coordinate is negative, the
            // definition's place is used, taken by its lower edge. Earlier drags are added on top:
            // with x0 at 150 after a drag of 30, showing at 100 gives 100 - 150 + 30 = -20, so the
            // window lands at 130.
            if (x > -1 && y > -1) {
                dx = x - e->x0 + e->moveX;
                dy = y - e->y1 + e->moveY;
            } else {
                dx = (e->window->x - (hmi ? hmi->x : 0)) - e->x0 + e->moveX;
                dy = (e->window->y - (hmi ? hmi->y : 0)) - e->y0 + e->moveY;
            }
            // Not accumulated, so that moveX and moveY hold only the user's drags; otherwise this
            // placement would be added again at the next showing.
            moveWindow(e, static_cast<int>(dx), static_cast<int>(dy), 0);
            callHook(p->id, e->id, 136);
            return 1;
        }
    }
    return 0;
}

// A window found by name is reported with 137 and gives 1 even if it was not visible.
int Ov_HmiMgr::hideWindow(const char* pageName, const char* windowName)
{
    grabbed = nullptr;
    for (int i = 0; i < pages.count; ++i) {
        HmiPage* p = pages.items[i];
        if (!strEqual(p->name, pageName))
            continue;
        for (int k = 0; k < p->entries.count; ++k) {
            HmiWindowEntry* e = p->entries.items[k];
            if (!strEqual(e->name, windowName))
                continue;
            p->visible.remove(e, 0);
            callHook(p->id, e->id, 137);
            return 1;
        }
    }
    return 0;
}

int Ov_HmiMgr::hideAllWindows(const char* pageName)
{
    grabbed = nullptr;
    for (int i = 0; i < pages.count; ++i) {
        HmiPage* p = pages.items[i];
        if (!strEqual(p->name, pageName))
            continue;
        while (p->visible.count > 0) {
            const HmiWindowEntry* e = p->visible.items[0];
            // The window leaves the list before its hook call, so the hook finds it already
            // hidden.
            p->visible.removeAt(0, 0);
            callHook(p->id, e->id, 137);
        }
        return 1;
    }
    return 0;
}

// The window need not be visible; the code goes to the hook and changes nothing here.
int Ov_HmiMgr::sendWindowEvent(const char* pageName, const char* windowName, int code)
{
    for (int i = 0; i < pages.count; ++i) {
        HmiPage* p = pages.items[i];
        if (!strEqual(p->name, pageName))
            continue;
        for (int k = 0; k < p->entries.count; ++k)
            if (strEqual(p->entries.items[k]->name, windowName)) {
                callHook(p->id, p->entries.items[k]->id, code);
                return 1;
            }
    }
    return 0;
}

// Searches the current page's own sprites, not those inside its windows.
Ov_Sprite* Ov_HmiMgr::findSpriteOfKind(int kind) const
{
    if (page)
        for (int i = 0; i < page->sprites.count; ++i)
            if (kindOf(page->sprites.items[i]) == kind)
                return page->sprites.items[i];
    return nullptr;
}

void Ov_HmiMgr::moveWindow(HmiWindowEntry* e, int dx, int dy, int accumulate)
{
    if (accumulate) {
        e->moveX += static_cast<float>(dx);
        e->moveY += static_cast<float>(dy);
    }
    e->x0 += static_cast<float>(dx);
    e->x1 += static_cast<float>(dx);
    e->y0 += static_cast<float>(dy);
    e->y1 += static_cast<float>(dy);
    // Sprites have coordinates of their own, so each definition must move by the same step as the
    // rectangle or drawing and hit tests would part from the window.
    for (int i = 0; i < e->sprites.count; ++i)
        if (Sprite* d = e->sprites.items[i]->definition) {
            d->moveBy(static_cast<float>(dx), static_cast<float>(dy));
            d->refresh();
        }
}

// Null while the run has no controller.
Ov_Scenario* Ov_HmiMgr::currentScenario() const
{
    ControllerLink* c = runContext().controller;
    return c ? c->currentScenario : nullptr;
}

void Ov_HmiMgr::definitionChanged()
{
    if (hmi)
        hmi->update();
}
