/*
 * Builds the scrolling view, ticks the selection in the shape panel inside it and gives the whole
 * view to a call-out; with no editor, the view is dropped.
 */
#include "grid/QvCustomComboBox_Wave.h"

#include "grid/WavePanelViewPort.h"

QvCustomComboBox_Wave::QvCustomComboBox_Wave()
    : QvStepSelectorBox (true)
{
}

void QvCustomComboBox_Wave::showPopup()
{
    auto popup = std::make_unique<WavePanelViewPort> (*this);
    auto* editor = findEditor();
    if (editor == nullptr)
        return;

    popup->getShapePanel().tick (getSelectedItemIndex());
    launchInEditor (*editor, std::move (popup), 0.35f, 0.7f, (*palette)[QvColourPalette::light].darker (3.5f),
                    juce::Colour (0xffdddddd));
}
