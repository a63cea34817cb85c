#pragma once
// The Entity State receiver: every Entity State PDU of another simulation moves the
// entity known under its DIS id, or makes a new one from the catalogue entry "Land".
#include "dis6/EntityStatePdu.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "network/Ov_DisPdu.h"

class DisMgr;
class EntityState;

class DisPdu_rEntityState : public Ov_DisPdu {
public:
    static constexpr int kClassId = 955;

    explicit DisPdu_rEntityState(DisMgr* manager);
    ~DisPdu_rEntityState() override;

    void notify(int code, Ov_Value* value) override;
    int cycle() override { return 0; }
    // A removed entity leaves the known list before the entity is deleted.
    void entityRemoved(Ov_Entity* entity) override;
    void setManager(DisMgr* m) { disManager = m; }
    void setUserData(UsrInterface* ui) override;
    // Moves or makes the PDU's entity; a state with a value that is not finite is
    // refused whole (counted), as a malformed PDU is: the entity keeps its last state.
    void receive(const DIS::EntityStatePdu& pdu);
    std::size_t refusedCount() const { return refused_; }
    // Whether receive acts on the Entity State PDU of these bytes (in byte order e):
    // not while it is not entered, nor on the runtime's own states coming back.
    bool wants(std::span<const std::uint8_t> pdu, DIS::Endian e) const;
    // The site and application of the runtime's own states, which wants and receive
    // refuse whatever else the PDU holds; false when it knows of none.
    bool ownIds(std::uint16_t& site, std::uint16_t& application) const;
    // Notes the keys of the Entity States receive will act on in this datagram (bytes in
    // byte order e) and asks the memory for their look-ups, so that each receive can ask
    // for what the next state's application writes while it applies its own. Hints only.
    void preview(std::span<const std::uint8_t> datagram, DIS::Endian e);

    // A new entity of the scenario from the catalogue entry "Land", named by the PDU's
    // marking; null (with the creation message) when it cannot be made.
    static Ov_Entity* makeLandEntity(const char* name);
    // What makes the entities of unknown ids; null: makeLandEntity. Harnesses without a
    // scenario install their own.
    static inline Ov_Entity* (*entityMaker)(const char* name) = nullptr;

    std::unique_ptr<EntityState> ownState;
    DisMgr* disManager = nullptr;  // not owned

private:
    // The keys of the datagram being decoded, from the preview; the next one receive
    // expects. A datagram of more states gives hints for its first ones only.
    static constexpr int kAhead = 32;
    int32_t aheadKeys_[kAhead] = {};
    int aheadCount_ = 0;
    int aheadNext_ = 0;
    std::size_t refused_ = 0;
};
