#pragma once
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvCLAF_RndRstButton.h"
#include "laf/QvComboBox.h"
#include "patterns/QvRndSetallRotDup_Base.h"

/** SET ALL: one value written to every unlocked step of the chosen row, as one undo step. The
    knob reads 0..1 and shows the value in the row's own terms once a target is chosen; the row's
    scale is applied by the step tool. Target and value are not kept. */
class QvTrenzo_SetallPanel : public QvRndSetallRotDup_Base
{
public:
    QvTrenzo_SetallPanel();
    ~QvTrenzo_SetallPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    /** The Set action; nothing without an editor above or without a target. */
    void setAllSteps();

    QvComboBox& getTargetCombo() noexcept   { return targetCombo; }
    juce::Slider& getValueKnob() noexcept   { return valueKnob; }
    juce::TextButton& getSetButton() noexcept { return setButton; }

private:
    juce::SharedResourcePointer<QvCLAF_NumbBoxSlider> numberLook;
    juce::SharedResourcePointer<QvCLAF_RndRstButton> buttonLook;
    juce::Rectangle<int> targetLabelArea, comboArea, valueLabelArea, knobArea, buttonArea;
    juce::TextButton setButton;
    QvComboBox targetCombo;
    juce::Slider valueKnob;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_SetallPanel)
};
