#pragma once

/** The editor's layout arithmetic, shared by every panel that places its children by fractions. */
namespace QvLayout
{
/** A single-precision product truncated toward zero, and never negative: the layout's one step. */
int part (float fraction, int length) noexcept;
} // namespace QvLayout
