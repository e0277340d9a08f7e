#pragma once
#include "laf/QvCLAF_DiceButton.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** A grid row's die: a left press randomises the row's steps, a right press resets them, through
    the editor's row randomiser. It never shows a pressed state and sends no click. */
class QvSvgButton : public juce::TextButton
{
public:
    QvSvgButton();
    ~QvSvgButton() override;

    /** The row index handed to the randomiser (the family's row in the parameter table). */
    void setTargetIndex (int index) noexcept { targetIndex = index; }
    int getTargetIndex() const noexcept { return targetIndex; }

    void mouseDown (const juce::MouseEvent& e) override;

private:
    juce::SharedResourcePointer<QvCLAF_DiceButton> look;
    int targetIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvSvgButton)
};
