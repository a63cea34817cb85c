/*
 * Takes what the GUI posted during a tick and fans it out to the scenario, the networks and the
 * sprites. handleGuiEvents pops event records, wraps each in a GuiEvent and routes it by reserved
 * name first, then by target entity, then to everyone. handleInterface reads one user-data message
 * through source_, whose sawEnd flag tells it whether the handler already consumed the closing
 * record. The networks, the sprites and the current record source are reached through the run
 * context. The relays further down compare the target number and may serve several receivers in
 * one call.
 */
#include "rtc/RtGuiInput.h"

#include "dbmodel/ScnRep.h"
#include "dbmodel/SimOutLog.h"
#include "simobjects/GuiEvent.h"
#include "simobjects/GuiPayload.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/NetworkLink.h"
#include "simobjects/Ov_Scenario.h"
#include "simobjects/SpriteLink.h"
#include "simobjects/RunContext.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kNetworkUserData = 53;
// "__Snapshot" and "__Restore" name their snapshot from this offset on.
constexpr std::size_t kSnapshotName = 4;

// Supplies the source of the relayed keyboard and mouse events; without a scenario they carry a
// null source.
Root* sourceOf(Ov_Scenario* scn) { return scn ? scn->definition : nullptr; }

}  // namespace

int RtGuiInput::RingSource::next(UsrRecord& out)
{
    const unsigned char* rec = ring->pop();
    if (!rec)
        return 0;
    // The record is copied out, so the caller's UsrRecord does not depend on the ring slot it came
    // from.
    std::memcpy(out.bytes.data(), rec, kUsrRecordSize);
    // The flag is overwritten by each record, so it speaks only for the last one read; an empty
    // ring leaves it as it was.
    sawEnd = out.code() == kUsrEnd;
    return 1;
}

int RtGuiInput::applyScenarioUserData(Ov_Scenario* scn, const UsrRecord& first, UsrRecordSource&)
{
    // Returning 0 makes handleInterface discard the rest of the message.
    if (!scn || first.code() != kUsrOwnerEntity)
        return 0;
    char name[kUsrRecTextSize];
    first.value(name);
    Ov_Entity* player = scn->getPlayer();
    // The player is asked first, so it wins over a listed entity of the same name.
    Ov_Entity* e = player && player->hasName(name) ? player : scn->entities.findByName(name);
    return e ? e->applyUserUpdate() : 0;
}

int RtGuiInput::handleGuiEvents(Ov_Scenario* scn, int pending)
{
    if (!events_.ring().attached())
        return 0;
    int handled = 0;
    // Stops at the count or at an empty ring, whichever comes first: with pending 5 and three
    // records in the ring, three are handled and 3 is returned.
    for (; handled < pending; ++handled) {
        const unsigned char* rec = events_.pop();
        if (!rec)
            break;
        char text[RtEvents::kNameSize], target[RtEvents::kTargetSize];
        shm::readText(rec, RtEvents::kName, RtEvents::kNameSize, text);
        shm::readText(rec, RtEvents::kTarget, RtEvents::kTargetSize, target);
        auto* e = new GuiEvent(text, kValueBorrowed, rec + RtEvents::kPayload, nullptr);
        const unsigned char* payload = e->payload();
        // An empty target, or one that yields no entity, leaves this null, and an event without a
        // reserved name then goes to everyone.
        Ov_Entity* to = scn && target[0] ? scn->findEntity(target) : nullptr;
        const char* n = e->name;
        // Reserved names are tested before the target, so a "__Mouse" record that also names an
        // entity still goes to onMouse. Such a record counts as handled even when no handler is
        // installed for it.
        if (std::strcmp(n, "__FlightPlan") == 0) {
            if (navigation)
                navigation->onFlightPlanCommand(rec);
        } else if (std::strcmp(n, "__RNav") == 0) {
            if (navigation)
                navigation->onRadioNavCommand(rec);
        } else if (std::strcmp(n, "__Mouse") == 0) {
            onMouse(scn, payload);
        } else if (std::strcmp(n, "__Keyboard") == 0) {
            onKeyboard(scn, payload);
        } else if (std::strcmp(n, "__Snapshot") == 0) {
            snapshot(payload);
        } else if (std::strcmp(n, "__Restore") == 0) {
            restore(payload);
        } else if (to) {
            // A targeted event is handed to that entity alone; the scenario, the networks and the
            // sprites are not called for it here.
            to->receiveEvent(e, kEntity);
        } else {
            if (scn)
                scn->receiveEvent(e, kScenario);
            if (NetworkLink* net = runContext().network)
                net->dispatchEvent(e, kNetworks);
            if (SpriteLink* sprites = runContext().sprites)
                sprites->onEvent(e, kSprites);
        }
        // Balances the new above for every branch, so a branch added to the chain must not leave
        // the loop body early.
        e->release();
    }
    return handled;
}

