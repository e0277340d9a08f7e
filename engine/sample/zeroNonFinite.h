#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Sets every NaN and infinity in the buffer to 0 and leaves every finite value exactly as it was.
// A damaged file or a buggy exporter leaves such values in float samples; once decoded, nothing
// downstream of the voices would remove them before the host.
void zeroNonFinite (juce::AudioBuffer<float>& buffer) noexcept;

// The same over `numSamples` samples of every channel from `startSample`.
void zeroNonFinite (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept;
