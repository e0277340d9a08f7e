#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The strip's Mono switch: a text button of its own type, so that its look and tests can tell it
    from the strip's other buttons. */
class MonoButton : public juce::TextButton
{
public:
    MonoButton();
    ~MonoButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonoButton)
};
