/*
 * Hands eight names, a look and colours to the popup base, which does the rest.
 */
#include "grid/StepDivPanel.h"

#include "grid/QvCustomComboBox_Div.h"

StepDivPanel::StepDivPanel (QvCustomComboBox_Div& owner)
    : QvStepPopupPanel (owner, { 4, 2, 0.245f, 0.495f }, Closing::dismiss)
{
    juce::StringArray names;
    for (int i = 1; i <= 8; ++i)
        names.add (juce::String (i));
    build (names, look.get(), { juce::Colour (0xffb9951b), juce::Colour (0xff505050), juce::Colour (0xff505050), (*palette)[QvColourPalette::light] });
}

StepDivPanel::~StepDivPanel()
{
    // The look is a member here and dies before the base class, so it's released now.
    releaseLook();
}

void StepDivPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::light]);
}
