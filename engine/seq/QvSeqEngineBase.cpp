/*
 * Turns a running clock step into the pattern step to play. The constructor builds both ping-pong
 * orders for every window length, and stepIndex reads them with a modulo. The random walk instead
 * keeps its place in walkPosition, so each call moves it.
 */
#include "engine/seq/QvSeqEngineBase.h"

QvSeqEngineBase::QvSeqEngineBase()
{
    random.setSeedRandomly();

    for (int length = 1; length <= qv::numSteps; ++length)
    {
        auto& bounce = pingPong[(size_t) length];
        auto& bounceEnds = pingPongEnds[(size_t) length];

        for (int i = 0; i < length; ++i)
        {
            bounce.add (i);
            bounceEnds.add (i);
        }

        // Skips both ends, so the repeating cycle plays each once: length 4 gives 0 1 2 3 2 1.
        for (int i = length - 2; i >= 1; --i)
            bounce.add (i);

        if (length > 1)
            for (int i = length - 1; i >= 0; --i)
                bounceEnds.add (i);
    }
}

QvSeqEngineBase::~QvSeqEngineBase() = default;

int QvSeqEngineBase::renderSteps (juce::MidiBuffer&, const MidiTrigResult&, MidiTrigStepQueue, bool, double, int, int,
                                  bool, int, int, int)
{
    return 0;
}

int QvSeqEngineBase::stepIndex (int step, int direction, int start, int length, int wraps, const int* table)
{
    random.setSeedRandomly();

    length = juce::jlimit (1, qv::numSteps, length);
    start = juce::jlimit (0, qv::numSteps - 1, start);
    // Counting on across wraps keeps a window whose length doesn't divide numSteps from restarting
    // each cycle.
    const auto a = juce::jmax (0, step + qv::numSteps * wraps);
    int offset = 0;

    switch (juce::jlimit ((int) forward, (int) randomWalk, direction))
    {
        case forward:          offset = a % length; break;
        case reverse:          offset = length - 1 - a % length; break;
        case pingPongDirection:
        {
            const auto& table2 = pingPong[(size_t) length];
            offset = table2[a % table2.size()];
            break;
        }
        case pingPongRepeatedEnds:
        {
            const auto& table3 = pingPongEnds[(size_t) length];
            offset = table3[a % table3.size()];
            break;
        }
        case randomDirection:  offset = random.nextInt (length); break;
        case randomWalk:       return randomWalkStep (a, start, length, &walkPosition);
        default: break;
    }

    // The index can reach 2 * numSteps - 2, so the table must extend that far.
    return table[start + offset];
}

int QvSeqEngineBase::randomWalkStep (int, int start, int length, int* walk)
{
    const auto q = *walk + 2 * random.nextInt (2) - 1;

    // Also brings back a place left outside by a shrunken window: 10 with length 4 becomes 2.
    if (q < 0)
        *walk = length > 1 ? 1 : 0;
    else if (q > length - 1)
        *walk = length > 1 ? length - 2 : 0;
    else
        *walk = q;

    return (start + *walk) % qv::numSteps;
}
