#pragma once
// The run-time HMI manager: it turns the HMI definition's panels into pages and places
// the run-time sprites on them. Pages, windows and their input are not built yet: the
// placement places nothing and answers 0.
#include "simobjects/SpriteLink.h"

class HmiSprites;
class Ov_Sprite;

class Ov_HmiMgr : public HmiLink {
public:
    Ov_HmiMgr() = default;
    ~Ov_HmiMgr() override = default;

    void load(HmiSprites* definition) { hmi = definition; }
    // Places the sprite on a panel (window < 0) or on a window of it.
    int addSprite(int, int, Ov_Sprite*) { return 0; }
    int showPage(int) { return 0; }
    // Each panel's and window's sprites by their definitions' order.
    int sortSprites() { return 0; }

    HmiSprites* hmi = nullptr;
    Ov_Sprite* focus = nullptr;  // takes the forwarded input
};
