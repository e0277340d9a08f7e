#include "engine/seq/SeqStepClock.h"
#include "engine/fx/dsp/exactRounding.h"
#include <cmath>
#include <juce_core/juce_core.h>

SeqStepClock::SeqStepClock()
{
    for (int i = 0; i < 6; ++i)
    {
        const auto bars = std::pow (2.0, i);
        rates[(size_t) (3 * i)] = { bars / 2.0, 1.0 };
        rates[(size_t) (3 * i + 1)] = { bars, 1.5 };
        rates[(size_t) (3 * i + 2)] = { bars / 2.0, 0.666667 };
    }

    rates[18] = { 32.0, 1.0 };
    rates[19] = { 64.0, 1.5 };
    rates[20] = { 16.0, 0.666667 };
    rates[21] = { 64.0, 1.0 };
    rates[22] = { 128.0, 1.0 };
    rates[23] = { 256.0, 1.0 };
}

double SeqStepClock::quarterNotesPerStep (int speed) const noexcept
{
    // A cycle of 16 steps lasts `bars` 4/4 bars, so one step lasts bars / 4 quarter notes.
    return rates[(size_t) rowForSpeed (juce::jlimit (0, 3, speed))].bars / 4.0;
}

void SeqStepClock::setRate (int row, double sampleRate, double bpm) noexcept
{
    if (sampleRate <= 0.0 || bpm <= 0.0)
        return;

    const auto& rate = rates[(size_t) juce::jlimit (0, (int) rates.size() - 1, row)];
    const auto cycleSeconds = 60.0 / bpm * 4.0 * rate.bars;
    // Runs a millionth slow between alignments, so it never overtakes the host position.
    increment = (1.0 / cycleSeconds) * rate.multiplier / sampleRate * 0.999999;
}

void SeqStepClock::setSamplesPerBeat (double sampleRate, double bpm) noexcept
{
    if (bpm > 0.0)
        samplesPerBeat = sampleRate * 60.0 / bpm;
}

bool SeqStepClock::advance (double* out, int count) noexcept
{
    const auto start = phase;
    const auto step = increment.load();
    auto p = phase;
    auto wrapIndex = wrappedAtAlignment ? 0 : -1;

    auto run = [&] (auto fraction)
    {
        auto previous = start;

        for (int i = 0; i < count; ++i)
        {
            p += step;
            out[i] = fraction (p);

            if (wrapIndex < 0 && out[i] < previous)
                wrapIndex = i;

            previous = out[i];
        }
    };

    // From a phase in [0, 1), a block whose steps add up to less than a half stays below 2, where
    // the fraction is the phase itself or exactly the phase less 1: the same bits as fractionOf
    // without its conversions, on every sample of every block.
    if (start >= 0.0 && start < 1.0 && step >= 0.0 && step * (count + 1) < 0.5)
        run ([] (double x) { return x < 1.0 ? x : x - 1.0; });
    else
        run ([] (double x) { return fractionOf (x); });

    lastWrapIndex = wrapIndex;
    phase = fractionOf (p);
    const auto wrapped = wrappedAtAlignment || start > phase;
    wrappedAtAlignment = false;
    return wrapped;
}

void SeqStepClock::alignToPpq (double ppq) noexcept
{
    const auto cycles = samplesPerBeat * increment.load() * ppq;
    const auto aligned = cycles - std::floor (cycles);

    if (aligned + 0.5 < phase)
        wrappedAtAlignment = true;

    phase = aligned;
    lastPpq = ppq;
}
