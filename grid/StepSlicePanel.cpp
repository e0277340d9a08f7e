/*
 * Fills the popup base with the slice names and four special choices.
 */
#include "grid/StepSlicePanel.h"

#include "engine/QvConstants.h"
#include "grid/QvCustomComboBox_Slice.h"

StepSlicePanel::StepSlicePanel (QvCustomComboBox_Slice& owner)
    : QvStepPopupPanel (owner, { 4, 9, 0.244f, 0.105f }, Closing::endModalState)
{
    juce::StringArray names;
    for (int i = 1; i <= qv::numSlices; ++i)
        names.add ("Slice " + juce::String (i));
    // 32 slices and these four make 36 names, exactly the grid of 4 by 9.
    names.addArray ({ "Random", "Table1", "Table2", "--------" });
    build (names, look.get(), { juce::Colour (0xff03a5a5), juce::Colour (0xff505050), juce::Colour (0xff505050), (*palette)[QvColourPalette::light] });
}

StepSlicePanel::~StepSlicePanel()
{
    // Must happen before the look member is destroyed.
    releaseLook();
}

void StepSlicePanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::light]);
}
