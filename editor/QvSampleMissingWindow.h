#pragma once
#include "laf/QvCLAF_GrooveCtrlButton.h"
#include "laf/QvTrenzo_GuiBase.h"

/** The question shown inside the editor when a restored state names a sample that isn't there:
    the message in a box over an opaque black cover, with "Select" (choose the file) and "Cancel"
    centred under it. Clicks elsewhere on it are swallowed. */
class QvSampleMissingWindow : public QvTrenzo_GuiBase
{
public:
    /** The four further colours are kept but draw nothing. */
    QvSampleMissingWindow (const juce::String& message, juce::Colour boxColour, juce::Colour textColour,
                           juce::Colour colour3 = juce::Colour (0xff000000), juce::Colour colour4 = juce::Colour (0xff000000),
                           juce::Colour colour5 = juce::Colour (0xff000000), juce::Colour colour6 = juce::Colour (0xff000000));
    ~QvSampleMissingWindow() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void buttonClicked (juce::Button* button) override;

    const juce::String& getMessage() const noexcept { return message; }
    juce::Rectangle<int> getTextBounds() const noexcept { return textBounds; }
    juce::Rectangle<int> getBoxBounds() const noexcept { return boxBounds; }
    juce::TextButton& getSelectButton() noexcept { return selectButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

private:
    juce::SharedResourcePointer<QvCLAF_GrooveCtrlButton> buttonLook;
    juce::Rectangle<int> textBounds, boxBounds;
    juce::Rectangle<int> buttonBounds[2];
    juce::String message;
    juce::Colour boxColour, textColour;
    juce::Colour spareColours[4];
    juce::TextButton selectButton { "Select" }, cancelButton { "Cancel" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvSampleMissingWindow)
};
