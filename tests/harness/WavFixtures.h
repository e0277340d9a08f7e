#pragma once
#include <juce_audio_formats/juce_audio_formats.h>

namespace qvtest
{
/** Writes the audio files tests load into a temporary folder of its own, deleted with the object.

    Names are relative to the folder; ".wav" is added when a name has no extension. Generators are
    also available as buffers, so a test can compare what it loads or renders with what it wrote. */
class WavFixtures
{
public:
    WavFixtures();
    ~WavFixtures();

    juce::File getFolder() const { return folder; }

    juce::File writeSine (const juce::String& name, double frequencyHz, double seconds, double sampleRate,
                          int numChannels = 1, float amplitude = 0.5f, int bitsPerSample = 24) const;

    /** Single-sample impulses at 0, interval, 2 * interval, ... on every channel. */
    juce::File writeClickTrain (const juce::String& name, int intervalSamples, double seconds, double sampleRate,
                                int numChannels = 1, float amplitude = 1.0f, int bitsPerSample = 24) const;

    juce::File writeSilence (const juce::String& name, double seconds, double sampleRate,
                             int numChannels = 1, int bitsPerSample = 24) const;

    /** Uniform white noise in [-amplitude, amplitude]; the same seed writes the same file. */
    juce::File writeNoise (const juce::String& name, double seconds, double sampleRate, juce::int64 seed,
                           int numChannels = 1, float amplitude = 0.5f, int bitsPerSample = 24) const;

    /** Any buffer; 32 bits writes IEEE float, which round-trips exactly. Metadata is passed to
        WavAudioFormat (e.g. cue or smpl values). */
    juce::File writeBuffer (const juce::String& name, const juce::AudioBuffer<float>& buffer, double sampleRate,
                            int bitsPerSample = 24, const juce::StringPairArray& metadata = {}) const;

    /** An AIFF-C file of 32-bit big-endian floats ("fl32"), which JUCE reads but does not write;
        every value, NaN and infinity included, is stored as it is. Give the name its extension. */
    juce::File writeFloatAiff (const juce::String& name, const juce::AudioBuffer<float>& buffer, int sampleRate) const;

    /** A valid 16-bit stereo WAV of the given length cut down to its first bytesToKeep bytes: small
        values break the header, larger ones leave a header promising more data than the file holds. */
    juce::File writeTruncated (const juce::String& name, juce::int64 bytesToKeep,
                               double seconds = 1.0, double sampleRate = 44100.0) const;

    /** A text file, whatever the extension says. */
    juce::File writeNonAudio (const juce::String& name) const;

    static juce::AudioBuffer<float> makeSine (double frequencyHz, double seconds, double sampleRate,
                                              int numChannels = 1, float amplitude = 0.5f);
    static juce::AudioBuffer<float> makeClickTrain (int intervalSamples, double seconds, double sampleRate,
                                                    int numChannels = 1, float amplitude = 1.0f);
    static juce::AudioBuffer<float> makeNoise (double seconds, double sampleRate, juce::int64 seed,
                                               int numChannels = 1, float amplitude = 0.5f);

    /** Length in whole samples of a duration, as every generator here rounds it. */
    static int lengthInSamples (double seconds, double sampleRate);

private:
    juce::File fileFor (const juce::String& name) const;

    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (WavFixtures)
};
} // namespace qvtest
