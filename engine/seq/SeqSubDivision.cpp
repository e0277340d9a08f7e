/*
 * start() loads a figure's three flags and spends the first itself, which leaves two for later
 * popFlag() calls.
 */
#include "engine/seq/SeqSubDivision.h"
#include <algorithm>

bool SeqSubDivision::start (int f, int playedStep) noexcept
{
    figure = std::clamp (f, 0, numFigures - 1);
    active = figure > 0;

    if (! active)
        return true;

    step = playedStep;
    const auto& k = flagTable[(std::size_t) figure];
    // Figure 1 holds false, false, true, so its first hit sounds and the next is silent.
    flags = { k[2], k[1], k[0] };
    nextFlag = 0;
    numFlags = 3;
    remaining = counts[(std::size_t) figure];
    return popFlag();
}

bool SeqSubDivision::popFlag() noexcept
{
    if (numFlags <= 0)
        return false;

    --numFlags;
    return flags[(std::size_t) nextFlag++];
}
