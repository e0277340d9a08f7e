#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

/** The instrument's own state chunk (what its getStateInformation writes) in a hosted instance.

    A hosted instance's getStateInformation does not return that chunk: JUCE's VST2 hosting wraps
    it in an FXB bank and its VST3 hosting in a "VST3PluginState" element holding the component
    state, which the plug-in side follows with its private data. These reach the chunk itself. */
class QvPluginChunk
{
public:
    /** The chunk as the instrument wrote it; empty when the instance offers none. */
    static juce::MemoryBlock read (juce::AudioPluginInstance& instance);

    /** Hands a chunk to the instrument's setStateInformation. False when the format is unknown. */
    static bool write (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk);

    /** A state file's bytes as a chunk: XML text becomes JUCE's binary XML frame, anything else
        is taken as it is. */
    static juce::MemoryBlock fromFileContent (const juce::MemoryBlock& content);

private:
    static bool isVst3 (const juce::AudioPluginInstance& instance);
    static juce::MemoryBlock withoutJucePrivateData (const juce::MemoryBlock& componentState);
};
