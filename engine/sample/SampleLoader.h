#pragma once
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_dsp/juce_dsp.h>

class OnsetDetector;
class QvTrenzo_MainEngine;

/** Reads the user's sample file, converts it to the engine's rate, has the onset detector analyse
    it and hands it to the engine. A juce::Thread that runs once, empty, at engine construction;
    every real load runs directly on the caller's thread (the message thread, or the host's
    preparing thread during a prepare), never on the audio thread.

    A file is outside input: anything that cannot be read whole and sensibly is refused, and the
    previous sample stays.

    Nothing here is ever killed: the owner calls `abandonLoads`, which makes a load running on any
    thread give up within one decoded piece, waits for it, and waits for the thread to end. */
class SampleLoader : public juce::Thread
{
public:
    static constexpr double maximumSeconds = 120.0;
    /** Far above any real recording rate; a header claiming more is damaged or hostile. */
    static constexpr double maximumFileRate = 768000.0;
    static constexpr int maximumChannels = 64;
    /** Samples over all channels one decoded buffer may hold: 120 s of stereo at 384 kHz. */
    static constexpr double maximumBufferSamples = 2.0 * 120.0 * 384000.0;

    SampleLoader (juce::AudioFormatManager& formatManager, OnsetDetector& onsetDetector,
                  QvTrenzo_MainEngine& engine);
    ~SampleLoader() override;

    /** The thread's own run, and the body of every load: one load of the stored path. */
    void run() override;

    /** Makes any running load give up, waits for it and for the thread; later loads do nothing. */
    void abandonLoads();

    /** A reader of the file at `path` when the file is one a load would take (AcceptedSampleFile);
        otherwise null. Whatever shows a sample file (the waveform view) asks this too, so it never
        draws a file the instrument would refuse. */
    static std::unique_ptr<juce::AudioFormatReader> openAcceptedReader (juce::AudioFormatManager& formatManager,
                                                                        const juce::String& path);

    /** One load of `path` on the calling thread; true when a sample was produced. Loads from
        different threads wait for each other. */
    bool load (const juce::String& path);

    /** Only the sample rate is used; a load before the first call does nothing. */
    void setSpec (const juce::dsp::ProcessSpec& newSpec);

    /** Held while the buffer is replaced; whoever reads the buffer (the sound build) holds it too. */
    const juce::CriticalSection& getBufferLock() const noexcept { return bufferLock; }

    /** The rate the buffer's content was converted to. Read under the buffer lock. */
    double getBufferSampleRate() const noexcept { return bufferSampleRate; }

    /** A copy of the loaded sample (empty before the first good load). */
    juce::AudioBuffer<float> copyBuffer() const;

private:
    bool loadFile();

    juce::AudioFormatManager* formatManager = nullptr;
    juce::dsp::ProcessSpec spec { 0.0, 0, 0 };
    juce::String filePath;
    juce::AudioBuffer<float> buffer;
    double bufferSampleRate = 0.0;
    std::atomic<bool> abandoned { false };
    OnsetDetector* onsetDetector = nullptr;
    QvTrenzo_MainEngine* engine = nullptr;

    juce::CriticalSection loadLock;
    juce::CriticalSection bufferLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleLoader)
};
