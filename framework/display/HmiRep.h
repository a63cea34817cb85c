#pragma once
// The database record of an HMI display: a window placement with a title and display
// options, holding panels; each panel holds sprites and windows that hold sprites of
// their own. Panels and windows store their sprites as references resolved to the
// sprites of the database's sets after a load. The current list is the sprite list of
// the panel or window being shown or edited.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CodeBlock.h"
#include "display/AppWindow.h"
#include "display/HmiPanel.h"
#include "display/SpriteShape.h"
#include "foundation/Array.h"

class Sprite;

inline constexpr int kHmiObjectKind = 108;

// The sprite section's message for a record it cannot read; answers 0.
int hmiRefuse(const char* why, const char* what = nullptr);

class HmiRep : public AppWindow {
public:
    HmiRep();
    ~HmiRep() override;
    HmiRep(const HmiRep&) = delete;
    HmiRep& operator=(const HmiRep&) = delete;

    int kind() override { return kindCode; }
    // The view update after zoom, resize and load: the offsets follow the position.
    void resetPan() override;

    // The panel of that name (case-blind) made current, or a new one appended.
    HmiPanel* addPanel(const char* name);
    HmiPanel* findPanel(const char* name) const;
    HmiPanel* panelAt(int index);
    int selectPanel(int index);
    int selectOtherPanel(int index);
    int selectPanelByName(const char* name);
    int selectOtherPanelByName(const char* name);
    int panelOfSprite(const Sprite* sprite) const;
    int windowOfSprite(const Sprite* sprite);
    void deletePanel(HmiPanel* panel);
    void deleteWindowEverywhere(HmiWindow* window);
    void clearPanels();
    void clearMarks();
    void setZoom(float z);
    void zoomBy(float d);
    void resize(float w, float h);
    int pointVisible(float px, float py) const;
    // The first panel or window with more than one GdiOsg sprite, as a message; else null.
    const char* checkGdiOsg() const;

    void writeRecord(FILE* file);
    // 1 read; 0 with the section's message when a line does not scan.
    int readRecord(FILE* file, int version, int merge);
    // Resolves every panel's and window's references; the last step of a load.
    void finishLoad();
    void copyTo(HmiRep* target) const;
    // Called by the root before its sprites are drawn.
    virtual void beforeDraw() {}
    // Called by the run-time manager when the definition changed.
    virtual void update() {}

    // The sprite sets' lookups the references resolve through.
    virtual Sprite* findSpriteByKindName(int, const char*) { return nullptr; }
    virtual Sprite* findSpriteByKindId(int, int) { return nullptr; }

    // How the shown panel maps to the screen.
    ShapeFrame shapeFrame() const
    {
        ShapeFrame f;
        f.scale = scale;
        f.offsetX = offsetX;
        f.offsetY = offsetY;
        f.zoom = zoom;
        return f;
    }

    int32_t param1 = 0;  // stored negated
    int16_t param2 = 0;
    int16_t zoomEnabled = 1;
    int16_t param4 = 0, param5 = 0;
    int16_t param6 = 0, param7 = 1;
    int16_t param8 = 1, param9 = 1;
    int32_t color = 0xFFFFFF;
    int32_t param10 = 3;
    float param11 = 0.1f;
    int16_t param12 = 1;
    int32_t param13 = 12, param14 = 0;
    DArray<HmiPanel> panels;
    KArray<Sprite>* currentList = nullptr;  // not owned
    CodeBlock codeA, codeB;
    float zoom = 1.0f;
    int32_t currentPanel = -1;
    int32_t otherPanel = -1;
    int32_t kindCode = kHmiObjectKind;
    int32_t mark = 0;
    char title[80] = "HMI Panel";

private:
    int readPanels(FILE* file, int version, int merge);
};
