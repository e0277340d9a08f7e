#pragma once
#include "core/QvSliderAttachment.h"
#include "laf/QvCLAF_SeqDirButton.h"
#include "laf/QvTrenzo_GuiBase.h"
#include <array>
#include <memory>

/** The sequence direction as six radio buttons ">", "<", "><1", "><2", "R1", "R2"; button i stands
    for `seq_dir` = i. The parameter rides on a slider that is never shown: a click sets it as one
    gesture, and a parameter change lights its button a message loop turn later. */
class SeqDirButton : public QvTrenzo_GuiBase
{
public:
    static constexpr int numDirections = 6;

    SeqDirButton();
    ~SeqDirButton() override;

    /** Binds the hidden slider to `seq_dir` and lights the button of its value. */
    void attach (juce::AudioProcessorValueTreeState& state);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void updateContent() override {}
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button* button) override;
    void handleAsyncUpdate() override;

    /** The lit button's index, 0 to 5. */
    int getDirectionIndex() const noexcept { return directionIndex; }
    juce::TextButton& getButton (int index) noexcept { return directionButtons[(size_t) index]; }
    juce::Slider& getValueSlider() noexcept { return valueSlider; }
    juce::Rectangle<int> getButtonArea (int index) const noexcept { return buttonAreas[(size_t) index]; }

private:
    QvCLAF_SeqDirButton selectorLook; // before the buttons, which draw with it
    std::array<juce::TextButton, numDirections> directionButtons;
    int directionIndex = 0;
    juce::Slider valueSlider { "Seq Dir" };
    const juce::StringArray directionTexts { ">", "<", "><1", "><2", "R1", "R2" };
    std::array<juce::Rectangle<int>, numDirections> buttonAreas;
    std::unique_ptr<QvSliderAttachment> dirAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqDirButton)
};
