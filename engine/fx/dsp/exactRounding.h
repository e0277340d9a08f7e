#pragma once

#include <cmath>

// std::round and std::floor for float, to the bit (the sign of a zero result included), without
// the library call they compile to on a baseline x86-64 target. Every float of magnitude 2^23 or
// more is already whole, and below that the truncation fits an int and the fraction x - trunc(x)
// is exact, so the corrections below are exact too.
inline float roundHalfAwayFromZero (float x) noexcept
{
    if (! (std::abs (x) < 8388608.0f))
        return x;

    auto whole = (float) (int) x;

    if (std::abs (x - whole) >= 0.5f)
        whole += x > 0.0f ? 1.0f : -1.0f;

    return std::copysign (whole, x);
}

inline float floorExactly (float x) noexcept
{
    if (! (std::abs (x) < 8388608.0f))
        return x;

    auto whole = (float) (int) x;

    if (whole > x)
        whole -= 1.0f;

    return std::copysign (whole, x);
}
