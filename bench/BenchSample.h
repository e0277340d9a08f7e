#pragma once
#include <juce_audio_formats/juce_audio_formats.h>

/** The bench's sample: a stereo file of decaying tones and noise hits, one every 250 ms, so that
    the onset analysis has real work and every slice sounds. */
class BenchSample
{
public:
    /** Writes `seconds` of it as a 24-bit WAV; false when the file can't be written. */
    static bool write (const juce::File& file, double seconds, double sampleRate);
};
