/*
 * Floors seconds times rate to whole samples; 0 seconds still gives 1.
 */
#include "engine/fx/dsp/QvPlateLength.h"

#include <algorithm>
#include <cmath>

int QvPlateLength::samplesFor (double seconds, double sampleRate) noexcept
{
    return std::max (1, (int) std::floor (seconds * sampleRate + 1.0e-6));
}
