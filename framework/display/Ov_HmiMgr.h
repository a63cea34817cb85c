#pragma once
// The run-time HMI manager: each panel of the HMI definition becomes a page and each of
// its windows an on-screen window with a frame, a title bar and a close box. It holds the
// run-time sprites the sprite manager places, lays the windows out, draws the current
// page through a GL view and sends mouse input to sprites and windows.
#include <cstdint>

#include "display/MouseEvent.h"
#include "foundation/Array.h"
#include "simobjects/SpriteLink.h"

class GlView;
class HmiPanel;
class HmiRep;
class HmiWindow;
class Ov_Scenario;
class Ov_Sprite;

// The mouse record handed to the sprites' hit tests.
using HmiMouseEvent = MouseEvent;

struct HmiWindowEntry {
    int32_t id = 0;
    char name[80] = {};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // y grows upward
    float moveX = 0, moveY = 0;            // the user's moves so far
    HmiWindow* window = nullptr;
    KArray<Ov_Sprite> sprites;
};

struct HmiPage {
    int32_t id = 0;
    char name[80] = {};
    HmiPanel* panel = nullptr;
    KArray<Ov_Sprite> sprites;
    KArray<HmiWindowEntry> visible;  // front window first
    DArray<HmiWindowEntry> entries;
};

// The view draw uses; nothing in the runtime programs sets it. The manager's destructor
// deletes the view it points to.
extern GlView* hmiView;

class Ov_HmiMgr : public HmiLink {
public:
    explicit Ov_HmiMgr(HmiHook hook = nullptr, HmiCloseHook closeHook = nullptr);
    ~Ov_HmiMgr() override;
    Ov_HmiMgr(const Ov_HmiMgr&) = delete;
    Ov_HmiMgr& operator=(const Ov_HmiMgr&) = delete;

    void build(HmiRep* definition);
    void clearPages();
    void showPage(int index);
    void selectSpriteList(int index);
    // 0 for a page out of range; a window out of range adds nothing.
    int addSprite(int panelIndex, int windowIndex, Ov_Sprite* sprite);
    // Each page's and window's sprites by their definitions' order, equal orders kept.
    void sortSprites();
    void resize(int clientWidth, int clientHeight);
    void draw();
    // y grows downward in every event operation.
    void mouseButton(int button, int state, int x, int y);
    void mouseDrag(int x, int y);
    void mouseMove(int button, int x, int y);
    void notifyMaps(int x, int y);
    void forwardToFocus(int a, int b, int c);
    int showWindow(const char* pageName, const char* windowName, int x, int y);
    int hideWindow(const char* pageName, const char* windowName);
    int hideAllWindows(const char* pageName);
    int sendWindowEvent(const char* pageName, const char* windowName, int code);
    Ov_Sprite* findSpriteOfKind(int kind) const;
    HmiWindowEntry* windowAt(HmiPage* page, float x, float y) const;
    int onTitleBar(const HmiWindowEntry* entry, float x, float y) const;
    int onCloseBox(const HmiWindowEntry* entry, float x, float y) const;
    void moveWindow(HmiWindowEntry* entry, int dx, int dy, int accumulate);
    Ov_Scenario* currentScenario() const;
    void definitionChanged();

    int32_t pageIndex = -1;
    int32_t listPageIndex = -1;
    DArray<HmiPage> pages;
    KArray<Ov_Sprite>* spriteList = nullptr;
    Ov_Sprite* focus = nullptr;  // takes the forwarded input
    HmiMouseEvent event;
    HmiRep* hmi = nullptr;
    HmiPage* page = nullptr;
    intptr_t hit = 0;
    Ov_Sprite* pressed = nullptr;
    HmiWindowEntry* grabbed = nullptr;

private:
    void callHook(int panelId, int windowId, int code);
    float flipY(int y) const;
    HmiPage* pageAt(int index) const;

    HmiHook hook_;
    HmiCloseHook closeHook_;
};
