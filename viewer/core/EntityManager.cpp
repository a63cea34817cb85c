#include "core/EntityManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/DisModelMap.h"
#include "core/EntityPlacement.h"
#include "core/ModelCache.h"
#include "core/Prefetch.h"
#include "shared/LanMessages.h"
#include "shared/ModelSection.h"
#include "shared/ViewerDatabase.h"
#include "dis6/EntityStatePdu.h"
#include "dis6/RemoveEntityPdu.h"

namespace {

// A heap copy of a text field that need not end with a NUL.
char* heapText(std::string_view text)
{
    char* out = static_cast<char*>(malloc(text.size() + 1));
    if (!out)
        return nullptr;
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = 0;
    return out;
}

// The tick walks entities that each live in their own heap blocks (the entity, its
// dead-reckoning or smoothing state, its switch and transforms). Once thousands of
// them outgrow the caches, every pointer the walk follows waits on memory, one after
// the other. Asking for an entity a few places ahead, and for the blocks it points to
// once its own lines have arrived, lets those waits overlap with the work on the
// entities in between.
constexpr int kEntityLookAhead = 8;
constexpr int kPartsLookAhead = kEntityLookAhead / 2;
constexpr int kParentsLookAhead = kPartsLookAhead / 2;

// The entity's members that the tick reads lead the class (see Entity.h).
[[gnu::always_inline]] inline void prefetchEntity(const rtEntity* e) { prefetchBytes(e, &e->groundAsked + 1); }

// What a move writes of a transform, and what marking its bound stale reads: the
// node's bound flag, which sits beside its parent list.
[[gnu::always_inline]] inline void prefetchTransform(const osg::PositionAttitudeTransform* t)
{
    if (!t)
        return;
    __builtin_prefetch(&t->getParents());
    __builtin_prefetch(&t->getPosition());
    __builtin_prefetch(&t->getAttitude());
}

[[gnu::always_inline]] inline void prefetchParts(const rtEntity& e)
{
    prefetchBlock(e.deadReckoning.get());
    prefetchBlock(e.smoothing.get());
    prefetchTransform(e.positionTransform.get());
    prefetchTransform(e.attitudeTransform.get());
    if (const osg::Node* node = e.switchNode.get())
        __builtin_prefetch(&node->getParents());
}

// When a frame has measured the bounds since the last move, marking a transform's bound
// stale marks its parents' too, up to the entity group: each node's parent list is read.
[[gnu::always_inline]] inline void prefetchParents(const osg::Node* node)
{
    if (node && node->getNumParents() > 0)
        __builtin_prefetch(node->getParents().data());
}

bool finite3(double x, double y, double z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

// A state whose position, attitude or motion is not a number would turn the entity's
// transforms, and with them the bounds of every group above it, into NaN: the scene's
// near and far planes and culling go with it, and the cull complains every frame. The
// acceleration and turn rate count only where dead reckoning uses them.
bool finiteState(const DIS::EntityStatePdu& pdu)
{
    const auto& p = pdu.getEntityLocation();
    const auto& o = pdu.getEntityOrientation();
    const auto& v = pdu.getEntityLinearVelocity();
    if (!finite3(p.getX(), p.getY(), p.getZ()) || !finite3(o.getPsi(), o.getTheta(), o.getPhi()) ||
        !finite3(v.getX(), v.getY(), v.getZ()))
        return false;
    const auto& dr = pdu.getDeadReckoningParameters();
    if (dr.getDeadReckoningAlgorithm() <= 1)
        return true;
    const auto& a = dr.getEntityLinearAcceleration();
    const auto& w = dr.getEntityAngularVelocity();
    return finite3(a.getX(), a.getY(), a.getZ()) && finite3(w.getX(), w.getY(), w.getZ());
}

bool finiteState(const LanStateMsg& msg)
{
    return finite3(msg.x(), msg.y(), msg.z()) && finite3(msg.heading(), msg.pitch(), msg.roll()) &&
           std::isfinite(msg.speed());
}

bool finiteMotion(const LanMotionMsg& msg)
{
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(msg.velocity(i)) || !std::isfinite(msg.angularVelocity(i)) ||
            !std::isfinite(msg.acceleration(i)))
            return false;
    return finiteState(msg);
}

}  // namespace

float& rtEntityMgr::purgeAccumulator()
{
    static float accumulator = 0;
    return accumulator;
}

rtEntityMgr::~rtEntityMgr()
{
    clear();
    entities.clear(1);
}

const rtEntityIndex& rtEntityMgr::index() const
{
    if (index_.size() != entities.count)
        index_.rebuild(entities.items, entities.count);
    return index_;
}

rtEntity* rtEntityMgr::find(std::uint32_t number) const { return index().find(number); }

// Appends a new entity to the list and the index; null (the entity deleted) when the list is full.
rtEntity* rtEntityMgr::track(rtEntity* created)
{
    index();  // in step before it grows
    if (!entities.add(created)) {
        delete created;
        return nullptr;
    }
    index_.insert(created);
    return created;
}

