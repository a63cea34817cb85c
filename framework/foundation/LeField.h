#pragma once
// Fields of fixed width over raw bytes: how the binary writers and readers put and get
// a number, whatever the host's byte order and however the field is aligned. `le` keeps
// the least significant byte first, `be` (the formats written big-endian on disk) the
// most significant first. The caller names each field's offset; a field must lie inside
// the span.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace le {

template <class T>
concept Field =
    (std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_same_v<T, float> || std::is_same_v<T, double>;

namespace detail {
template <std::size_t N>
using Bits = std::conditional_t<
    N == 1, std::uint8_t,
    std::conditional_t<N == 2, std::uint16_t, std::conditional_t<N == 4, std::uint32_t, std::uint64_t>>>;

// The shift of the field's i-th byte.
template <class T, bool BigEndian>
constexpr std::size_t shiftOf(std::size_t i)
{
    return 8 * (BigEndian ? sizeof(T) - 1 - i : i);
}

template <Field T, bool BigEndian>
constexpr T get(std::span<const std::uint8_t> bytes, std::size_t at)
{
    using U = Bits<sizeof(T)>;
    U u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        u = static_cast<U>(u | static_cast<U>(bytes[at + i]) << shiftOf<T, BigEndian>(i));
    return std::bit_cast<T>(u);
}

template <Field T, bool BigEndian>
constexpr void put(std::span<std::uint8_t> bytes, std::size_t at, T value)
{
    using U = Bits<sizeof(T)>;
    const U u = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[at + i] = static_cast<std::uint8_t>(u >> shiftOf<T, BigEndian>(i));
}
}  // namespace detail

template <Field T>
constexpr T get(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return detail::get<T, false>(bytes, at);
}

template <Field T>
constexpr void put(std::span<std::uint8_t> bytes, std::size_t at, T value)
{
    detail::put<T, false>(bytes, at, value);
}

}  // namespace le

namespace be {

template <le::Field T>
constexpr T get(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return le::detail::get<T, true>(bytes, at);
}

template <le::Field T>
constexpr void put(std::span<std::uint8_t> bytes, std::size_t at, T value)
{
    le::detail::put<T, true>(bytes, at, value);
}

}  // namespace be
