#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

/** How the host in use names MIDI notes: the octave number under which it names note 48 (the
    MIDI-trigger control note; the pattern page names its notes from it too), and the lowest key
    the MIDI-trigger page's keyboard shows, so that the keyboard starts at the control note as the
    host names it. */
struct QvMidiTrigHostTable
{
    struct Row
    {
        int octave;      // the host's octave number of note 48
        int lowestKey;
    };

    static Row forHost (juce::PluginHostType::HostType host) noexcept;

    /** The page's two-line help text for a host's octave number of note 48. */
    static juce::String helpText (int octave);
};
