#pragma once
#include "ProcessorRig.h"

#include <string>
#include <vector>

namespace qvtest
{
/** Steps whose timing and slice can be read back from the sound alone. Each of eight slices starts
    with a short burst of a pure tone of its own pitch and is silent after it, so every note's onset
    stands out of silence and its pitch names its slice. The steps play slice k on step k and its
    octave twin, steps 7 and 14 are off, step 2 plays "OXO" and step 10 "XO", and the chainer switches
    every four steps between pattern 0 and pattern 1, which plays each step's slice three up and an
    octave higher: a voice that read the other pattern's steps would be heard at the wrong pitch. */
class ToneSliceSteps
{
public:
    static constexpr double sampleRate = 48000.0;

    /** Eight slices of 12 000 samples after as much silence, mono. */
    static juce::AudioBuffer<float> makeSample();

    /** Cuts the loaded sample into its slices and sets the steps, both patterns and the chainer,
        through the parameters as the editor sets them. The messages they send are handled. */
    static void configure (ProcessorRig& rig, int direction = 0);

    struct Onset
    {
        juce::int64 sample;
        double frequency;
    };

    /** Where each note of the first `numSteps` steps begins, from playback at quarter note 0. */
    static std::vector<Onset> expected (double bpm, int numSteps, int direction = 0);
    /** Every onset in the output with the pitch it plays. */
    static std::vector<Onset> heard (const juce::AudioBuffer<float>& output);

    /** What differs between the two, one line each; empty when every expected note sounds with
        its slice's pitch at one and the same short latency and nothing else starts. */
    static std::string mismatches (const std::vector<Onset>& expectedOnsets, const std::vector<Onset>& heardOnsets);

    /** What differs between two renders' onsets, one line each; empty when every onset of the
        reference is heard within a sample of its place at the same pitch, and nothing else. */
    static std::string differences (const std::vector<Onset>& reference, const std::vector<Onset>& heardOnsets);

    /** A host's blocks over `length` samples, as a list of sizes: blocks of `size`, or with `seed`
        above 0 sizes drawn from 1 to `size` (long, short and tiny ones mixed, changing every
        block); each block ends at every sample of `breaks`, where the host's state changes. */
    static std::vector<int> blocks (juce::int64 length, int size, int seed = 0, const std::vector<juce::int64>& breaks = {});

private:
    /** Each wanted onset, moved by `shift`, against what was heard: within `tolerance` samples and
        `hertz` of its pitch; and nothing else heard. */
    static std::string compareOnsets (const std::vector<Onset>& wanted, const std::vector<Onset>& heardOnsets,
                                      juce::int64 shift, int tolerance, double hertz);
};
} // namespace qvtest
