/*
 * Turns a fraction of a length into whole pixels: 0.53 of 101 gives 53.
 */
#include "laf/QvLayout.h"

#include <algorithm>

namespace QvLayout
{
int part (float fraction, int length) noexcept
{
    return std::max (0, (int) (fraction * (float) length));
}
} // namespace QvLayout
