#pragma once
#include <juce_core/juce_core.h>

/** The parameter IDs the sequencer takes in. An ID's position selects what it updates, so the
    order below is part of the sequencer's contract. Shared per process. */
class SeqParamIdList
{
public:
    enum Position
    {
        sliceStep = 0, onOffStep = 16, subDivStep = 32, shapeStep = 48, reverseStep = 64, pitchStep = 80,
        attackStep = 96, gateStep = 112, levelStep = 128, probabilityStep = 144,
        grooveAmount = 160, direction = 161, windowStart = 162, windowSize = 163, speed = 164,
        sliceTable1Weight = 165, sliceTable1Value = 169, sliceTable2Weight = 173, sliceTable2Value = 177,
        shapeTable1Weight = 181, shapeTable1Value = 185, shapeTable2Weight = 189, shapeTable2Value = 193,
        grooveStep = 197, accentSlider = 213, accentAmount = 217, patternSnap = 218,
        chainerOn = 219, chainerIncrement = 220, chainerStart = 221, chainerSize = 222,
        chainerStep = 223, chainerSync = 287,
        numIds = 288
    };

    SeqParamIdList();

    int indexOf (const juce::String& id) const noexcept { return ids.indexOf (id); }
    bool contains (const juce::String& id) const noexcept { return ids.contains (id); }
    const juce::String& operator[] (int position) const noexcept { return ids.getReference (position); }
    int size() const noexcept { return ids.size(); }

private:
    juce::StringArray ids;
};
