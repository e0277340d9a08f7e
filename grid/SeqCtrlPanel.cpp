#include "grid/SeqCtrlPanel.h"
#include "core/QvUnitPanelServices.h"

SeqCtrlPanel::SeqCtrlPanel()
{
    arrangerButton.setClickingTogglesState (true);
    for (auto* b : { (juce::Button*) &monoButton, (juce::Button*) &arrangerButton, (juce::Button*) &toolsButton })
    {
        addAndMakeVisible (b);
        b->addListener (this);
    }
}

SeqCtrlPanel::~SeqCtrlPanel()
{
    for (auto* b : { (juce::Button*) &monoButton, (juce::Button*) &arrangerButton, (juce::Button*) &toolsButton })
        b->removeListener (this);
}

void SeqCtrlPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::panelGrey]);
}

void SeqCtrlPanel::resized()
{
    auto area = getLocalBounds().reduced (0, getHeight() / 8);
    const auto w = getWidth() / 10;
    monoButton.setBounds (area.removeFromLeft (w));
    toolsButton.setBounds (area.removeFromRight (w));
    area.removeFromRight (w / 8);
    arrangerButton.setBounds (area.removeFromRight (w));
}

void SeqCtrlPanel::buttonClicked (juce::Button* button)
{
    auto* unit = findParentComponentOfClass<QvUnitPanelServices>();
    if (unit == nullptr)
        return;

    if (button == &arrangerButton)
        unit->showArranger (arrangerButton.getToggleState());
    else if (button == &toolsButton)
        unit->openPatternTools();
}

void SeqCtrlPanel::attach (juce::AudioProcessorValueTreeState&)
{
    attached = true;
}

void SeqCtrlPanel::refreshMonoButton (juce::AudioProcessorValueTreeState& state)
{
    const auto on = (double) state.state.getChildWithName ("uistate").getProperty ("monomode", 0.0) > 0.0;
    monoButton.setToggleState (on, juce::dontSendNotification);
}
