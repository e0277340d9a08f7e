#pragma once

// Two channels side by side in one vector (GCC's and Clang's vector extension), for the effects'
// per-sample loops whose channels each wait on their own last output: each lane computes the
// scalar expression, in the same order, so the bits stay; the upper two lanes carry zeros.
using QvLanes = float __attribute__ ((vector_size (16)));
using QvLaneBits = unsigned int __attribute__ ((vector_size (16)));

inline QvLanes qvLanes (float left, float right) noexcept
{
    return QvLanes { left, right, 0.0f, 0.0f };
}

// std::abs of every lane: the sign bits cleared.
inline QvLanes qvAbs (QvLanes x) noexcept
{
    return (QvLanes) ((QvLaneBits) x & 0x7fffffffu);
}
