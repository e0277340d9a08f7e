/*
 * Moves a single light label along a row of columns as a shared juce::Value changes. valueChanged
 * only schedules handleAsyncUpdate, which checks the position against the section's range and
 * lastPosition, then moves the light or puts it out. A lastPosition of -1 means no position is
 * held, and resized then leaves the label alone.
 */
#include "patterns/PatternChainerStepLed.h"

#include "laf/QvLayout.h"
#include "laf/QvLightFade.h"

PatternChainerStepLed::PatternChainerStepLed (juce::Value chainerPosition)
{
    addAndMakeVisible (ledLabel);
    ledLabel.setLookAndFeel (&ledLook.get());
    ledLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xffff8000));
    ledLabel.setInterceptsMouseClicks (false, false);

    computeLayout();
    position.referTo (chainerPosition);
    position.addListener (this);
    setOpaque (true);
}

PatternChainerStepLed::~PatternChainerStepLed()
{
    // The listener goes before the pending update is cancelled, or a late change could queue
    // another.
    position.removeListener (this);
    cancelPendingUpdate();
    animator.cancelAllAnimations (false);
    ledLabel.setLookAndFeel (nullptr);
}

void PatternChainerStepLed::valueChanged (juce::Value&)
{
    triggerAsyncUpdate();
}

void PatternChainerStepLed::putOut()
{
    QvLightFade::fadeOutAndHide (animator, ledLabel);
}

void PatternChainerStepLed::handleAsyncUpdate()
{
    const auto p = (int) position.getValue();
    const auto [first, end] = sectionRanges[(size_t) section];

    // The end is exclusive: section 1 lights for 16 to 31, and 32 puts the light out.
    if (p < first || p >= end)
    {
        lastPosition = -1;
        putOut();
        animator.animateComponent (&ledLabel, columns[0], 0.0f, 100, false, 0.0, 0.0);
        return;
    }

    // An unchanged position must not restart the fade.
    if (p == lastPosition)
        return;

    lastPosition = p;
    putOut();
    animator.animateComponent (&ledLabel, columnOf (p), 1.0f, 0, false, 0.0, 0.0);
}

juce::Rectangle<int> PatternChainerStepLed::columnOf (int p) const
{
    // Position 37 gives column 5; the limit turns a negative remainder into column 0.
    return columns[juce::jlimit (0, 15, p % 16)];
}

void PatternChainerStepLed::computeLayout()
{
    storeLayoutBounds();
    columns.clearQuick();

    const auto w = QvLayout::part (0.0625f, getWidth());
    for (int k = 0; k < 16; ++k)
        columns.add ({ k * w, 0, w, getHeight() });
}

void PatternChainerStepLed::resized()
{
    computeLayout();

    // A lit light takes its column's new place at once: when the transport stands, no position
    // change would move it there.
    if (lastPosition >= 0)
    {
        animator.cancelAllAnimations (true);
        ledLabel.setBounds (columnOf (lastPosition));
    }
}

void PatternChainerStepLed::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::panelGrey]);
}
