#include "grid/GridSeqStepLed.h"

#include "grid/QvGridCompBase.h"

GridSeqStepLed::GridSeqStepLed (juce::Value step)
{
    for (int i = 0; i < qv::numSteps; ++i)
    {
        auto& light = lights[(size_t) i];
        addAndMakeVisible (light);
        light.setText (juce::String (i + 1), juce::dontSendNotification);
        light.setLookAndFeel (&lightLook);
        light.setColour (juce::Label::backgroundColourId, groupBackground (i));
        light.setColour (juce::Label::textColourId, groupText (i));
        light.setEditable (false, false, false);
    }

    currentStep.referTo (step);
    currentStep.addListener (this);
    setOpaque (true);
}

GridSeqStepLed::~GridSeqStepLed()
{
    currentStep.removeListener (this);
    for (auto& light : lights)
        light.setLookAndFeel (nullptr);
}

juce::Colour GridSeqStepLed::groupBackground (int step) const
{
    return (*palette)[step % 4 == 0 ? QvColourPalette::controlBackground : QvColourPalette::light];
}

juce::Colour GridSeqStepLed::groupText (int step) const
{
    return (*palette)[step % 4 == 0 ? QvColourPalette::light : QvColourPalette::controlBackground];
}

void GridSeqStepLed::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::light]);
}

void GridSeqStepLed::computeLayout()
{
    storeLayoutBounds();

    // The rows' own column rule, so that each light stands over its step's cells.
    const auto columns = QvGridCompBase::computeColumns (getWidth());
    const auto h = juce::jmax (0, getHeight());
    lightAreas.clearQuick();
    for (int i = 0; i < qv::numSteps; ++i)
        lightAreas.add ({ columns.firstCellX + i * (columns.cellWidth + 2), 0, columns.cellWidth, h });
}

void GridSeqStepLed::resized()
{
    computeLayout();
    for (int i = 0; i < qv::numSteps; ++i)
        lights[(size_t) i].setBounds (lightAreas.getReference (i));
}

void GridSeqStepLed::valueChanged (juce::Value&)
{
    // isEnabled also answers for the grid above: the arranger in its place disables it.
    if (! isEnabled())
        return;

    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void GridSeqStepLed::handleAsyncUpdate()
{
    // A value that holds no number (void before the engine first publishes) is no step.
    const auto text = currentStep.toString();
    const auto step = text.containsAnyOf ("0123456789") ? text.getIntValue() : -1;

    if (step >= 0 && step < qv::numSteps)
    {
        if (step == litStep)
            return;

        lights[(size_t) step].setColour (juce::Label::backgroundColourId, juce::Colour (litColour));
        if (litStep >= 0)
            lights[(size_t) litStep].setColour (juce::Label::backgroundColourId, groupBackground (litStep));
        litStep = step;
        return;
    }

    // The light's own colour change repaints it; the rest of the strip stays as it is.
    if (litStep >= 0)
        lights[(size_t) litStep].setColour (juce::Label::backgroundColourId, groupBackground (litStep));
    litStep = -1;
}
