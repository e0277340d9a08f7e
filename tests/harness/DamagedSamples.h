#pragma once
#include "WavFixtures.h"

#include <vector>

namespace qvtest
{
/** Sample files as a damaged file or a buggy exporter leaves them: one second of a stereo 220 Hz
    tone in 32-bit float with NaN, infinities, huge or denormal values in it, as WAV and as AIFF.
    What each file holds is kept beside it, so a test can compare what was loaded. */
class DamagedSamples
{
public:
    static constexpr double toneHz = 220.0;
    static constexpr float toneAmplitude = 0.5f;

    struct Sample
    {
        juce::String name;
        juce::File file;
        juce::AudioBuffer<float> content;
        int sampleRate;
        bool hasTone;   // false when nothing of the tone is left
    };

    /** Writes every damaged sample into the fixtures' folder. */
    static std::vector<Sample> write (const WavFixtures& fixtures);
};
} // namespace qvtest
