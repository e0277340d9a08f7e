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
}

void PlaybackPosOverlay::updateLines()
{
    if (! drawingEnabled || positionSource == nullptr)
        return;

    const auto width = getWidth();
    const auto height = (float) getHeight();
    const auto positions = positionSource();
    juce::Path next;
    juce::Array<juce::Rectangle<int>> nextAreas;
    for (size_t i = 0; i < juce::jmin (positions.size(), (size_t) maxLines); ++i)
    {
        // A position that is no number would reach the rasteriser as one.
        const auto p = positions[i];
        if (! std::isfinite (p))
            continue;

        const auto x = (float) ((double) p * (double) width);
        const juce::Line<float> line { x, 0.01f * height, x, 0.99f * height };
        next.addLineSegment (line, 1.0f);
        // A pixel either side of the half-pixel stroke takes the antialiased edge.
        nextAreas.add (juce::Rectangle<float> (line.getStart(), line.getEnd()).expanded (1.5f).getSmallestIntegerContainer());
    }

    // A line that moves by less than a pixel is still drawn anew: its antialiased edge moves.
    if (next == lines)
        return;

    for (const auto* areas : { &lineAreas, &nextAreas })
        for (const auto& area : *areas)
            repaint (area);

    lines.swapWithPath (next);
    lineAreas.swapWith (nextAreas);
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
