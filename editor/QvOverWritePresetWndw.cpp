/*
 * Asks whether to overwrite a preset or save it under a new name, and turns the clicked button
 * into a menu command for the editor. The editor is looked up from the bar that opened the
 * question, held by a safe pointer, not from this window's own parents. Once the command has been
 * sent, the enclosing call-out box is dismissed.
 */
#include "editor/QvOverWritePresetWndw.h"
#include "editor/QvPluginMenuPanel.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "laf/QvLayout.h"

using QvLayout::part;

QvOverWritePresetWndw::QvOverWritePresetWndw (QvPluginMenuPanel& ownerBar, const juce::String& messageText,
                                              juce::Colour box, juce::Colour text, juce::Colour extra1,
                                              juce::Colour extra2, juce::Colour extra3, juce::Colour extra4)
    : message (messageText), boxColour (box), textColour (text),
      extraColours { extra1, extra2, extra3, extra4 }, owner (&ownerBar)
{
    const auto& colours = *palette;
    // Counts up through the list below, so the list has to keep the enum's order: overwrite gets
    // 0, save as new gets 1. Swapping the buttons would swap their commands.
    int choice = overwrite;

    for (auto* b : { &overwriteButton, &saveAsNewButton })
    {
        // The choice rides on the button as its command id; no command manager is involved.
        b->setCommandToTrigger (nullptr, choice++, false);
        b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xffeeeeee));
        b->setColour (juce::TextButton::buttonOnColourId, colours[QvColourPalette::dialogBackground]);
        b->setColour (juce::TextButton::textColourOffId, colours[QvColourPalette::editorDark]);
        b->setColour (juce::TextButton::textColourOnId, juce::Colour (0xffeeeeee));
        b->addListener (this);
        addAndMakeVisible (*b);
    }

    setOpaque (true);
}

QvOverWritePresetWndw::~QvOverWritePresetWndw() = default;

void QvOverWritePresetWndw::computeLayout()
{
    storeLayoutBounds();
    const auto w = getWidth(), h = getHeight();

    frameBounds = { 0, 0, w, h };
    const auto inset = part (0.15f, h);
    titleBounds = { inset, part (0.21f, h), juce::jmax (0, w - 2 * inset), juce::jmax (0, part (0.155f, h)) };

    const auto top = titleBounds.getBottom() + 1;
    // The button row starts 30 % down the space under the title and ends 30 % above its bottom,
    // leaving roughly the middle 40 %, from which the top tenth is then taken.
    const auto rest = juce::jmax (0, h - 1 - top);
    juce::Rectangle<int> area (part (0.1f, w), top + part (0.3f, rest),
                               juce::jmax (0, w - 2 * part (0.1f, w)),
                               juce::jmax (0, rest - 2 * part (0.3f, rest)));
    area.removeFromTop (part (0.1f, area.getHeight()));

    // The buttons hang on opposite edges of the row, so the gap is whatever their widths leave:
    // two of 41 in a row of 100 leave 18.
    const auto buttonWidth = juce::jmax (0, part (0.41f, area.getWidth()));
    buttonBounds.clearQuick();
    buttonBounds.add (area.withWidth (buttonWidth));
    buttonBounds.add (area.withLeft (area.getRight() - buttonWidth));
}

void QvOverWritePresetWndw::resized()
{
    computeLayout();
    overwriteButton.setBounds (buttonBounds[0]);
    saveAsNewButton.setBounds (buttonBounds[1]);
}

void QvOverWritePresetWndw::paint (juce::Graphics& g)
{
    g.fillAll (boxColour);
    g.setColour (textColour);
    // The title stays on one line. A long file name is squeezed horizontally, down to a tenth of
    // its normal width if needed, before it is cut.
    g.setFont (juce::Font ("SemiBold", 10.0f, juce::Font::plain).withPointHeight (0.9f * (float) titleBounds.getHeight()));
    g.drawFittedText (message, titleBounds, juce::Justification::centred, 1, 0.1f);
}

void QvOverWritePresetWndw::buttonClicked (juce::Button* button)
{
    buttonChosen (button);
}

void QvOverWritePresetWndw::buttonChosen (juce::Button* button)
{
    if (button == nullptr)
        return;

    // The safe pointer turns null if the bar is deleted while the question is open. The choice
    // then has no effect, but the box still closes below.
    if (owner != nullptr)
        if (auto* editor = owner->findParentComponentOfClass<QvtrenzoAudioProcessorEditor>())
            editor->handleMenuCommand (button->getCommandID() == saveAsNew ? QvMainMenuHandler::saveAsCommand
                                                                          : QvMainMenuHandler::saveCommand);

    if (auto* callOut = findParentComponentOfClass<juce::CallOutBox>())
        callOut->dismiss();
}