rtEntity* rtEntityMgr::next()
{
    if (entities.count == 0)
        return nullptr;
    cameraCursor = cameraCursor + 1 >= entities.count || cameraCursor < 0 ? 0 : cameraCursor + 1;
    return entities.items[cameraCursor];
}

void rtEntityMgr::noteUpdate(rtEntity& entity, int state)
{
    if (entity.updateState > 2)
        printf("%s over-updated!\n", entity.name ? entity.name : "");
    entity.updateState = state;
    const float now = runTime();
    entity.updateInterval = now - entity.lastUpdateTime;
    entity.lastUpdateTime = now;
}

rtEntity* rtEntityMgr::createFromLan(const LanEntityMsg& msg)
{
    if (find(msg.entity()))
        return nullptr;
    const std::string entityName(msg.name());
    const std::string modelName(msg.modelName());
    luModel* model = models ? models->find(modelName.c_str()) : nullptr;
    if (!model) {
        printf("%s: Cannot find model: %s\n", entityName.c_str(), modelName.c_str());
        return nullptr;
    }
    auto* e = new rtEntity;
    printf("Create New entity: %s from model %s\n", entityName.c_str(), modelName.c_str());
    e->list = this;
    e->lastUpdateTime = runTime();
    e->updateInterval = 0;
    e->updateState = 2;
    e->name = heapText(msg.name());
    e->number = msg.entity();
    e->model = model;
    e->drAlgorithm = 1;
    if (msg.smoothing() != 0) {
        e->smoothing = std::make_unique<SmoothingCalculator>(e);
        e->smoothing->setup(model->repositionGap, model->cycles, model->factor);
    }
    return track(e);
}

rtEntity* rtEntityMgr::createFromDis(const DIS::EntityStatePdu& pdu)
{
    luModel* model = database_ ? findDisModel(database_->dis, pdu.getEntityType()) : nullptr;
    if (!model) {
        printf("Cannot Map Entity: %s\n", pduText(pdu));
        return nullptr;
    }
    auto* e = new rtEntity;
    printf("Create New entity: %s\n", pduText(pdu));
    const std::string_view marking = pdu.getMarking().text();
    e->list = this;
    e->lastUpdateTime = runTime();
    e->updateInterval = 0;
    e->updateState = 2;
    e->name = heapText(marking);
    e->number = pdu.getEntityID().getEntity();
    e->model = model;
    e->updateFromDis(pdu);

    const DIS::EntityID& id = pdu.getEntityID();
    const DIS::EntityType& t = pdu.getEntityType();
    printf("Entity %d-%d-%d (%.*s)\n", id.getSite(), id.getApplication(), id.getEntity(),
           static_cast<int>(marking.size()), marking.data());
    printf("Kind: %d\n", t.getEntityKind());
    printf("Domain: %d\n", t.getDomain());
    printf("Country: %d\n", t.getCountry());
    printf("Category: %d\n", t.getCategory());
    printf("SubCategory: %d\n", t.getSubcategory());
    printf("Specific: %d\n", t.getSpecific());
    printf("Extra: %d\n", t.getExtra());
    return track(e);
}

void rtEntityMgr::onEntityState(const DIS::EntityStatePdu& pdu)
{
    // Dropped whole: the entity keeps its last sound state, and one that never sent
    // one is not made.
    if (!finiteState(pdu)) {
        ++droppedStates_;
        return;
    }
    if (rtEntity* e = find(pdu.getEntityID().getEntity()))
        e->updateFromDis(pdu);
    else
        createFromDis(pdu);
}

void rtEntityMgr::applyState(rtEntity& e, const LanStateMsg& msg)
{
    e.receivedPosition[0] = msg.x();
    e.receivedPosition[1] = msg.y();
    e.receivedPosition[2] = msg.z();
    e.receivedOrientation[0] = msg.heading();
    e.receivedOrientation[1] = msg.pitch();
    e.receivedOrientation[2] = msg.roll();
    e.speed = msg.speed();
    // The LAN numbers its systems apart from WCoord: 1 geodetic, 2 geocentric.
    const std::uint16_t system = msg.coordSystem();
    e.receivedPositionType = system == 1 ? 2u : system == 2 ? 1u : 0u;
    const float s = msg.speed(), h = msg.heading(), p = msg.pitch();
    e.velocity[0] = s * (std::sin(h) * std::cos(p));
    e.velocity[1] = s * (std::cos(h) * std::cos(p));
    e.velocity[2] = s * std::sin(p);
}

rtEntity* rtEntityMgr::updateState(const LanStateMsg& msg)
{
    rtEntity* e = find(msg.entity());
    if (!e)
        return nullptr;
    if (!finiteState(msg)) {
        ++droppedStates_;
        return nullptr;
    }
    applyState(*e, msg);
    noteUpdate(*e, 3);
    return e;
}

