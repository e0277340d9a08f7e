#pragma once
#include "core/QvSliderAttachment.h"
#include "laf/QvCLAF_PatternButton.h"
#include "laf/QvTrenzo_GuiBase.h"
#include "patterns/PatternButton.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <memory>

/** The 24 snapshot buttons in two rows of 12, one lit: the current pattern (`ptrn_snap`). The
    parameter rides on a slider that is never shown: a click sets the slider, and a slider change
    lights its button without running any click handler. */
class PatternButtonPanel : public QvTrenzo_GuiBase
{
public:
    static constexpr int numButtons = 24;

    explicit PatternButtonPanel (juce::AudioProcessorValueTreeState& state);
    ~PatternButtonPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    int getCurrentIndex() const noexcept                { return currentIndex; }
    PatternButton& getButton (int index) noexcept       { return buttons[(size_t) index]; }
    juce::Slider& getSnapSlider() noexcept              { return snapSlider; }
    const juce::Array<juce::Rectangle<int>>& getButtonAreas() const noexcept { return buttonAreas; }

private:
    void buttonChosen (int index);
    void sliderMoved();
    void lightButton (int index);

    juce::SharedResourcePointer<QvCLAF_PatternButton> buttonLook;
    int currentIndex = 0;
    juce::Array<juce::Rectangle<int>> buttonAreas;
    std::array<PatternButton, numButtons> buttons;
    juce::Slider snapSlider;
    std::unique_ptr<QvSliderAttachment> snapAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternButtonPanel)
};
