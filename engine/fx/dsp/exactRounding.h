#pragma once

#include <cmath>

// std::round and std::floor for float, and std::fmod (x, 1.0) for double (below), to the bit (the
// sign of a zero result included), without the library calls they compile to on a baseline x86-64
// target. Every float of magnitude 2^23 or more is already whole, and below that the truncation
// fits an int and the fraction x - trunc(x) is exact, so the corrections below are exact too. The
// corrections are arithmetic, not branches: on audio they go either way at random.
inline float roundHalfAwayFromZero (float x) noexcept
{
    if (! (std::abs (x) < 8388608.0f))
        return x;

    const auto whole = (float) (int) x;
    const auto awayFromZero = (float) (std::abs (x - whole) >= 0.5f);
    return std::copysign (whole + std::copysign (awayFromZero, x), x);
}

inline float floorExactly (float x) noexcept
{
    if (! (std::abs (x) < 8388608.0f))
        return x;

    const auto whole = (float) (int) x;
    return std::copysign (whole - (float) (whole > x), x);
}

// std::fmod (x, 1.0), to the bit: the fraction x - trunc(x) is exact, and a whole x gives a zero
// with x's sign. Beyond 2^52 every double is whole; there, and for infinities and NaN, the library
// answers.
inline double fractionOf (double x) noexcept
{
    if (! (std::abs (x) < 4503599627370496.0))
        return std::fmod (x, 1.0);

    return std::copysign (x - (double) (long long) x, x);
}
