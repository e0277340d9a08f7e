#include "grid/wave/PlaybackPosOverlay.h"
#include <cmath>

PlaybackPosOverlay::PlaybackPosOverlay (PositionSource voicePositions)
    : positionSource (std::move (voicePositions))
{
    setInterceptsMouseClicks (false, false);
    startTimer (pollIntervalMs);
    drawingDelay.startTimer (firstLinesAfterMs);
}

PlaybackPosOverlay::~PlaybackPosOverlay()
{
    drawingDelay.stopTimer();
    stopTimer();
}

void PlaybackPosOverlay::timerCallback()
{
    updateLines();
    repaint();
}

void PlaybackPosOverlay::updateLines()
{
    if (! drawingEnabled || positionSource == nullptr)
        return;

    const auto width = getWidth();
    const auto height = (float) getHeight();
    const auto positions = positionSource();
    juce::Path next;
    for (size_t i = 0; i < juce::jmin (positions.size(), (size_t) maxLines); ++i)
    {
        // A position that is no number would reach the rasteriser as one.
        const auto p = positions[i];
        if (! std::isfinite (p))
            continue;

        const auto x = (float) ((double) p * (double) width);
        next.addLineSegment ({ x, 0.01f * height, x, 0.99f * height }, 1.0f);
    }

    lines.swapWithPath (next);
}

void PlaybackPosOverlay::paint (juce::Graphics& g)
{
    if (lines.isEmpty())
        return;

    g.setColour (juce::Colour (0xffffffff));
    g.fillPath (lines);
}

void PlaybackPosOverlay::resized()
{
    bounds = getLocalBounds().toFloat();
}
