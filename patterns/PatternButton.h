#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** One of the 24 snapshot buttons. A right press offers to copy its pattern onto another; every
    other press is an ordinary button press. */
class PatternButton : public juce::TextButton
{
public:
    PatternButton();
    ~PatternButton() override;

    void mouseDown (const juce::MouseEvent& event) override;

    /** The pattern 0..23 this button stands for. */
    int index = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternButton)
};
