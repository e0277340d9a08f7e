#pragma once
#include "core/SnapStateDefaults.h"
#include "engine/QvConstants.h"
#include <juce_core/juce_core.h>

/** The parameter IDs the sequencer takes in. An ID's position selects what it updates, so the
    order below is part of the sequencer's contract: a pattern's values come first, each at its
    slot (SnapStateDefaults::ids), then the settings that no pattern keeps. Shared per process. */
class SeqParamIdList
{
public:
    enum Position
    {
        numPatternIds = SnapStateDefaults::numIds,
        sliceTable1Weight = numPatternIds,
        sliceTable1Value = sliceTable1Weight + qv::numPickEntries,
        sliceTable2Weight = sliceTable1Value + qv::numPickEntries,
        sliceTable2Value = sliceTable2Weight + qv::numPickEntries,
        shapeTable1Weight = sliceTable2Value + qv::numPickEntries,
        shapeTable1Value = shapeTable1Weight + qv::numPickEntries,
        shapeTable2Weight = shapeTable1Value + qv::numPickEntries,
        shapeTable2Value = shapeTable2Weight + qv::numPickEntries,
        grooveStep = shapeTable2Value + qv::numPickEntries,
        accentSlider = grooveStep + qv::numSteps,
        patternSnap = accentSlider + qv::numAccentSliders,
        chainerOn, chainerIncrement, chainerStart, chainerSize,
        chainerStep,
        chainerSync = chainerStep + qv::numChainerPositions,
        numIds
    };

    SeqParamIdList();

    int indexOf (const juce::String& id) const noexcept { return ids.indexOf (id); }
    bool contains (const juce::String& id) const noexcept { return ids.contains (id); }
    const juce::String& operator[] (int position) const noexcept { return ids.getReference (position); }
    int size() const noexcept { return ids.size(); }

private:
    juce::StringArray ids;
};
