#pragma once
// Copies the entity's position, attitude, speeds, commands and platform status into
// its 92-byte slot of the shared entity pool, and removes an entity that nobody
// updates any more.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "dbmodel/EntScnRep.h"
#include "simobjects/EntityMotion.h"
#include "simobjects/MotionHost.h"
#include "simobjects/Ov_Component.h"

class BasicDyn;
class PtfStatus;
class UsrInterface;
class Ov_Value;

class Export : public Ov_Component {
public:
    explicit Export(int id_) : Ov_Component(id_) { noteTickLines(); }
    // Free-standing: id 0, auto-delete after 10 s, bound to the host at once.
    explicit Export(MotionHost* owner);
    ~Export() override;

    void notify(int code, Ov_Value* value) override;
    NoticeCodes noticeCodes() const override { return NoticeCodes::exactly<Export>({kNotifyFirstRun, kNotifyEnter}); }
    // 2 ends the component (no pool slot), else 0.
    int cycle() override;
    void onReset() override {}
    int handleEvent(int, Ov_Event*) override { return 0; }
    void reset() override {}
    void setUserData(UsrInterface* ui) override;
    void getUserData(char* request) override { sendReport(request); }
    void sendReport(const char* request);

    void setAutoDelete(int flag, int seconds);
    int idleTime() const;

    // What a tick does not read goes first, in the rest of the base's last line; what
    // every tick reads fills the next line alone, from host to the trail link (see
    // noteTickLines); what only a publishing tick reads besides follows on one more.
private:
    std::unique_ptr<EntityMotion> entityLink;

public:
    int32_t delAfter = 10;
    // The owner: the component's entity once bound, or one that tests install.
    MotionHost* host = nullptr;
    int32_t autoDelete = 1;
    float accumulator = 0;
    EntRecordView* record = nullptr;

private:
    // The link as the last binding made it (never read through), and the entity it was
    // pointed at then: where host is still the link, host is the entity's own link,
    // whose entity only the binding sets, and a tick reads the entity without the
    // link's line.
    const MotionHost* boundLink_ = nullptr;
    Ov_Entity* linkEntity_ = nullptr;
    // What the exporter two after this one in the walk waited on when it last cycled
    // (its owner's first line where its tick reads it, its platform status's two lines,
    // its motion model's class line and climb rate, which the motion model's own cycle
    // does not read), asked for at the start of this one's cycle: its own start is too
    // late for them. Hints only. Those of the status and motion model lie with the
    // status, on the line that only a publishing tick reads.
    const void* aheadHost = nullptr;
    // The trail link of the owner's definition, kept by the definition: a tick reads the
    // definition's line only when it is another definition than the copy's.
    EntTrailCopy trailLink_;

public:
    PtfStatus* status = nullptr;
    BasicDyn* dyn = nullptr;

private:
    const PtfStatus* aheadStatus = nullptr;
    const BasicDyn* aheadDyn = nullptr;

    void bind() override;
    // Hands this exporter's wait lines to the one that cycled two before it; a tick
    // that does not publish hands only what such a tick reads.
    void handBack(bool publishes);
    // Notes where publishing the position wrote through the definition, for handBack.
    void notePlacement();
    // The head lines a walk asks for ahead of the cycle: the hold word's and those of the
    // members every tick reads, from host to the trail link.
    void noteTickLines();
    // Adds the point to the trail of the owner's definition, where it has one that is on.
    void addTrailPoint(const Ov_Entity* owner, float x, float y, float z, float t);
    // The same for what publishing the position writes through the entity's definition:
    // the definition's line that holds the placement's link, and the placement's lines
    // of the position and attitude. This exporter notes its own after publishing (then
    // they are in the cache) and hands them back at its next cycle.
    const void* aheadPlacementLink = nullptr;
    const void* aheadPlacement = nullptr;
    const void* ownPlacementLink_ = nullptr;
    const void* ownPlacement_ = nullptr;
};

// The fields of the pool slot that only the exporter writes.
namespace PoolField {
inline constexpr int kHealth = 12;
inline constexpr int kDamage = 13;
inline constexpr int kType = 14;
inline constexpr int kCategory = 15;
inline constexpr int kForce = 16;
inline constexpr int kClimbRate = 36;    // f32
inline constexpr int kSpeedCmd = 52;     // i16, m/s x 10
inline constexpr int kHeadingCmd = 54;   // i16, degrees x 10
inline constexpr int kAltitudeCmd = 56;  // i32, m x 10
static_assert(kClimbRate + 4 == EntPlacement::kHeading);
static_assert(EntPlacement::kRoll + 4 == kSpeedCmd && kSpeedCmd + 2 == kHeadingCmd);
static_assert(kHeadingCmd + 2 == kAltitudeCmd && kAltitudeCmd + 4 == EntPlacement::kX);
static_assert(kForce + 1 == EntPlacement::kActive);
}  // namespace PoolField

// value truncated toward zero and saturated to the field's range; NaN gives 0. Inline:
// every tick of every exporter converts three commands.
template <class T>
inline T saturateTo(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::trunc(v);
    if (v <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (v >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}
inline int16_t saturateI16(double value) { return saturateTo<int16_t>(value); }
inline int32_t saturateI32(double value) { return saturateTo<int32_t>(value); }
