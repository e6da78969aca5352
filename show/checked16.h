/*
 * Arithmetic on 16-bit signed values: each operation is done in long, which holds any sum,
 * difference or product of two int16 values, and narrow() gives nothing outside −32768..32767.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

// 16-bit signed arithmetic that reports an overflow instead of wrapping.
namespace checked16 {

inline std::optional<std::int16_t> narrow(long value)
{
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

inline std::optional<std::int16_t> add(std::int16_t a, std::int16_t b)
{
    return narrow(long{a} + long{b});
}

inline std::optional<std::int16_t> sub(std::int16_t a, std::int16_t b)
{
    return narrow(long{a} - long{b});
}

inline std::optional<std::int16_t> mul(std::int16_t a, std::int16_t b)
{
    // For example, 300 × 200 = 60000 is above 32767, so nothing comes back.
    return narrow(long{a} * long{b});
}

} // namespace checked16
