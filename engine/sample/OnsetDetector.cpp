/*
 * Turns a block of audio into attack positions ranked by strength. analyse mixes the block to
 * mono, filters it in place and passes it to findOnsets, which uses that filtered signal twice:
 * for the frame spectra, and for moving each attack back to a quiet spot. The long work runs on
 * members without a lock, so resultLock is held just to exchange or copy the list and the length,
 * and readers get the former result until then.
 */
#include "engine/sample/OnsetDetector.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float highPassRadiansPerSecond = 1884.9557f; // 2 pi x 300 Hz: rumble never counts as an attack
constexpr float stereoMixGain = 0.707f;
constexpr int thresholdRadius = 10;
constexpr float thresholdScale = 0.3f;
constexpr float quietLevel = 0.05f;
constexpr float attackLevel = 0.08f;
} // namespace

OnsetDetector::OnsetDetector()
{
    spectrum.clear();
    previousSpectrum.clear();
    frame.clear();
}

OnsetDetector::~OnsetDetector() = default;

std::vector<OnsetDetector::Onset> OnsetDetector::getOnsets() const
{
    const juce::ScopedLock sl (resultLock);
    return onsets;
}

// The lock covers this call alone: a list and a length fetched one after the other may come from
// different analyses.
double OnsetDetector::getAnalysedLength() const
{
    const juce::ScopedLock sl (resultLock);
    return analysedLength;
}

void OnsetDetector::analyse (const juce::dsp::AudioBlock<float>& block, const double& sampleRate)
{
    analysisDone = false;
    const auto n = (int) block.getNumSamples();

    if (n <= 0)
    {
        const juce::ScopedLock sl (resultLock);
        analysedLength = 0.0;
        analysisDone = true;
        return;
    }

    // The filter's rate has a floor of 1000 Hz, while rf keeps the given rate for the distances in
    // findOnsets and falls back to fs when that rate is zero, negative or NaN.
    const auto fs = juce::jmax (1000.0f, (float) sampleRate);
    auto rf = (float) sampleRate;

    if (! (rf > 0.0f))
        rf = fs;

    highPass.sampleRate = fs;
    highPass.inverseSampleRate = 1.0f / fs;
    highPass.state[0] = highPass.state[1] = 0.0f;
    // This reduces to tan(w / (2 fs)), the prewarped gain of a trapezoidal one-pole. At 44100 Hz g
    // is about 0.0214 and the coefficient about 0.0209.
    const auto g = 2.0f * fs * std::tan (highPassRadiansPerSecond * (1.0f / fs) * 0.5f) * (1.0f / fs) * 0.5f;
    highPass.coefficient = g / (g + 1.0f);

    std::vector<float> mono ((size_t) n);
    const auto numChannels = block.getNumChannels();

    if (numChannels == 1)
    {
        std::copy_n (block.getChannelPointer (0), n, mono.begin());
    }
    else if (numChannels > 1)
    {
        const auto* first = block.getChannelPointer (0);

        for (int i = 0; i < n; ++i)
            mono[(size_t) i] = stereoMixGain * first[i];

        // With three or more channels the mix stays the scaled first channel alone.
        if (numChannels == 2)
        {
            const auto* second = block.getChannelPointer (1);

            for (int i = 0; i < n; ++i)
                mono[(size_t) i] += stereoMixGain * second[i];
        }
    }

    auto& s = highPass.state[0];
    const auto G = highPass.coefficient;

    // The one-pole tracks the low-passed signal, and subtracting that from the input leaves the
    // high-passed one.
    for (auto& x : mono)
    {
        const auto v = (x - s) * G;
        const auto lowPassed = s + v;
        s = lowPassed + v;
        x -= lowPassed;
    }

    if (std::abs (s) < 1.0e-8f)
        s = 0.0f;

    auto found = findOnsets (mono, rf);

    // Taken after the analysis, so readers wait for a swap at most. The old list, now in found, is
    // freed after the lock is released.
    const juce::ScopedLock sl (resultLock);
    onsets.swap (found);
    analysedLength = (double) n;
    analysisDone = true;
}

