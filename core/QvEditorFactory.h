#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

class QvtrenzoAudioProcessor;

/** Builds the plug-in editor for `processor`. Declared here and defined beside the editor, so the
    processor opens its editor without naming it. */
juce::AudioProcessorEditor* createQvTrenzoEditor (QvtrenzoAudioProcessor& processor);
