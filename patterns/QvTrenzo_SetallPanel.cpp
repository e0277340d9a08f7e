/*
 * Runs the set-all tool: a target box, a value knob and a Set button that passes both to the
 * editor above. Choosing a target only renames the knob; the steps are changed through
 * setAllSteps(). The captions are painted, not child labels, so computeLayout() keeps rectangles
 * for them beside those of the widgets.
 */
#include "patterns/QvTrenzo_SetallPanel.h"

#include "core/QvEditorServices.h"
#include "laf/QvLayout.h"

using QvLayout::part;

QvTrenzo_SetallPanel::QvTrenzo_SetallPanel()
{
    setUpChoiceBox (targetCombo, "Set All Target  :  sets the target parameter of set all action");
    // Ids start at 1, but setAllSteps() uses the index, so the first name is target 0.
    targetCombo.addItemList (targetNames, 1);
    targetCombo.onChange = [this]
    {
        // The number box shows the value in the chosen row's terms.
        valueKnob.setName (targetCombo.getText());
        // A new name alone doesn't redraw the slider.
        valueKnob.repaint();
    };

    setUpNumberBox (valueKnob, numberLook.get(), {}, "this value will be applied to target prameter values", 0.0,
                    juce::Colour (0xffcccccc));

    setUpActionButton (setButton, "Set", (*palette)[QvColourPalette::toolSetAll], false, buttonLook.get());
    setButton.setTooltip ("Set  :  triggers set all action");
    setButton.onClick = [this] { setAllSteps(); };
}

QvTrenzo_SetallPanel::~QvTrenzo_SetallPanel()
{
    setButton.setLookAndFeel (nullptr);
    valueKnob.setLookAndFeel (nullptr);
}

void QvTrenzo_SetallPanel::setAllSteps()
{
    auto* editor = findEditor();
    // The index is -1 while nothing is selected, so Set does nothing until a target is chosen.
    const auto target = targetCombo.getSelectedItemIndex();
    if (editor == nullptr || target < 0 || target >= numTargets)
        return;

    // The knob's 0..1 as it stands: the step tool scales it to the row (division too).
    editor->setAllSteps (target, (float) valueKnob.getValue());
}

void QvTrenzo_SetallPanel::computeLayout()
{
    if (! layoutFrame())
        return;

    const auto body = layoutBody();
    const auto lh = part (0.1f, body.b), ch = part (0.16f, body.b);

    // Each area starts below the one before, so a changed height moves what follows. For a body.b
    // of 1000 the heights and gaps are 100, 38, 160, 80, 100, 38, 160, 112 and 170, or 958 in all,
    // which fits. The gaps never fall below one pixel.
    targetLabelArea = { body.x1, body.y1, body.w1, lh };
    comboArea = { body.x1, targetLabelArea.getBottom() + juce::jmax (1, part (0.38f, lh)), body.w1, ch };
    valueLabelArea = { body.x1, comboArea.getBottom() + juce::jmax (1, part (0.5f, ch)), body.w1, lh };
    knobArea = { body.x1, valueLabelArea.getBottom() + juce::jmax (1, part (0.38f, lh)), body.w1, ch };
    buttonArea = { body.x1, knobArea.getBottom() + juce::jmax (1, part (0.7f, ch)), body.w1, part (0.17f, body.b) };
}

void QvTrenzo_SetallPanel::resized()
{
    computeLayout();
    targetCombo.setBounds (comboArea);
    valueKnob.setBounds (knobArea);
    setButton.setBounds (buttonArea);
}

void QvTrenzo_SetallPanel::paint (juce::Graphics& g)
{
    const auto& colours = *palette;
    drawFrameAndTitle (g, frameArea, titleArea, "SET ALL", colours[QvColourPalette::toolSetAll], colours[QvColourPalette::light]);
    drawCaption (g, "Target", targetLabelArea);
    drawCaption (g, "Value", valueLabelArea);
}
