#pragma once
#include <juce_core/juce_core.h>
#include <optional>

/** What one run of the render host does, as read from its command line. */
class QvRenderOptions
{
public:
    /** Reads the arguments that follow the program name. Relative paths are taken from the
        current directory. On a bad argument returns nothing and describes the fault in error. */
    static std::optional<QvRenderOptions> parse (const juce::StringArray& args, juce::String& error);

    static juce::String getUsage();

    juce::File plugin;
    juce::File stateFile;   // empty: the instrument's own default state
    juce::File sampleFile;  // empty: whatever sample the state names
    juce::File outFile { juce::File::getCurrentWorkingDirectory().getChildFile ("render.wav") };
    int bars = 4;
    double bpm = 120.0;
    double sampleRate = 48000.0;
    int blockSize = 512;
    // Wall-clock time the instance runs with the transport stopped before the render starts: a
    // restored sample is loaded and handed to the audio thread by the instrument's own timers.
    int settleMs = 500;
    // Instead of rendering: print the module's identity and parameters and check a state round trip.
    bool checkOnly = false;
    bool helpRequested = false;
};
