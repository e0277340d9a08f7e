#pragma once
#include "grid/QvBaseLookAsDefault.h"
#include "grid/waveformPanel.h"
#include "laf/QvColourPalette.h"

class QvCustomComboBox_Wave;

/** The shape row's popup: the shape grid, twice as high as the popup, in a vertical scroller. */
class WavePanelViewPort : public juce::Component
{
public:
    explicit WavePanelViewPort (QvCustomComboBox_Wave& owner);
    ~WavePanelViewPort() override;

    void resized() override;

    waveformPanel& getShapePanel() noexcept { return shapePanel; }
    juce::Viewport& getViewport() noexcept { return viewport; }

private:
    QvBaseLookAsDefault baseLook;
    waveformPanel shapePanel;
    juce::SharedResourcePointer<QvColourPalette> palette;
    juce::Viewport viewport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavePanelViewPort)
};
