/*
 * Keeps four toggle buttons and the slider that carries the parameter in step, with currentMode as
 * the state both directions share. A click sets currentMode first and then the slider, whose
 * attachment passes the value on. A slider change queues an async update that lights the button of
 * the new value. Both directions act just when the mode differs from currentMode, so a click does
 * not come back as a second change.
 */
#include "fxpanels/LofiModeButton.h"

#include "laf/QvLayout.h"

LofiModeButton::LofiModeButton()
{
    const auto light = (*palette)[QvColourPalette::light];
    const auto accent = (*palette)[QvColourPalette::fxLofi];

    for (size_t i = 0; i < modeButtons.size(); ++i)
    {
        auto& button = modeButtons[i];
        addAndMakeVisible (button);
        button.addListener (this);
        // JUCE limits a radio group to the children of one parent, so the same id in another
        // component does not switch these buttons off.
        button.setRadioGroupId (1000);
        button.setLookAndFeel (&modeLook);
        button.setClickingTogglesState (true);
        button.setTooltip ("Lofi Mode  :  changes the lofi mode");
        button.setColour (juce::TextButton::buttonOnColourId, accent.darker (0.1f));
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff515151));
        button.setColour (juce::TextButton::textColourOnId, light.darker (0.97f));
        button.setColour (juce::TextButton::textColourOffId, light);
        button.setButtonText (modeNames[(int) i]);
    }

    // The lit button always names the current mode, bound or not.
    modeButtons[0].setToggleState (true, juce::dontSendNotification);

    modeSlider.addListener (this);
    modeSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    modeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
}

LofiModeButton::~LofiModeButton()
{
    // The attachment goes before the slider it listens to.
    modeAttachment.reset();
    for (auto& button : modeButtons)
        button.setLookAndFeel (nullptr);
}

int LofiModeButton::modeOf (double sliderValue) noexcept
{
    // The cast drops the fraction, and the factor just below 4 keeps the top value in range: 1.0
    // gives 3.9999, so mode 3. The values a click writes come back to their own mode: 0.3333 gives
    // 1.33 and mode 1, 0.6666 gives 2.67 and mode 2.
    return (int) (sliderValue * 3.9999);
}

void LofiModeButton::attachParameter (juce::AudioProcessorValueTreeState& state)
{
    modeAttachment.reset();
    modeAttachment = std::make_unique<QvSliderAttachment> (state, "fx_lofi_mode", modeSlider);

    // The button is lit without a notification, so binding does not write a mode's value over the
    // parameter: 0.4 lights mode 1 and stays 0.4.
    currentMode = juce::jlimit (0, 3, modeOf (modeSlider.getValue()));
    modeButtons[(size_t) currentMode].setToggleState (true, juce::dontSendNotification);
}

void LofiModeButton::paint (juce::Graphics& g)
{
    g.setColour ((*palette)[QvColourPalette::light].darker (0.97f));
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight ((float) labelArea.getHeight()));
    g.drawFittedText ("MODE", labelArea, juce::Justification::centred, 1, 0.5f);
}

void LofiModeButton::computeLayout()
{
    storeLayoutBounds();
    const auto w = getWidth(), h = getHeight();

    const auto t = juce::jmin (h, QvLayout::part (0.15f, h));
    labelArea = { 0, 0, w, t };

    // Both insets follow the width, so the buttons keep their spacing on a tall cell.
    const auto dx = QvLayout::part (0.11f, w), dy = QvLayout::part (0.07f, w);
    innerArea = { dx, t + dy, juce::jmax (0, w - 2 * dx), juce::jmax (0, h - t - 2 * dy) };

    // Each button is pinned to its own corner, so what the two 49 % shares leave over, rounding
    // included, falls into the gap between them.
    const auto bw = QvLayout::part (0.49f, innerArea.getWidth());
    const auto bh = QvLayout::part (0.49f, innerArea.getHeight());
    buttonAreas = { juce::Rectangle<int> (innerArea.getX(), innerArea.getY(), bw, bh),
                    juce::Rectangle<int> (innerArea.getRight() - bw, innerArea.getY(), bw, bh),
                    juce::Rectangle<int> (innerArea.getX(), innerArea.getBottom() - bh, bw, bh),
                    juce::Rectangle<int> (innerArea.getRight() - bw, innerArea.getBottom() - bh, bw, bh) };
}

void LofiModeButton::resized()
{
    computeLayout();
    for (size_t i = 0; i < modeButtons.size(); ++i)
        modeButtons[i].setBounds (buttonAreas[i]);
}

void LofiModeButton::sliderValueChanged (juce::Slider*)
{
    // The value is read when the update runs, so a burst of changes lights just the last mode.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void LofiModeButton::buttonClicked (juce::Button* button)
{
    // The radio group also reports the button it has just switched off.
    if (! button->getToggleState())
        return;

    const auto k = modeNames.indexOf (button->getButtonText());
    if (k >= 0 && k != currentMode)
    {
        currentMode = k;
        modeSlider.setValue (k * 0.3333, juce::sendNotificationSync);
    }
}

void LofiModeButton::handleAsyncUpdate()
{
    // The upper bound counts while the slider is unbound and still has JUCE's default range up to
    // 10: a value of 5 would give 19.
    const auto k = modeOf (modeSlider.getValue());
    if (k >= 0 && k != currentMode && k < (int) modeButtons.size())
    {
        currentMode = k;
        modeButtons[(size_t) k].setToggleState (true, juce::dontSendNotification);
    }
}
