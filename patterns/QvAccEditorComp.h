#pragma once
#include "patterns/MultiSliderPanel.h"

/** The accent editor: four bars over the numbers 1 to 4, each number framed in the column of its
    bar. The page binds the bars. */
class QvAccEditorComp : public QvTrenzo_GuiBase
{
public:
    QvAccEditorComp();
    ~QvAccEditorComp() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    MultiSliderPanel& getBars() noexcept { return accentBars; }
    juce::Rectangle<int> getSliderArea() const noexcept { return sliderArea; }
    const juce::Array<juce::Rectangle<int>>& getLabelAreas() const noexcept { return labelAreas; }

private:
    juce::Rectangle<int> sliderArea;
    juce::Array<juce::Rectangle<int>> labelAreas;
    MultiSliderPanel accentBars;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvAccEditorComp)
};
