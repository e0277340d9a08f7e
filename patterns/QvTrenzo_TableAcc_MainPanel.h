#pragma once
#include "patterns/QvAccEditorComp.h"
#include "patterns/QvTableComp.h"
#include <juce_audio_processors/juce_audio_processors.h>

/** The "TABLE/ACC" page: the two slice tables on the left, the two shape tables in the middle and
    the accent editor under its title on the right, between two divider lines. Every widget is bound
    to its parameter; the page keeps nothing of its own. */
class QvTrenzo_TableAcc_MainPanel : public QvTrenzo_GuiBase
{
public:
    explicit QvTrenzo_TableAcc_MainPanel (juce::AudioProcessorValueTreeState& state);
    ~QvTrenzo_TableAcc_MainPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    /** `tableIndex` 0 or 1. */
    QvTableComp& getSliceTable (int tableIndex) noexcept { return tableIndex == 0 ? sliceTable1 : sliceTable2; }
    QvTableComp& getShapeTable (int tableIndex) noexcept { return tableIndex == 0 ? shapeTable1 : shapeTable2; }
    QvAccEditorComp& getAccentEditor() noexcept { return accentEditor; }

    /** Slice tables 1 and 2, shape tables 1 and 2, the accent editor; fewer on a page too small
        for them. */
    const juce::Array<juce::Rectangle<int>>& getPageAreas() const noexcept { return pageAreas; }
    juce::Rectangle<int> getAccentTitleArea() const noexcept { return accentTitleArea; }

private:
    juce::Path dividerPath;
    juce::Rectangle<int> accentTitleArea;
    juce::Array<juce::Rectangle<int>> pageAreas;
    QvTableComp sliceTable1 { true, 0 }, sliceTable2 { true, 1 }, shapeTable1 { false, 0 }, shapeTable2 { false, 1 };
    QvAccEditorComp accentEditor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_TableAcc_MainPanel)
};
