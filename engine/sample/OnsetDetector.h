#pragma once

#include <atomic>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

/** Finds the attacks of a loaded sample for the automatic slicing: spectral flux of 1024-sample
    frames of a high-passed mono mix, an adaptive threshold over +-10 frames, local peaks at least
    30 ms apart, each moved back to a quiet sample just before its attack. */
class OnsetDetector
{
public:
    struct Onset
    {
        float strength = 0.0f;
        int position = 0;           // sample index in the analysed (resampled) sample
    };

    OnsetDetector();
    ~OnsetDetector();

    /** Replaces the onset list and the analysed length. Runs on the loading thread; the work
        buffers are the detector's own, so analyses must not overlap (the loader serialises them). */
    void analyse (const juce::dsp::AudioBlock<float>& block, const double& sampleRate);

    /** The last result, strongest first (equal strengths by descending position). A copy: a load
        on the preparing thread may replace the list while the message thread reads it. */
    std::vector<Onset> getOnsets() const;
    double getAnalysedLength() const;
    bool isAnalysisDone() const noexcept { return analysisDone.load(); }

private:
    struct OnePoleHighPass
    {
        float sampleRate = 44100.0f;
        float inverseSampleRate = 1.0f / 44100.0f;
        float state[2] = { 0.0f, 0.0f };
        float coefficient = 0.0f;
    };

    static constexpr int frameSize = 1024;

    std::vector<Onset> findOnsets (std::vector<float>& mono, float sampleRate);

    juce::dsp::FFT fft { 10 };
    juce::AudioBuffer<float> spectrum { 1, 2 * frameSize };
    juce::AudioBuffer<float> previousSpectrum { 1, 2 * frameSize };
    juce::AudioBuffer<float> frame { 1, frameSize };
    std::vector<Onset> onsets;
    double analysedLength = 0.0;
    OnePoleHighPass highPass;
    std::atomic<bool> analysisDone { true };
    juce::CriticalSection resultLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnsetDetector)
};
