#pragma once
#include "grid/waveformPanel2.h"

class QvCustomComboBox_Wave2;

/** The shape table's popup: its shape grid, twice as high as the popup, in a vertical scroller. */
class WavePanelViewPort2 : public juce::Component
{
public:
    explicit WavePanelViewPort2 (QvCustomComboBox_Wave2& owner);
    ~WavePanelViewPort2() override;

    void resized() override;

    waveformPanel2& getShapePanel() noexcept { return shapePanel; }
    juce::Viewport& getViewport() noexcept { return viewport; }

private:
    waveformPanel2 shapePanel;
    juce::Viewport viewport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavePanelViewPort2)
};
