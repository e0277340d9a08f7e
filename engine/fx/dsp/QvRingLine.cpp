/*
 * Sizes and zeroes the ring memory, starting each channel at the ring's last slot.
 */
#include "engine/fx/dsp/QvRingLine.h"

void QvRingLine::allocate (int numChannels, int newLength)
{
    length = newLength;
    buffer.setSize (numChannels, newLength + 2);
    buffer.clear();

    for (auto& position : writePosition)
        position = newLength;
}
