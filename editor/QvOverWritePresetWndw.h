#pragma once
#include "laf/QvTrenzo_GuiBase.h"

class QvPluginMenuPanel;

/** The question the preset bar's save button opens in a call-out box: "Overwrite" saves in place,
    "Save as new" asks for a name. Either choice closes the box. */
class QvOverWritePresetWndw : public QvTrenzo_GuiBase
{
public:
    enum Choice { overwrite = 0, saveAsNew = 1 };

    QvOverWritePresetWndw (QvPluginMenuPanel& ownerBar, const juce::String& messageText, juce::Colour box,
                           juce::Colour text, juce::Colour extra1, juce::Colour extra2, juce::Colour extra3,
                           juce::Colour extra4);
    ~QvOverWritePresetWndw() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void buttonClicked (juce::Button* button) override;
    void buttonChosen (juce::Button* button);

    juce::TextButton& getButton (Choice choice) noexcept { return choice == overwrite ? overwriteButton : saveAsNewButton; }
    juce::Rectangle<int> getTitleBounds() const noexcept { return titleBounds; }
    const juce::String& getMessage() const noexcept { return message; }

private:
    juce::Rectangle<int> titleBounds, frameBounds;
    juce::Array<juce::Rectangle<int>> buttonBounds;
    juce::String message;
    juce::Colour boxColour, textColour;
    // Kept as given; nothing draws with them.
    juce::Colour extraColours[4];
    juce::TextButton overwriteButton { "Overwrite" }, saveAsNewButton { "Save as new" };
    juce::Component::SafePointer<QvPluginMenuPanel> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvOverWritePresetWndw)
};
