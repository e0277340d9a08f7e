#pragma once
#include "core/QvSliderAttachment.h"
#include "laf/QvCLAF_LofiModeButton.h"
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

/** The lo-fi mode as four radio buttons "1" to "4" in the corners under a "MODE" caption. The
    parameter rides on a slider that is never shown: a click writes the mode's value, and a
    parameter change re-lights the buttons a message loop turn later. */
class LofiModeButton : public QvTrenzo_GuiBase
{
public:
    LofiModeButton();
    ~LofiModeButton() override;

    /** Binds the hidden slider to `fx_lofi_mode` and lights the button of its value. */
    void attachParameter (juce::AudioProcessorValueTreeState& state);

    /** The lit button's index, 0 to 3. */
    int getCurrentMode() const noexcept { return currentMode; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button* button) override;
    void handleAsyncUpdate() override;

    juce::Rectangle<int> getLabelArea() const noexcept { return labelArea; }
    juce::Rectangle<int> getInnerArea() const noexcept { return innerArea; }
    const std::array<juce::Rectangle<int>, 4>& getButtonAreas() const noexcept { return buttonAreas; }

    QvCLAF_LofiModeButton modeLook; // first, so it outlives the buttons

private:
    /** The mode a slider value lights. */
    static int modeOf (double sliderValue) noexcept;

    int currentMode = 0;
    const juce::StringArray modeNames { "1", "2", "3", "4" };
    std::array<juce::Rectangle<int>, 4> buttonAreas;
    juce::Rectangle<int> innerArea, labelArea;

public:
    juce::Slider modeSlider;
    std::array<juce::TextButton, 4> modeButtons;

private:
    std::unique_ptr<QvSliderAttachment> modeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LofiModeButton)
};