rtEntity* rtEntityMgr::updateMotion(const LanMotionMsg& msg)
{
    rtEntity* e = find(msg.entity());
    if (!e)
        return nullptr;
    if (!finiteMotion(msg)) {
        ++droppedStates_;
        return nullptr;
    }
    applyState(*e, msg);
    for (int i = 0; i < 3; ++i) {
        e->velocity[i] = msg.velocity(i);
        e->angularVelocity[i] = msg.angularVelocity(i);
        e->acceleration[i] = msg.acceleration(i);
    }
    noteUpdate(*e, 3);
    return e;
}

void rtEntityMgr::removeFromLan(const LanEntityMsg& msg)
{
    const std::string_view name = msg.name();
    printf("Remove entity: %.*s (%d)\n", static_cast<int>(name.size()), name.data(), msg.entity());
    if (rtEntity* e = find(msg.entity()))
        remove(e);
}

void rtEntityMgr::removeFromDis(const DIS::RemoveEntityPdu& pdu)
{
    const int number = pdu.getOriginatingEntityID().getEntity();
    if (rtEntity* e = find(static_cast<std::uint32_t>(number))) {
        printf("Remove entity: %s (%d)\n", e->name ? e->name : "", number);
        remove(e);
    } else {
        printf("Cannot remove entity id: %d\n", number);
    }
}

void rtEntityMgr::clear()
{
    // Taking the nodes out of the scene one by one searches its group each time, and
    // deleting the entities one by one searches the parent lists of their models' shared
    // parts: both are done in one pass first. Their lists are made and let go before the
    // releases free the entities' switches: a large block asked for or given back among
    // thousands of small freed ones has the allocator sort through all of them.
    {
        std::vector<osg::Node*> copies(static_cast<std::size_t>(entities.count));
        for (int i = 0; i < entities.count; ++i)
            copies[static_cast<std::size_t>(i)] = entities.items[i]->modelNode.get();
        forgetSharedParents(copies.data(), entities.count);
    }
    if (placement_)
        placement_->detachAll(entities.items, entities.count);
    for (int i = 0; i < entities.count; ++i) {
        if (i + kEntityLookAhead < entities.count)
            prefetchBlock(entities.items[i + kEntityLookAhead]);
        if (i + kPartsLookAhead < entities.count) {
            const rtEntity& next = *entities.items[i + kPartsLookAhead];
            prefetchBlock(next.switchNode.get());
            prefetchBlock(next.positionTransform.get());
        }
        entities.items[i]->release();
    }
}

void rtEntityMgr::remove(rtEntity* entity)
{
    if (!entity || !entities.contains(entity))
        return;
    index();
    index_.erase(entity, entities.items, entities.count);
    entities.remove(entity, 1, 1);
}

void rtEntityMgr::tick(float dt)
{
    purgeAccumulator() += dt;
    for (int i = 0; i < entities.count; ++i) {
        if (i + kEntityLookAhead < entities.count)
            prefetchEntity(entities.items[i + kEntityLookAhead]);
        if (i + kPartsLookAhead < entities.count)
            prefetchParts(*entities.items[i + kPartsLookAhead]);
        if (i + kParentsLookAhead < entities.count) {
            const rtEntity& next = *entities.items[i + kParentsLookAhead];
            prefetchParents(next.attitudeTransform.get());
            prefetchParents(next.positionTransform.get());
            prefetchParents(next.switchNode.get());
        }
        rtEntity* e = entities.items[i];
        if (!e->switchNode && (!placement_ || placement_->canBuild()))
            e->build();
        if (e->labelGeode && placement_)
            placement_->placeLabel(*e);
        e->move(dt);
        for (int k = 0; k < e->parts.count; ++k)
            e->parts.items[k]->update(dt);
    }
    if (purgeAccumulator() > kGhostCheckPeriod) {
        ghostCheck();
        purgeAccumulator() = 0;
    }
}

void rtEntityMgr::ghostCheck()
{
    if (!database_)
        return;
    const luLan& lan = database_->lan;
    const luDis& dis = database_->dis;
    const float lanGhost = lan.ghostTime;
    const float disGhost = dis.ghostTime;
    const bool lanOn = !lan.disabled && lan.ghostTime != 0;
    const bool disOn = !dis.disabled && dis.ghostTime != 0;
    if (!lanOn && !disOn)
        return;
    for (int i = 0; i < entities.count;) {
        rtEntity* e = entities.items[i];
        const bool silent = (e->updateState == 0 && lanGhost != 0 && e->silenceTime > lanGhost) ||
                            (e->updateState == 1 && disGhost != 0 && e->silenceTime > disGhost);
        if (!silent) {
            ++i;
            continue;
        }
        e->release();
        index();
        index_.erase(e, entities.items, entities.count);
        entities.removeAt(i, 1);  // the next entity moves into this place
    }
}

void rtEntityMgr::resetClocks()
{
    const float now = runTime();
    for (int i = 0; i < entities.count; ++i) {
        rtEntity* e = entities.items[i];
        e->lastUpdateTime = now;
        e->updateInterval = 0;
        e->updateState = 2;
    }
}
