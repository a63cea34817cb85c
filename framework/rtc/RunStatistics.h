#pragma once
// The controller's 44-byte run-statistics block: eleven i32 words, zeroed at every run
// preparation and carried raw by snapshots; nothing else in the runtime reads them.

#include <array>
#include <cstddef>
#include <cstdint>

struct RunStatistics {
  static constexpr std::size_t kWords = 11;
  static constexpr std::size_t kSize = 4 * kWords;
  static_assert(kSize == 44);
  std::array<std::int32_t, kWords> words{};
};
