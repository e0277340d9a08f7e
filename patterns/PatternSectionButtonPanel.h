#pragma once
#include "core/QvSliderAttachment.h"
#include "laf/QvCLAF_PatternButton.h"
#include "laf/QvTrenzo_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <memory>

/** The chainer's four section buttons, "1 - 16" to "49 - 64", stacked; the lit one chooses which
    16 chainer steps the pattern page shows (`ptrn_chn_sec`). Bridged to the parameter by a slider
    that is never shown, as the snapshot buttons are. */
class PatternSectionButtonPanel : public QvTrenzo_GuiBase
{
public:
    static constexpr int numSections = 4;

    PatternSectionButtonPanel();
    ~PatternSectionButtonPanel() override;

    /** Binds the slider to `ptrn_chn_sec` and shows the section it holds. */
    void attachToState (juce::AudioProcessorValueTreeState& state);

    void paint (juce::Graphics&) override {}
    void resized() override;
    void computeLayout() override;

    int getCurrentSection() const noexcept             { return currentSection; }
    juce::TextButton& getButton (int index) noexcept   { return buttons[(size_t) index]; }
    juce::Slider& getSectionSlider() noexcept          { return sectionSlider; }

private:
    void buttonChosen (int index);
    void sliderMoved();
    /** Lights the button and has the pattern page above show that section. */
    void showSection (int section);

    juce::SharedResourcePointer<QvCLAF_PatternButton> buttonLook;
    juce::Array<juce::Rectangle<int>> buttonAreas;
    int currentSection = 0;
    std::array<juce::TextButton, numSections> buttons;
    juce::Slider sectionSlider;
    std::unique_ptr<QvSliderAttachment> sectionAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternSectionButtonPanel)
};
