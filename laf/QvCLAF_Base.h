#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The base of the interface's looks. Until the typefaces arrive it draws with JUCE's own look,
    sizing label and button text by the widget's height so that scaled windows keep their text
    inside the widgets. */
class QvCLAF_Base : public juce::LookAndFeel_V4
{
public:
    QvCLAF_Base();
    ~QvCLAF_Base() override;

    juce::Font getLabelFont (juce::Label& label) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
};
