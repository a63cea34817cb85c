#include "DisPdu_rEntityState.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "DisMgr.h"
#include "EntityState.h"
#include "Entity.h"
#include "dbmodel/UsrInterface.h"
#include "foundation/LeField.h"
#include "simobjects/Ov_Entity.h"

DisPdu_rEntityState::DisPdu_rEntityState(DisMgr* m) : Ov_DisPdu(kClassId), disManager(m) {}

DisPdu_rEntityState::~DisPdu_rEntityState()
{
    if (gDisPduHandlers[1] == this)
        gDisPduHandlers[1] = nullptr;
}

void DisPdu_rEntityState::notify(int code, Ov_Value*)
{
    switch (code) {
    case kNotifyFirstRun:
        entity = nullptr;
        ownState.reset();
        aheadCount_ = aheadNext_ = 0;
        break;
    case kNotifyEnter:
        gDisPduHandlers[1] = this;
        ownState = std::make_unique<EntityState>();
        break;
    case kNotifyPreStop: ownState.reset(); break;
    default: break;
    }
}

void DisPdu_rEntityState::entityRemoved(Ov_Entity* e)
{
    if (ownState)
        ownState->forget(e);
}

namespace {

// The group hands the runtime its own datagrams back: its own ids are not foreign.
bool isOwn(const DisPdu_rEntityState& r, uint16_t site, uint16_t application)
{
    uint16_t ownSite = 0, ownApplication = 0;
    return r.ownIds(ownSite, ownApplication) && site == ownSite && application == ownApplication;
}

// The 16-bit field at `at` of received bytes in byte order e.
uint16_t wordAt(std::span<const std::uint8_t> bytes, size_t at, DIS::Endian e)
{
    return e == DIS::BIG ? be::get<uint16_t>(bytes, at) : le::get<uint16_t>(bytes, at);
}

// Whether every value the state places, turns and moves its entity by is a number: the
// motion model would carry a NaN or an infinity on from tick to tick until the next
// state, and every reader of the entity's position with it.
bool finite(const DIS::EntityStatePdu& pdu)
{
    const DIS::Vector3Double& at = pdu.getEntityLocation();
    const DIS::Orientation& turn = pdu.getEntityOrientation();
    const DIS::Vector3Float& v = pdu.getEntityLinearVelocity();
    const double values[] = {at.getX(),     at.getY(), at.getZ(), turn.getPsi(), turn.getTheta(),
                             turn.getPhi(), v.getX(),  v.getY(),  v.getZ()};
    for (const double x : values)
        if (!std::isfinite(x))
            return false;
    return true;
}

}  // namespace

bool DisPdu_rEntityState::ownIds(uint16_t& site, uint16_t& application) const
{
    if (!disManager)
        return false;
    const DisSetup& s = disManager->setup();
    site = static_cast<uint16_t>(s.site);
    application = static_cast<uint16_t>(s.application);
    return true;
}

bool DisPdu_rEntityState::wants(std::span<const std::uint8_t> pdu, DIS::Endian e) const
{
    constexpr size_t kSite = DIS::EntityStatePdu::kEntityIdOffset;
    if (!ownState)
        return false;
    if (pdu.size() < kSite + 4)
        return true;  // the decoder drops it
    return !isOwn(*this, wordAt(pdu, kSite, e), wordAt(pdu, kSite + 2, e));
}

void DisPdu_rEntityState::preview(std::span<const std::uint8_t> datagram, DIS::Endian e)
{
    aheadCount_ = aheadNext_ = 0;
    if (!ownState)
        return;
    constexpr size_t kHeader = DIS::Pdu::kHeaderSize;
    constexpr size_t kSite = DIS::EntityStatePdu::kEntityIdOffset;
    const auto field = [&](size_t at) { return wordAt(datagram, at, e); };
    for (size_t pos = 0; datagram.size() - pos >= kHeader && aheadCount_ < kAhead;) {
        const size_t length = field(pos + DIS::Pdu::kLengthOffset);
        // The decoder stops at a length it cannot follow; so do the hints.
        if (length < kHeader || length > datagram.size() - pos)
            break;
        if (datagram[pos + DIS::Pdu::kPduTypeOffset] == DIS::EntityStatePdu::kPduType && length >= kSite + 6) {
            const uint16_t site = field(pos + kSite), application = field(pos + kSite + 2);
            if (!isOwn(*this, site, application)) {
                const int32_t key = disEntityKey(site, application, field(pos + kSite + 4));
                ownState->prefetchKey(key);
                aheadKeys_[aheadCount_++] = key;
            }
        }
        pos += length;
    }
}

void DisPdu_rEntityState::receive(const DIS::EntityStatePdu& pdu)
{
    if (!ownState)
        return;
    const DIS::EntityID& id = pdu.getEntityID();
    if (isOwn(*this, id.getSite(), id.getApplication()))
        return;
    // The preview's hints: the first state asks for its own lines, each asks for the
    // next one's.
    if (aheadNext_ < aheadCount_ && aheadKeys_[aheadNext_] == disEntityKey(id)) {
        if (aheadNext_ == 0)
            ownState->prefetchApply(aheadKeys_[0]);
        if (++aheadNext_ < aheadCount_)
            ownState->prefetchApply(aheadKeys_[aheadNext_]);
    }
    if (!finite(pdu)) {
        ++refused_;
        return;
    }
    Ov_Entity* known = nullptr;
    EntityState* model = nullptr;
    if (ownState->findWithModel(pdu.getEntityID(), known, model)) {
        if (model)
            model->apply(pdu);
        return;
    }
    char name[DIS::Marking::kCharacters + 1] = {};
    std::memcpy(name, pdu.getMarking().getCharacters().data(), DIS::Marking::kCharacters);
    if (Ov_Entity* e = (entityMaker ? entityMaker : makeLandEntity)(name))
        ownState->insert(e, pdu);
}

Ov_Entity* DisPdu_rEntityState::makeLandEntity(const char* name)
{
    auto* e = new Entity("Land", name);
    if (e->created())
        return e;
    // Not part of the scenario: the receiver, its owner, lets it go.
    delete e;
    return nullptr;
}

void DisPdu_rEntityState::setUserData(UsrInterface* ui)
{
    if (ui && !ui->getGroup("rEntityState"))
        std::printf("Error rEntityState::setUserData() with %s!\n", ui->interfaceName());
}
