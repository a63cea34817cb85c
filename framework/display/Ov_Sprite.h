#pragma once
// The run-time object of a sprite that the database's generated code lists: it cycles
// at its definition's rate and takes the HMI manager's input. Concrete sprites come
// from the generated code's factory.
#include <cstdint>

#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_CycleRate.h"

class GlView;
class Ov_SpriteMgr;
class Sprite;

// The codes a sprite sends itself when it stops and starts, and its manager at a stop.
inline constexpr int kSpriteNotifyDeactivated = 117;
inline constexpr int kSpriteNotifyStart = 122;
inline constexpr int kSpriteNotifyStop = 124;

class Ov_Sprite : public Ov_Base, public Ov_CycleRate {
public:
    Ov_Sprite() : Ov_Sprite(0) {}
    explicit Ov_Sprite(int id);
    ~Ov_Sprite() override;

    void notify(int, Ov_Value*) override {}
    void activate(Ov_Event* event, Ov_Base* from) override;
    int deactivate(int code) override;
    void end() override {}
    void bind() override {}
    int step() override { return 1; }
    Root* getDef() override { return nullptr; }
    int save(SnapshotStream& s) override;
    void load(SnapshotStream& s) override;
    void relink() override { notify(kNotifyRelinked, nullptr); }

    // 0 press, 2 drag, 1 release, 3 to a page's map sprites.
    virtual void onMouse(int code, int x, int y) = 0;
    virtual void onPointerMove(int button, int x, int y) = 0;
    virtual void drawOverlay(GlView*) {}
    virtual void onInput(int, int, int) {}
    virtual void onValue(int32_t) {}
    virtual void onPair(int32_t, int32_t) {}
    virtual void onRefresh() {}

    // The rate from the definition, then enter (114); the first-run flag cleared.
    void restart();
    void start();
    void stop();
    void setFocus();
    int hasFocus() const;
    void clearFocus();

    float value = 0.0f;
    Sprite* definition = nullptr;
    Ov_SpriteMgr* manager = nullptr;
    int32_t state = 0;
};
