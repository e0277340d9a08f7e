/*
 * Turns a list of names into radio buttons laid out in a centred grid, and turns a click on one
 * into a choice in the box that opened the popup. A derived panel first calls build, which makes
 * the buttons, and resized then places them. At its end it calls releaseLook while the look still
 * exists.
 */
#include "grid/QvStepPopupPanel.h"

#include "laf/QvLayout.h"

QvStepPopupPanel::QvStepPopupPanel (QvStepSelectorBox& owner, Grid g, Closing c)
    : grid (g), closing (c), ownerBox (&owner)
{
}

QvStepPopupPanel::~QvStepPopupPanel() = default;

void QvStepPopupPanel::build (const juce::StringArray& names, juce::LookAndFeel& look, const Colours& colours)
{
    itemNames = names;
    for (int i = 0; i < itemNames.size(); ++i)
    {
        auto* button = itemButtons.add (new juce::TextButton());
        addAndMakeVisible (button);
        button->setName (itemNames[i]);
        button->setButtonText (itemNames[i]);
        button->setRadioGroupId (radioGroup);
        button->setLookAndFeel (&look);
        button->setClickingTogglesState (true);
        button->setColour (juce::TextButton::buttonOnColourId, colours.on);
        button->setColour (juce::TextButton::buttonColourId, colours.off);
        button->setColour (juce::TextButton::textColourOffId, colours.textOff);
        button->setColour (juce::TextButton::textColourOnId, colours.textOn);
        button->onClick = [this, i] { choose (i); };
    }
}

void QvStepPopupPanel::releaseLook()
{
    for (auto* button : itemButtons)
        button->setLookAndFeel (nullptr);
}

void QvStepPopupPanel::tick (int index)
{
    // A notification here would run the button's onClick, so showing the current item would choose
    // it and close the popup.
    if (juce::isPositiveAndBelow (index, itemButtons.size()))
        itemButtons[index]->setToggleState (true, juce::dontSendNotification);
}

void QvStepPopupPanel::resized()
{
    const auto width = getWidth(), height = getHeight();
    panelBounds = { 0, 0, width, height };
    itemAreas.clearQuick();

    const auto iw = juce::jmax (0, width - 2), ih = juce::jmax (0, height - 2);
    const auto cw = QvLayout::part (grid.cellWidth, iw);
    const auto ch = QvLayout::part (grid.cellHeight, ih);
    // Cells stand one pixel apart inside a one-pixel border, and what is left over is split
    // between both sides. With iw 198 and 4 columns of 48, 3 pixels remain, so x0 is 2.
    const auto x0 = 1 + (iw - grid.columns * cw - (grid.columns - 1)) / 2;
    const auto y0 = 1 + (ih - grid.rows * ch - (grid.rows - 1)) / 2;

    for (int k = 0; k < itemButtons.size(); ++k)
    {
        const auto column = k % grid.columns, row = k / grid.columns;
        const juce::Rectangle<int> cell { x0 + column * (cw + 1), y0 + row * (ch + 1), cw, ch };
        // Items beyond the last row get empty bounds and no area, so itemAreas can be shorter than
        // the button list.
        if (row < grid.rows)
            itemAreas.add (cell);
        itemButtons[k]->setBounds (row < grid.rows ? cell : juce::Rectangle<int>());
    }
}

void QvStepPopupPanel::choose (int index)
{
    // With the box gone the choice is dropped, but the call-out below still closes.
    if (auto* box = ownerBox.getComponent())
        box->chooseItem (index);

    if (auto* callOut = findParentComponentOfClass<juce::CallOutBox>())
    {
        if (closing == Closing::endModalState)
            callOut->exitModalState (0);
        else
            callOut->dismiss();
    }
}
