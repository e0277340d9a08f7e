/*
 * Fills a popup with choices named 1 to 48, enough for 4 times 12 places.
 */
#include "grid/waveformPanel2.h"

#include "grid/QvCustomComboBox_Wave2.h"

waveformPanel2::waveformPanel2 (QvCustomComboBox_Wave2& owner)
    : QvStepPopupPanel (owner, { 4, 12, 0.24f, 0.081f }, Closing::dismiss)
{
    juce::StringArray names;
    for (int i = 1; i <= 48; ++i)
        names.add (juce::String (i));
    build (names, look.get(), { juce::Colour (0xffde9143), juce::Colour (0xff3f4040), juce::Colour (0xff9e9c93), juce::Colour (0xff3e251b) });
}

waveformPanel2::~waveformPanel2()
{
    // Must happen here: the look member is gone before the base destructor runs.
    releaseLook();
}

