#pragma once
#include "laf/QvCLAF_RndRstButton.h"
#include "laf/QvComboBox.h"
#include "patterns/QvRndSetallRotDup_Base.h"

/** DUPLICATE: the first 2 to 8 steps of every row repeated over the rest, skipping locked steps,
    as one undo step. The size is not kept: after each Trig the box shows "----" again. */
class QvTrenzo_DupPanel : public QvRndSetallRotDup_Base
{
public:
    QvTrenzo_DupPanel();
    ~QvTrenzo_DupPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    /** The Trig action: with no size chosen, step 1 is repeated over steps 2 to 16. */
    void duplicateSteps();

    QvComboBox& getSizeCombo() noexcept      { return sizeCombo; }
    juce::TextButton& getTrigButton() noexcept { return trigButton; }

private:
    juce::SharedResourcePointer<QvCLAF_RndRstButton> buttonLook;
    juce::Rectangle<int> sizeLabelArea, comboArea, buttonArea;
    juce::TextButton trigButton;
    QvComboBox sizeCombo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_DupPanel)
};
