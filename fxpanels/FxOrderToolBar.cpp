#include "fxpanels/FxOrderToolBar.h"

#include "core/QvEditorServices.h"

FxOrderToolBar::FxOrderToolBar (juce::Value order)
{
    orderValue.referTo (order);
    orderValue.addListener (this);
}

FxOrderToolBar::~FxOrderToolBar()
{
    orderValue.removeListener (this);
}

void FxOrderToolBar::paint (juce::Graphics& g)
{
    g.setColour (findColour (juce::Toolbar::buttonMouseOverBackgroundColourId, true));
    g.drawFittedText (orderValue.toString(), getLocalBounds(), juce::Justification::centred, 1);
}

void FxOrderToolBar::restoreOrder (const juce::String& order)
{
    if (order == orderValue.toString())
        return;

    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        editor->setFxOrder (order);
}