void RtGuiInput::handleInterface(Ov_Scenario* scn)
{
    SharedRing& ring = interface_.ring();
    // RtInterface::push raises the count only for a code-0 record, so by that protocol a nonzero
    // count stands for a message that has been closed, not one still being written.
    if (!ring.attached() || interface_.messageCount() == 0)
        return;
    UsrRecord first;
    // Cleared for each message; a flag left over from the previous one would suppress the discard
    // below.
    source_.sawEnd = false;
    if (source_.next(first)) {
        // Stays 0 when there is no network link or no handler, so an unclaimed message is
        // discarded just like a failed one.
        int ok = 0;
        if (first.code() == kNetworkUserData) {
            if (NetworkLink* net = runContext().network)
                ok = net->isFederateRecord(first.bytes.data());
        } else if (scenarioUserData) {
            // The objects that read the rest of the message reach the ring through the run context.
            UsrRecordSource* before = runContext().guiInterface;
            // The earlier source is put back after the call, because source_ should serve readers
            // only while this message is being handled.
            runContext().guiInterface = &source_;
            ok = scenarioUserData(scn, first, source_);
            runContext().guiInterface = before;
        }
        // A failed message goes as a whole, so that the next one starts cleanly; the ring
        // holds at most its capacity, whatever its end record. A handler that already read
        // the end leaves the next message alone.
        if (!ok && !source_.sawEnd) {
            UsrRecord r;
            for (int i = 0; i < ring.capacity() && source_.next(r); ++i)
                if (r.code() == kUsrEnd)
                    break;
        }
    }
    // The GUI raises the count as it writes; both sides change the word atomically.
    std::atomic_ref<std::int32_t> count(*reinterpret_cast<std::int32_t*>(ring.header() + RtInterface::kMessagesAt));
    // A failed exchange reloads c, so a raise by the GUI in between is kept: c is 2, the GUI makes
    // it 3, the exchange fails, c becomes 3 and 2 is stored. The test on c keeps the count from
    // going below zero.
    std::int32_t c = count.load();
    while (c > 0 && !count.compare_exchange_weak(c, c - 1)) {
    }
}

void RtGuiInput::relayWithPayload(Ov_Scenario* scn, const char* name, int kind, const unsigned char* payload)
{
    // One event serves all three receivers: the scenario gets the object itself, the networks and
    // sprites get its name, kind and payload.
    auto* e = new GuiEvent(name, kind, payload, sourceOf(scn));
    if (scn)
        scn->receiveEvent(e, kScenario);
    if (NetworkLink* net = runContext().network)
        net->raiseEvent(e->name, kind, e->payload(), kNetworks);
    if (SpriteLink* sprites = runContext().sprites)
        sprites->onGuiEvent(e->name, kind, e->payload());
    e->release();
}

