#pragma once
// The LAN protocol between the scenario runtimes and the image generators: read-only
// views over the bytes of one received datagram. Every field is little-endian at a
// fixed offset; a field that lies past the bytes received reads as 0 (texts as empty).
// Standard library only: the LAN runtimes link this pair too.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

class LanMsgView {
 public:
  explicit LanMsgView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }
  std::uint16_t u16(std::size_t offset) const {
    if (offset + 2 > bytes_.size()) return 0;
    return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  }
  std::int16_t i16(std::size_t offset) const { return static_cast<std::int16_t>(u16(offset)); }
  float f32(std::size_t offset) const {
    if (offset + 4 > bytes_.size()) return 0;
    const std::uint32_t bits = static_cast<std::uint32_t>(bytes_[offset]) |
                               (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
                               (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) |
                               (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // A text field: up to its first NUL, its width, or the end of the bytes.
  std::string_view text(std::size_t offset, std::size_t width) const {
    if (offset >= bytes_.size()) return {};
    std::size_t n = bytes_.size() - offset;
    if (n > width) n = width;
    const char* p = reinterpret_cast<const char*>(bytes_.data() + offset);
    const void* nul = std::memchr(p, 0, n);
    return {p, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - p) : n};
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// Every message starts with it.
class LanMsgHeader : public LanMsgView {
 public:
  static constexpr std::size_t kKind = 0, kLength = 2, kTime = 4, kSize = 8;
  using LanMsgView::LanMsgView;
  std::uint16_t kind() const { return u16(kKind); }
  std::int16_t length() const { return i16(kLength); }
  float time() const { return f32(kTime); }
};

// Kind 1: create, dock, undock or remove an entity.
class LanEntityMsg : public LanMsgHeader {
 public:
  static constexpr std::uint16_t kKindValue = 1;
  static constexpr std::size_t kEntity = 8, kHost = 10, kAction = 12, kSmoothing = 14,
                               kName = 16, kModel = 46, kTextWidth = 30, kSize = 76;
  static constexpr std::uint16_t kCreate = 1, kDock = 2, kUndock = 3, kRemove = 99;
  using LanMsgHeader::LanMsgHeader;
  std::uint16_t entity() const { return u16(kEntity); }
  std::uint16_t host() const { return u16(kHost); }
  std::uint16_t action() const { return u16(kAction); }
  std::uint16_t smoothing() const { return u16(kSmoothing); }
  std::string_view name() const { return text(kName, kTextWidth); }
  std::string_view model() const { return text(kModel, kTextWidth); }
};
static_assert(LanEntityMsg::kModel + LanEntityMsg::kTextWidth == LanEntityMsg::kSize);
static_assert(LanEntityMsg::kName + LanEntityMsg::kTextWidth == LanEntityMsg::kModel);

// Kind 2: position, attitude and speed of an entity.
class LanStateMsg : public LanMsgHeader {
 public:
  static constexpr std::uint16_t kKindValue = 2;
  static constexpr std::size_t kEntity = 8, kCoordSystem = 10, kSpeed = 12, kPosition = 16,
                               kOrientation = 28, kSize = 40;
  using LanMsgHeader::LanMsgHeader;
  std::uint16_t entity() const { return u16(kEntity); }
  std::uint16_t coordSystem() const { return u16(kCoordSystem); }  // 0 flat, 1 geodetic, 2 geocentric
  float speed() const { return f32(kSpeed); }
  float position(int i) const { return f32(kPosition + 4 * static_cast<std::size_t>(i)); }
  float heading() const { return f32(kOrientation); }
  float pitch() const { return f32(kOrientation + 4); }
  float roll() const { return f32(kOrientation + 8); }
};
static_assert(LanStateMsg::kOrientation + 12 == LanStateMsg::kSize);

// Kind 3: a state message followed by velocity, angular velocity and acceleration.
class LanMotionMsg : public LanStateMsg {
 public:
  static constexpr std::uint16_t kKindValue = 3;
  static constexpr std::size_t kVelocity = 40, kAngularVelocity = 52, kAcceleration = 64,
                               kSize = 76;
  using LanStateMsg::LanStateMsg;
  float velocity(int i) const { return f32(kVelocity + 4 * static_cast<std::size_t>(i)); }
  float angularVelocity(int i) const { return f32(kAngularVelocity + 4 * static_cast<std::size_t>(i)); }
  float acceleration(int i) const { return f32(kAcceleration + 4 * static_cast<std::size_t>(i)); }
};
static_assert(LanMotionMsg::kAcceleration + 12 == LanMotionMsg::kSize);
