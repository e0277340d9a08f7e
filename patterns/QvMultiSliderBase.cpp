#include "patterns/QvMultiSliderBase.h"

#include "laf/QvLayout.h"

QvMultiSliderBase::QvMultiSliderBase()
{
    for (auto& bar : weightBars)
    {
        addAndMakeVisible (bar);
        bar.setLookAndFeel (&look.get());
        bar.setSliderStyle (juce::Slider::LinearBarVertical);
        bar.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        // Every mouse event reaches the panel, which passes it on: that is what lets one drag
        // edit all four bars.
        bar.setInterceptsMouseClicks (false, false);
    }
}

QvMultiSliderBase::~QvMultiSliderBase()
{
    for (auto& attachment : attachments)
        attachment.reset();
    for (auto& bar : weightBars)
        bar.setLookAndFeel (nullptr);
}

void QvMultiSliderBase::setBarColour (int colourId, juce::Colour colour)
{
    for (auto& bar : weightBars)
        bar.setColour (colourId, colour);
}

void QvMultiSliderBase::attachSliders (juce::AudioProcessorValueTreeState& state)
{
    for (int i = 0; i < numBars; ++i)
    {
        auto& holder = attachments[(size_t) i];
        holder.reset();
        holder = std::make_unique<QvSliderAttachment> (state, parameterIdFor (i), weightBars[(size_t) i]);
    }
}

juce::Array<juce::Rectangle<int>> QvMultiSliderBase::columns (int width, int y, int height)
{
    const auto w = QvLayout::part (0.235f, width);
    const auto g = QvLayout::part (0.02f, width);
    auto x = (width - 3 * g - numBars * w) / 2;

    juce::Array<juce::Rectangle<int>> result;
    for (int i = 0; i < numBars; ++i, x += w + g)
        result.add ({ x, y, w, height });
    return result;
}

void QvMultiSliderBase::computeLayout()
{
    if (getLocalBounds() == layoutBounds)
        return;

    storeLayoutBounds();
    const auto h = getHeight();
    barAreas = columns (getWidth(), h == 1 ? 0 : 1, juce::jmax (0, h - 2));
}

void QvMultiSliderBase::resized()
{
    computeLayout();
    for (int i = 0; i < numBars; ++i)
        weightBars[(size_t) i].setBounds (barAreas[i]);
}

juce::Slider* QvMultiSliderBase::barAt (juce::Point<float> position)
{
    for (int i = 0; i < barAreas.size(); ++i)
        if (barAreas.getReference (i).toFloat().contains (position))
            return &weightBars[(size_t) i];
    return nullptr;
}

void QvMultiSliderBase::mouseDown (const juce::MouseEvent& e)
{
    // The event keeps the panel's coordinates: a bar sits one pixel down, so the clamped drag
    // below reaches exactly its maximum at the top and its minimum at the bottom.
    if (auto* bar = barAt (e.position))
        bar->mouseDown (e);
}

void QvMultiSliderBase::mouseDrag (const juce::MouseEvent& e)
{
    if (barAreas.size() != numBars)
        return;

    const auto first = barAreas.getFirst(), last = barAreas.getLast();
    const auto limit = [] (float v, int low, int high) { return juce::jmax ((float) low, juce::jmin (v, (float) high)); };
    const juce::Point<float> clamped { limit (e.position.x, first.getX(), last.getRight() - 1),
                                       limit (e.position.y, first.getY(), last.getBottom() - 2) };

    // A press, not a drag: every bar the pointer crosses jumps to its height.
    if (auto* bar = barAt (clamped))
        bar->mouseDown (e.withNewPosition (clamped));
}

void QvMultiSliderBase::mouseUp (const juce::MouseEvent& e)
{
    for (auto& bar : weightBars)
        bar.mouseUp (e);
}

void QvMultiSliderBase::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A bar that ignored the wheel would hand it back up to this panel.
    if (auto* bar = barAt (e.position); bar != nullptr && bar->isEnabled() && bar->isScrollWheelEnabled())
        bar->mouseWheelMove (e, wheel);
}
