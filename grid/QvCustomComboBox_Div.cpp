/*
 * Shows the division panel in a call-out, ticking the current choice before launchInEditor() takes
 * ownership; without an editor the panel is discarded unopened.
 */
#include "grid/QvCustomComboBox_Div.h"

#include "grid/StepDivPanel.h"

QvCustomComboBox_Div::QvCustomComboBox_Div()
    : QvStepSelectorBox (true)
{
}

void QvCustomComboBox_Div::showPopup()
{
    auto panel = std::make_unique<StepDivPanel> (*this);
    auto* editor = findEditor();
    if (editor == nullptr)
        return;

    panel->tick (getSelectedItemIndex());
    launchInEditor (*editor, std::move (panel), 0.38f, 0.3f, (*palette)[QvColourPalette::light], juce::Colour (0xff202020));
}
