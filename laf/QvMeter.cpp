/*
 * Turns blocks of samples into a held peak on the analysis thread and shows it as a lit column on
 * the message thread. Both sides share the atomic peak: processValues can only raise it and
 * timerCallback decays it. The column exists as two prebuilt images, lit and unlit, and paint
 * combines them according to the segment count of the last tick.
 */
#include "laf/QvMeter.h"

#include <cmath>

QvMeter::QvMeter (QvMeterFeed& feedToRead)
    : QvGraphComp (feedToRead)
{
    updateZoneColours();
    setOpaque (true);
}

QvMeter::~QvMeter()
{
    litImage = {};
    unlitImage = {};
}

void QvMeter::setMeterColour (juce::Colour colour)
{
    baseColour = colour;
    updateZoneColours();
}

void QvMeter::updateZoneColours()
{
    bottomColour = baseColour.darker (0.55f);
    middleColour = baseColour.brighter (0.1f);
    topColour = baseColour.brighter (0.99f);

    // The colours are baked into the images, so a meter that already has a size must rebuild them.
    if (getWidth() > 0 && getHeight() > 0)
        resized();
}

void QvMeter::processValues()
{
    const auto n = valueCount;

    // Magnitudes, so that a signal and its polarity inverse read alike; blocks the producer
    // replaced before this analysis still count with their peak.
    auto m = takeMissedPeak();

    if (n > 0)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (values.getReadPointer (0), n);
        m = juce::jmax (m, -range.getStart(), range.getEnd());
    }

    if (m > windowPeak)
        windowPeak = m;

    // The block's peak joins the window before the counting starts. From a counter of 0, a block
    // of 300 publishes it at value 128; the window ending at 256 holds 0 and leaves peak alone,
    // and 44 values carry over to the next block.
    for (int i = 0; i < n; ++i)
    {
        if (++holdCounter >= holdLength)
        {
            auto current = peak.load();

            while (windowPeak > current && ! peak.compare_exchange_weak (current, windowPeak))
            {
            }

            windowPeak = 0.0f;
            holdCounter = 0;
        }
    }
}

void QvMeter::timerCallback()
{
    const auto p = peak.load();
    const auto dB = p > 0.0f ? juce::jmax (-100.0f, 20.0f * std::log10 (p)) : -100.0f;

    // Nearest integer, halves to the even neighbour (default rounding mode).
    auto lit = static_cast<int> (std::nearbyint (static_cast<float> (totalSegments - topSegments)
                                                 + dB / decibelsPerSegment));
    // With 12 segments up to 0 dB, -6 dB lights 12 - 2 = 10, while -100 dB gives a negative count
    // that becomes 0. Counts above 14 are kept, and paint then draws no unlit part.
    lit = juce::jmax (lit, 0);

    const auto oldLit = litSegments;
    litSegments = lit;

    auto current = peak.load();

    // A failed exchange reloads current, so a peak raised by the analysis in the meantime is
    // decayed and not overwritten.
    for (;;)
    {
        auto decayed = current * 0.93f;

        if (decayed < 0.0f)
            decayed = 0.0f;

        if (peak.compare_exchange_weak (current, decayed))
            break;
    }

    if (lit != oldLit || needsRepaint)
        repaint();
}

void QvMeter::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    imageWidth = w;
    imageHeight = h;

    // Without valid images paint only fills the background.
    if (w <= 0 || h <= 0)
    {
        litImage = {};
        unlitImage = {};
        needsRepaint = true;
        return;
    }

    litImage = juce::Image (juce::Image::RGB, w, h, true);
    unlitImage = juce::Image (juce::Image::RGB, w, h, true);

    juce::Graphics lit (litImage);
    juce::Graphics unlit (unlitImage);

    const auto segH = static_cast<float> (h - 1) / static_cast<float> (totalSegments);
    const auto wf = static_cast<float> (w);
    const auto bottom = static_cast<float> (h - 1);

    // Segments stack upwards from the bottom edge: 1 is the lowest, and the upper edge of 14 lies
    // at the top of the image.
    for (int i = 1; i <= totalSegments; ++i)
    {
        const auto y = bottom - static_cast<float> (i) * segH;
        const juce::Rectangle<float> segment (1.0f, y, wf - 2.0f, segH);

        const auto colour = i <= bottomSegments                     ? bottomColour
                          : i > bottomSegments + middleSegments     ? topColour
                                                                    : middleColour;
        lit.setColour (colour);
        lit.fillRect (segment);

        unlit.setColour (unlitColour);
        unlit.fillRect (segment);

        for (auto* g : { &lit, &unlit })
        {
            g->setColour (juce::Colour (0xff000000));
            g->drawLine (1.0f, y, wf - 1.0f, y, 2.0f);
        }
    }

    for (auto* g : { &lit, &unlit })
    {
        g->setColour (juce::Colour (0xff000000));
        g->drawRect (0, 0, w, h, 1);
    }

    // Makes the next timer tick repaint even when the lit count is unchanged.
    needsRepaint = true;
}

void QvMeter::moved()
{
    needsRepaint = true;
}

void QvMeter::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff423f3f));

    if (litImage.isValid())
    {
        g.drawImageAt (litImage, 0, 0);

        // The unlit image covers the rows above the lit part: 10 of 14 segments at a height of 141
        // give n = 101, so the top 40 rows are dark.
        const auto n = juce::roundToInt (static_cast<double> (litSegments) / static_cast<double> (totalSegments)
                                         * static_cast<double> (litImage.getHeight()));
        const auto dark = juce::jmax (imageHeight - n, 0);

        if (dark > 0)
            g.drawImage (unlitImage, 0, 0, imageWidth, dark, 0, 0, imageWidth, dark);
    }

    needsRepaint = false;
}
