#pragma once
#include "QvRenderOptions.h"
#include "QvRenderPlayHead.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

/** Plays a built module offline: loads it by path, restores a state, runs its transport for a
    number of bars, writes the output to a WAV file and reports its levels.
    Runs on the message thread; needs a juce::ScopedJuceInitialiser_GUI alive around it. */
class QvRenderHost
{
public:
    explicit QvRenderHost (QvRenderOptions optionsToUse);
    ~QvRenderHost();

    /** Does the whole job and returns the process exit status: 0, or 1 when it failed. */
    int run();

private:
    bool loadPlugin();
    int check();
    bool applyStateFile();
    void applySample();
    void settle();
    juce::AudioBuffer<float> render();
    bool writeWav (const juce::AudioBuffer<float>& stereo);
    void processBlock (int numSamples);
    juce::int64 getRenderLength() const;

    static void pumpMessages();
    static void printError (const juce::String& message);
    static void printNotice (const juce::String& message);

    const QvRenderOptions options;
    juce::AudioPluginFormatManager formatManager;
    QvRenderPlayHead playHead;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
};
