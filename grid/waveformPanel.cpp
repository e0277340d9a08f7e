/*
 * Fills a popup with choices named 1 to 52, enough for 4 times 13 places.
 */
#include "grid/waveformPanel.h"

#include "grid/QvCustomComboBox_Wave.h"

waveformPanel::waveformPanel (QvCustomComboBox_Wave& owner)
    : QvStepPopupPanel (owner, { 4, 13, 0.24f, 0.0752f }, Closing::dismiss)
{
    juce::StringArray names;
    for (int i = 1; i <= 52; ++i)
        names.add (juce::String (i));
    build (names, look.get(), { juce::Colour (0xffde9143), juce::Colour (0xff3f4040), juce::Colour (0xff9e9c93), juce::Colour (0xff3e251b) });
}

waveformPanel::~waveformPanel()
{
    // Must happen here: the look member is gone before the base destructor runs.
    releaseLook();
}

