#pragma once
#include <juce_audio_formats/juce_audio_formats.h>

/** Plays a file from the sample browser in place of the instrument. The file is decoded and
    resampled on a thread of its own; the audio thread only swaps in a finished buffer. The decode
    looks for the thread's exit between pieces, and the destructor waits for the thread to end:
    it is never killed, whatever it was decoding. */
class QvSamplePreview : private juce::Thread
{
public:
    explicit QvSamplePreview (juce::AudioFormatManager& formats);
    ~QvSamplePreview() override;

    /** Message thread: decode `file` and play it from its start once ready. A file that can't be
        played consumes the request; whatever played before goes on. */
    void requestPreview (const juce::File& file);
    /** Any thread. */
    void stop() noexcept                         { previewPlaying = false; }
    bool isPlaying() const noexcept              { return previewPlaying.load(); }
    bool isLoadRequested() const noexcept        { return previewLoadRequested.load(); }

    void setSampleRate (double rate) noexcept    { hostSampleRate = rate; }
    /** The preview volume 0..1 as stored; anything outside or not a number is made safe. */
    void setVolume (double volume) noexcept;

    /** Audio thread: the next block of the preview, replacing the buffer's content. */
    void renderPreview (juce::AudioBuffer<float>& buffer) noexcept;

    /** Decodes and resamples a whole file to `targetRate`; null when it is not a playable preview
        or when `shouldStop` said so between two pieces. */
    static std::unique_ptr<juce::AudioBuffer<float>> decode (juce::AudioFormatManager& formats,
                                                             const juce::File& file, double targetRate,
                                                             const std::function<bool()>& shouldStop = {});

private:
    void run() override;
    void takeOverFinishedBuffer() noexcept;
    void deleteRetiredBuffer();

    juce::AudioFormatManager& formatManager;
    juce::CriticalSection pathLock;
    juce::File previewPath;

    std::atomic<bool> previewPlaying { false };
    std::atomic<bool> previewLoadRequested { false };
    std::atomic<double> hostSampleRate { 44100.0 };
    std::atomic<float> gain { 1.0f };

    // Hand-over without locks: the decoder parks a finished buffer in `pending`, the audio thread
    // takes it and parks the one it replaced in `retired`, which the decoder deletes.
    std::atomic<juce::AudioBuffer<float>*> pending { nullptr };
    std::atomic<juce::AudioBuffer<float>*> retired { nullptr };
    std::unique_ptr<juce::AudioBuffer<float>> previewBuffer;
    int previewPosition = 0;
};
