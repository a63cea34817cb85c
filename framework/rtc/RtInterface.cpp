#include "rtc/RtInterface.h"

#include <cstring>

void RtInterface::attach(UpdBlock upd, const char* name) {
  ring_.detach();
  if (!upd || !name) return;
  std::size_t at;
  if (std::strcmp(name, "sim") == 0)
    at = UpdBlock::kSimInterface;
  else if (std::strcmp(name, "gui") == 0)
    at = UpdBlock::kGuiInterface;
  else
    return;
  ring_.attach(upd.bytes() + at, {kWriteAt, kReadAt, kPendingAt}, upd.bytes() + at + 16, UpdBlock::kFixedRingCapacity);
  ring_.zeroHeader();
  shm::storeWord(ring_.header(), kMessagesAt, 0);
}

int RtInterface::messageCount() const { return ring_.attached() ? shm::loadWord(ring_.header(), kMessagesAt) : 0; }

int RtInterface::push(int code, const char* name, const char* value, const char* extra) {
  if (gate_ && (gate_->userMuted() || gate_->freeRun())) return 1;
  if (!ring_.attached()) return 0;
  unsigned char rec[kRecordSize] = {};
  shm::store<std::int32_t>(rec, kCode, code);
  shm::storeText(rec, kValue, kTextSize, value);
  shm::storeText(rec, kExtra, kTextSize, extra);
  shm::storeText(rec, kName, kTextSize, name);
  if (ring_.put(rec, true) == SharedRing::Put::Dropped) return 0;
  if (code == 0)
    shm::storeWord(ring_.header(), kMessagesAt, messageCount() + 1, std::memory_order_release);
  return 1;
}

void RtMonitor::attach(UpdBlock upd) {
  ring_.detach();
  if (!upd) return;
  ring_.attach(upd.bytes() + UpdBlock::kMonitor, {kWriteAt, kReadAt, kPendingAt}, upd.bytes() + UpdBlock::kMonitorRecords,
               UpdBlock::kFixedRingCapacity);
}

int RtMonitor::push(float time, int objectType, int kind, const char* scenario, const char* entity, const char* owner,
                    const char* detail, const char* object, int value, const char* extra) {
  if (gate_ && (gate_->userMuted() || (gate_->freeRun() && kind != kFreeRunKind))) return 1;
  if (!ring_.attached()) return 0;
  unsigned char rec[kRecordSize] = {};
  shm::storeText(rec, kScenario, 80, scenario);
  shm::storeText(rec, kEntity, 80, entity);
  shm::storeText(rec, kOwner, 80, owner);
  shm::storeText(rec, kDetail, 256, detail);
  shm::storeText(rec, kObject, 80, object);
  shm::storeText(rec, kExtra, 128, extra);
  shm::store<std::int32_t>(rec, kValue, value);
  shm::store<std::int32_t>(rec, kKind, kind);
  shm::store<std::int32_t>(rec, kObjectType, objectType);
  shm::store<std::int32_t>(rec, kTime, static_cast<std::int32_t>(time));
  return ring_.put(rec, true) == SharedRing::Put::Dropped ? 0 : 1;
}
