#pragma once

#include <juce_dsp/juce_dsp.h>

// First-order TPT filter with bilinear prewarping, two channel states and one coefficient. The
// low-pass output is the integrator's output; the high-pass output is the input minus it. Shared
// by the comb, delay and reverb nodes.
struct QvOnePoleFilter
{
    explicit QvOnePoleFilter (float initialCutoff = 1000.0f) noexcept;

    // Stores the rate (at least 1000 Hz) and recomputes the coefficient for the stored cutoff.
    void prepare (double newSampleRate) noexcept;

    void setCutoff (float frequencyHz) noexcept;

    // One step of the filter on a state held elsewhere (a node's inner loop keeps its states in
    // locals); returns the low-pass output. Sample is a float, or two channels' lanes (QvLanes).
    template <typename Sample>
    static inline Sample tick (Sample& s, Sample x, Sample coefficient) noexcept
    {
        const auto v = (x - s) * coefficient;
        const auto low = s + v;
        s = low + v;
        return low;
    }

    // Low-pass output of one sample on one channel (0 or 1).
    inline float processSample (int channel, float x) noexcept { return tick (state[channel], x, g); }

    inline float processHighPass (int channel, float x) noexcept   { return x - processSample (channel, x); }

    // Every channel of the block (at most two) through the low-pass, in place; states that have
    // decayed below 1e-8 are flushed to 0 afterwards.
    void processLowPass (juce::dsp::AudioBlock<float>& block) noexcept;

    void reset() noexcept;

    float sampleRate = 44100.0f;
    float invSampleRate = 1.0f / 44100.0f;
    float state[2] = { 0.0f, 0.0f };
    float g = 0.0f;
    float cutoff = 1000.0f;
};
