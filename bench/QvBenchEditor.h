#pragma once
#include <juce_core/juce_core.h>

/** The editor's two figures for the benchmark: how long the editor takes from being created to
    its first complete paint, and how much of the message thread it costs while the instrument
    plays. Both open the editor on a processor with the bench sample loaded and sliced. */
class QvBenchEditor
{
public:
    struct FirstPaint
    {
        bool loaded = false;
        int runs = 0;
        double firstMs = 0.0;      // the process's first editor, with its one-time costs
        double minimumMs = 0.0;
        double medianMs = 0.0;
        double waveformMedianMs = 0.0;   // until the waveform is read in full, for information
    };

    struct MessageLoad
    {
        bool loaded = false;
        bool onDesktop = false;    // painted on a display; otherwise timers and updates only
        double seconds = 0.0;
        double closedPercent = 0.0; // message-thread CPU per second of one core, editor closed
        double openPercent = 0.0;   // the same with the editor open
    };

    static constexpr double firstPaintTargetMs = 150.0;
    static constexpr double messageLoadTargetPercent = 3.0;

    /** Creates the editor `runs` times at 1176 x 738 and paints it whole into an image each time. */
    static FirstPaint timeFirstPaint (const juce::File& sample, int runs);

    /** Plays real-time-paced blocks on an audio thread while the message loop runs for `seconds`,
        first without an editor, then with one (on the desktop when a display is there). */
    static MessageLoad measureMessageLoad (const juce::File& sample, double seconds);
};