void RtGuiInput::onKeyboard(Ov_Scenario* scn, const unsigned char* payload)
{
    const GuiPayload p(payload);
    const GuiText<kKeyNameSize> key(p, kKeyName);
    // The prefixes take at most 11 characters, so with a 12-byte key name and the terminator the
    // text needs 24 of the 28 bytes.
    char text[kKeyNameSize + 16];
    std::snprintf(text, sizeof text, "%s%s%s", p.byte(kControl) ? "CTRL-" : "", p.byte(kShift) ? "SHIFT-" : "",
                  key.c_str());
    std::printf("Keyboard: <%s>\n", text);
    std::fflush(stdout);
    if (std::FILE* log = simOutLog())
        std::fprintf(log, "Keyboard: <%s>\n", text);
    // The composed text becomes the event's name: key "A" with both flags set is raised as
    // "CTRL-SHIFT-A", with the payload passed along as it came.
    relayWithPayload(scn, text, kKeyboardKind, payload);
}

void RtGuiInput::onMouse(Ov_Scenario* scn, const unsigned char* payload)
{
    relayWithPayload(scn, "_MouseDown", kMouseKind, payload);
}

void RtGuiInput::snapshot(const unsigned char* payload)
{
    if (snapshots) {
        snapshots->snapshot(payload);
        return;
    }
    // No snapshot store in this build: the GUI hears that it cannot be taken.
    char text[GuiPayload::kSize + 32];
    // The fixed words and the terminator take 23 bytes, within the 32 added to the payload size.
    std::snprintf(text, sizeof text, "Cannot Snapshot on: %s!\n",
                  GuiText<GuiPayload::kSize - kSnapshotName>(GuiPayload(payload), kSnapshotName).c_str());
    sim_.postMessage("RTC", "Ov_RTC", text, 0);
}

void RtGuiInput::restore(const unsigned char* payload)
{
    if (snapshots) {
        snapshots->restore(payload);
        return;
    }
    char text[GuiPayload::kSize + 32];
    std::snprintf(text, sizeof text, "Cannot Restore from: %s!\n",
                  GuiText<GuiPayload::kSize - kSnapshotName>(GuiPayload(payload), kSnapshotName).c_str());
    // The answer goes out on the sim event channel, not on the ring the request was read from.
    sim_.postMessage("RTC", "Ov_RTC", text, 0);
}

void RtGuiInput::dispatchEvent(Ov_Scenario* scn, Ov_Event* event, int target)
{
    if (!event)
        return;
    if ((target == kScenario || target == kAll) && scn)
        scn->receiveEvent(event, kScenario);
    // The networks are given kNetworks even when the target was kAll, whereas both raiseEvent
    // overloads pass the caller's target on. A kEntity target matches none of the three tests, so
    // the event goes nowhere.
    if (target == kAll || target == kNetworks)
        if (NetworkLink* net = runContext().network)
            net->dispatchEvent(event, kNetworks);
    if (target == kSprites || target == kAll)
        if (SpriteLink* sprites = runContext().sprites)
            sprites->onEvent(event, kSprites);
}

void RtGuiInput::raiseEvent(Ov_Scenario* scn, const char* name, int kind, const void* value, int target)
{
    if ((target == kScenario || target == kAll) && scn)
        scn->raiseEvent(name, kind, value, kScenario);
    if (isNetworkTargetKind(target))
        if (NetworkLink* net = runContext().network)
            net->raiseEvent(name, kind, value, target);
    if (target == kSprites || target == kAll)
        if (SpriteLink* sprites = runContext().sprites)
            sprites->onGuiEvent(name, kind, value);
}

void RtGuiInput::raiseEvent(Ov_Scenario* scn, const char* name, int target)
{
    if ((target == kScenario || target == kAll) && scn)
        scn->raiseEvent(name, 0, nullptr, kScenario);
    if (target == kAll || target == kNetworks)
        if (NetworkLink* net = runContext().network)
            net->raiseEvent(name, 0, nullptr, target);
    if (target == kSprites || target == kAll)
        if (SpriteLink* sprites = runContext().sprites)
            sprites->onGuiEvent(name, 0, nullptr);
}
