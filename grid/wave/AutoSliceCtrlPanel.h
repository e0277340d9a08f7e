#pragma once
#include "laf/QvCLAF_AutoSliceMenu.h"
#include "laf/QvCLAF_DetOnOffButton.h"
#include "laf/QvCLAF_FlatButton.h"
#include "laf/QvCLAF_ReloadButton.h"
#include "laf/QvCLAF_SensSlider.h"
#include "laf/QvColourPalette.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

/** The strip at the bottom left of the sample view that cuts the sample automatically: into a
    chosen number of equal slices ("Slice", "Delete All"), or, with the detector on, at its
    strongest onsets 30 ms after the last move of the sensitivity slider or press of "reload".
    It slices through the view's slice-marker overlay and keeps the detector switch and the
    sensitivity in the state's uistate. */
class AutoSliceCtrlPanel : public juce::Component,
                           private juce::Timer
{
public:
    AutoSliceCtrlPanel();
    ~AutoSliceCtrlPanel() override;

    /** Shows the stored detector switch and sensitivity, without writing them back. */
    void loadFromState (juce::AudioProcessorValueTreeState& state);
    void updateVisibility();

    void paint (juce::Graphics& g) override;
    void resized() override;

    bool isDetectorOn() const noexcept { return detectorButton.getToggleState(); }
    juce::String getTitle() const { return isDetectorOn() ? "Sensitivity" : "Auto Slice"; }
    juce::Rectangle<int> getTitleArea() const noexcept { return titleArea; }
    bool isSlicingPending() const noexcept { return isTimerRunning(); }

    juce::TextButton& getDetectorButton() noexcept { return detectorButton; }
    juce::ComboBox& getSizeBox() noexcept { return sizeBox; }
    juce::TextButton& getSliceButton() noexcept { return sliceButton; }
    juce::TextButton& getDeleteAllButton() noexcept { return deleteAllButton; }
    juce::Slider& getSensSlider() noexcept { return sensSlider; }
    juce::TextButton& getReloadButton() noexcept { return reloadButton; }

    static constexpr int slicingDelayMs = 30;

private:
    void timerCallback() override;
    void sliceEqually();
    void deleteAllSlices();
    void detectorToggled();
    void sensitivityChanged();

    juce::SharedResourcePointer<QvCLAF_FlatButton> flatLook;
    juce::SharedResourcePointer<QvCLAF_AutoSliceMenu> menuLook;
    juce::SharedResourcePointer<QvCLAF_DetOnOffButton> detectorLook;
    juce::SharedResourcePointer<QvCLAF_SensSlider> sliderLook;
    juce::SharedResourcePointer<QvCLAF_ReloadButton> reloadLook;
    juce::SharedResourcePointer<QvColourPalette> palette;

    juce::Rectangle<int> detectorArea, titleArea, sizeBoxArea, sliceArea, deleteAllArea, sliderArea, reloadArea;

    juce::ComboBox sizeBox { "Slice Size" };
    juce::TextButton sliceButton { "Slice" };
    juce::TextButton deleteAllButton { "Delete All" };
    juce::Slider sensSlider { "Sens" };
    juce::TextButton reloadButton { "reload" };
    juce::TextButton detectorButton { "Detector" };

    /** Slice counts by the size box's item id - 1: "--", "4", "8", ... "32". */
    static constexpr std::array<int, 9> sliceCounts { 0, 4, 8, 12, 16, 20, 24, 28, 32 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoSliceCtrlPanel)
};
