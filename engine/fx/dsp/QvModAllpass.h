#pragma once

#include <cmath>
#include <vector>

#include <juce_dsp/juce_dsp.h>

// The first allpass of each tank branch: its delay sweeps over 16 samples below its longest delay,
// driven by a 0.1 Hz LFO through a window, recomputed every 64 samples.
struct QvModAllpass
{
    QvModAllpass();

    // Ring of trunc(seconds x rate) + 1 positions, LFO at phase 0.
    void prepare (double newSampleRate, double seconds);

    // Zeroes the ring and restarts the LFO at phase 0.
    void clear() noexcept;

    int getRingSize() const noexcept          { return ringSize; }
    float getLongestDelaySamples() const noexcept { return (depthSeconds + baseSeconds) * sampleRate; }

    float sampleRate = 44100.0f;
    float delaySeconds = 0.0f;
    float k = 0.7f;
    float baseSeconds = 0.0f;
    int delayInt = 0;
    float delayFrac = 0.0f;
    float depthSeconds = 0.0f;
    int countdown = 0;
    float lfoPhase = 0.0f;
    float lfoIncrement = 0.0f;
    juce::dsp::LookupTableTransform<float> window;

    // The ring, public as the rest of this plain structure: the plate runs its loops on local copies.
    std::vector<float> ring = std::vector<float> (1, 0.0f);
    int ringSize = 1;
    int position = 0;
};