std::vector<OnsetDetector::Onset> OnsetDetector::findOnsets (std::vector<float>& mono, float rf)
{
    const auto n = (int) mono.size();
    // Rounded up, so the tail counts as a zero-padded frame: 2500 samples make 3 frames.
    const auto numFrames = (n + frameSize - 1) / frameSize;

    // One frame has nothing to be compared with, and its threshold window would be empty.
    if (numFrames < 2)
        return {};

    std::vector<float> flux ((size_t) numFrames);
    spectrum.clear();
    previousSpectrum.clear();

    auto* spectrumData = spectrum.getWritePointer (0);
    auto* previousData = previousSpectrum.getWritePointer (0);
    auto* frameData = frame.getWritePointer (0);

    for (int i = 0; i < numFrames; ++i)
    {
        const auto first = i * frameSize;
        const auto available = juce::jmin (frameSize, n - first);
        std::copy_n (mono.data() + first, available, frameData);
        std::fill (frameData + available, frameData + frameSize, 0.0f);

        if (i > 0)
            std::copy_n (spectrumData, frameSize, previousData);

        std::copy_n (frameData, frameSize, spectrumData);
        fft.performFrequencyOnlyForwardTransform (spectrumData, false);

        // Only growth counts, so a fading sound adds nothing. Frame 0 is compared with silence and
        // scores its whole spectrum.
        float sum = 0.0f;

        for (int j = 0; j < 2 * frameSize; ++j)
            sum += juce::jmax (0.0f, spectrumData[j] - previousData[j]);

        flux[(size_t) i] = std::isnan (sum) ? 0.0f : sum;
    }

    std::vector<float> excess ((size_t) numFrames);

    for (int k = 0; k < numFrames; ++k)
    {
        const auto lo = juce::jmax (0, k - thresholdRadius);
        const auto hi = juce::jmin (k + thresholdRadius, numFrames - 1);
        float sum = 0.0f;

        for (int j = lo; j <= hi; ++j)
            sum += flux[(size_t) j];

        // The divisor is one less than the number of frames summed. With a flux of 10 among twenty
        // neighbours of 1, the threshold is 0.3 * 30 / 20 = 0.45 and the excess 9.55.
        const auto threshold = thresholdScale * sum / (float) (hi - lo);
        const auto value = flux[(size_t) k];
        excess[(size_t) k] = value >= threshold ? value - threshold : 0.0f;
    }

    std::vector<Onset> result;

    for (int k = 0; k + 1 < numFrames; ++k)
    {
        // Only the next frame is compared, so a falling run yields several candidates: excesses 1,
        // 3, 2, 0 give frames 1 and 2. The gap pass below thins them.
        const auto peak = excess[(size_t) k] > excess[(size_t) k + 1] ? excess[(size_t) k] : 0.0f;

        if (peak > 0.0f)
        {
            int position = 0;

            if (k > 0)
            {
                // About 50 + 1024 k, in the single-precision arithmetic that places it.
                const auto offset = (int) (((-1024.0f / rf) * (float) k) * rf);
                position = juce::jlimit (0, n - 1, 50 - offset);
            }

            result.push_back ({ peak, position });
        }
    }

    std::stable_sort (result.begin(), result.end(), [] (const Onset& a, const Onset& b) { return a.position < b.position; });

    const auto gap = (int) ((double) rf * 0.03);

    // Needs ascending positions. Each onset is measured against its direct predecessor, even one
    // just dropped, so at 44100 Hz (gap about 1323) candidates from frames 5, 6 and 7 leave only
    // 5.
    for (size_t j = 0; j + 1 < result.size(); ++j)
        if (result[j + 1].position - result[j].position < gap)
            result[j + 1].strength = 0.0f;

    result.erase (std::remove_if (result.begin(), result.end(), [] (const Onset& o) { return o.strength == 0.0f; }),
                  result.end());

    const auto back = (int) (rf * 30.0f * 0.001f);

    for (auto& onset : result)
    {
        const auto p = onset.position;

        if (std::abs (mono[(size_t) p]) > attackLevel && p - back > 0)
        {
            auto best = 1.0f;
            auto quietest = p - back;

            // Walks back to the nearest sample below quietLevel, or else takes the quietest in the
            // window. If none is below 1.0, the window's start stands.
            for (int q = p - 1; q >= p - back; --q)
            {
                const auto level = std::abs (mono[(size_t) q]);

                if (level < best)
                {
                    best = level;
                    quietest = q;

                    if (level < quietLevel)
                        break;
                }
            }

            onset.position = quietest;
        }
    }

    std::sort (result.begin(), result.end(), [] (const Onset& a, const Onset& b)
    {
        return a.strength != b.strength ? a.strength > b.strength : a.position > b.position;
    });

    return result;
}
