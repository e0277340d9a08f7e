/*
 * Builds the slice panel for this box, ticks the selected item and hands the panel to a call-out;
 * if no editor is found, it is destroyed unseen.
 */
#include "grid/QvCustomComboBox_Slice.h"

#include "grid/StepSlicePanel.h"

QvCustomComboBox_Slice::QvCustomComboBox_Slice()
    : QvStepSelectorBox (true)
{
}

void QvCustomComboBox_Slice::showPopup()
{
    auto panel = std::make_unique<StepSlicePanel> (*this);
    auto* editor = findEditor();
    if (editor == nullptr)
        return;

    panel->tick (getSelectedItemIndex());
    launchInEditor (*editor, std::move (panel), 0.35f, 0.7f, (*palette)[QvColourPalette::light], juce::Colour (0xff202020));
}
