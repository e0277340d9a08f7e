#pragma once
#include "core/QvButtonAttachment.h"
#include "grid/QvGridCompBase.h"

/** What the on/off, reverse and lock rows share: sixteen toggle buttons named "0" to "15", bound
    by button attachments, with the discrete Shift copy. Rows whose buttons take no mouse paint
    instead: a press flips the step under the pointer and a drag sets every step it reaches to
    that new state. */
class QvGridToggleRow : public QvGridCompBase
{
public:
    struct Colours
    {
        juce::Colour on, off, textOn, textOff;
    };

    ~QvGridToggleRow() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;
    juce::Component& getStepWidget (int step) override { return buttons[(size_t) step]; }
    juce::TextButton& getButton (int step) { return buttons[(size_t) step]; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    /** The first button whose bounds hold the point (row coordinates), or none. */
    juce::TextButton* buttonAt (juce::Point<int> position);

protected:
    /** `rowPaints`: the buttons ignore the mouse and the row paints them; the tooltip then goes
        on the row, otherwise on each button. */
    QvGridToggleRow (const juce::String& key, const juce::String& prefix, int targetIndex, bool rowPaints,
                     const juce::String& tooltip);

    /** Gives the buttons the row's look and colours; the row's constructor calls it once its look exists. */
    void styleButtons (juce::LookAndFeel& look, const Colours& colours);
    /** The row's destructor calls it before its look goes. */
    void releaseButtonLooks();

private:
    void setPainted (juce::TextButton& button, bool state);

    const bool rowPaints;
    std::array<juce::TextButton, numSteps> buttons;
    /** Each lock button's state (normal, over, down) when last seen: a change of it is the pointer's. */
    std::array<juce::Button::ButtonState, numSteps> lastSeenStates {};
    juce::TextButton* lastPaintedButton = nullptr;
    bool paintState = false;
    bool painting = false;
    juce::OwnedArray<QvButtonAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvGridToggleRow)
};
