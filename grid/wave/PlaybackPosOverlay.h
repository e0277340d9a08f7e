#pragma once
#include "engine/QvConstants.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

/** A thin white line over the waveform for every voice, at the place of the sample it plays.
    Polls the voice positions (fractions of the sample, 0 for an idle voice) every 16 ms; draws
    nothing during its first second. A poll repaints only the strips of the lines that moved, so
    the waveform beneath is drawn again only there. */
class PlaybackPosOverlay : public juce::Component,
                           private juce::Timer
{
public:
    using PositionSource = std::function<std::vector<float>()>;

    explicit PlaybackPosOverlay (PositionSource voicePositions);
    ~PlaybackPosOverlay() override;

    /** Rebuilds the lines from the voices' positions and repaints the strips of those that
        moved, appeared or went; nothing while drawing is not yet enabled. */
    void updateLines();

    void paint (juce::Graphics& g) override;
    void resized() override;

    bool isDrawingEnabled() const noexcept { return drawingEnabled; }
    const juce::Path& getLines() const noexcept { return lines; }
    /** The area each line shown covers, antialiasing included. */
    const juce::Array<juce::Rectangle<int>>& getLineAreas() const noexcept { return lineAreas; }

    /** One poll of the voices, as the timer runs it. */
    void timerCallback() override;

    static constexpr int pollIntervalMs = 16;
    static constexpr int firstLinesAfterMs = 1000;
    static constexpr int maxLines = qv::numVoices;

private:
    /** The first second's wait, owned here: a free-standing delayed call would outlive an overlay
        closed sooner. */
    struct DrawingDelay : juce::Timer
    {
        explicit DrawingDelay (PlaybackPosOverlay& o) : owner (o) {}
        void timerCallback() override { stopTimer(); owner.drawingEnabled = true; }
        PlaybackPosOverlay& owner;
    };

    juce::Rectangle<float> bounds;
    PositionSource positionSource;
    juce::Path lines;
    juce::Array<juce::Rectangle<int>> lineAreas;
    bool drawingEnabled = false;
    DrawingDelay drawingDelay { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaybackPosOverlay)
};
