#pragma once
#include "engine/QvConstants.h"
#include <array>
#include <cstddef>

/** The sub-division figure that runs after a step's start: its later hits, their spacing and
    which of them sound. Audio thread only. */
class SeqSubDivision
{
public:
    static constexpr int numFigures = qv::numSubDivFigures;

    /** Hits after the first, by figure. */
    static constexpr std::array<int, numFigures> counts { 1, 1, 1, 2, 1, 2, 2, 2 };
    /** Spacing of the hits in sixteenth notes at the host tempo, whatever the sequencer speed. */
    static constexpr std::array<float, numFigures> intervals { 1.0f, 0.49f, 0.49f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f };

    /** Starts figure `f` for `playedStep`; returns whether its first hit sounds. */
    bool start (int f, int playedStep) noexcept;
    /** Takes the next hit's flag; false when none is left. */
    bool popFlag() noexcept;
    void cancel() noexcept { active = false; numFlags = 0; }
    void reset() noexcept  { active = false; remaining = 0; numFlags = 0; }

    int spacingSamples() const noexcept { return (int) (intervals[(std::size_t) figure] * (float) samplesPer16th); }

    bool active = false;
    int figure = 0;
    int remaining = 0;
    /** The sample, on the sequencer's running count, at which the next later hit falls. */
    long long nextHitAt = 0;
    int step = 0;
    int samplesPer16th = 0;

private:
    // Flags k0, k1, k2 of each figure; they play in the order k2, k1, k0.
    static constexpr std::array<std::array<bool, 3>, numFigures> flagTable { {
        { false, false, true }, { false, true, true }, { false, true, false }, { true, true, true },
        { false, true, true }, { true, false, true }, { true, true, false }, { true, false, false } } };

    std::array<bool, 3> flags {};
    int nextFlag = 0, numFlags = 0;
};
