/*
 * Turns a size choice and a button press into one call on the editor, which does the copying. The
 * constructor and duplicateSteps depend on each other through the order of the box's items, and
 * resized must lay out before paint can place the caption.
 */
#include "patterns/QvTrenzo_DupPanel.h"

#include "core/QvEditorServices.h"
#include "laf/QvLayout.h"

using QvLayout::part;

QvTrenzo_DupPanel::QvTrenzo_DupPanel()
{
    setUpChoiceBox (sizeCombo, "Duplicate Size  :  sets how many first steps are repeated over the others");
    // Ids run from 1 to 7, since 0 means no choice; size n therefore sits at index n - 2.
    for (int n = 2; n <= 8; ++n)
        sizeCombo.addItem (juce::String (n), n - 1);

    setUpActionButton (trigButton, "Trig", (*palette)[QvColourPalette::toolDup], false, buttonLook.get());
    trigButton.setTooltip ("Trig  :  repeats the first steps of every row over the rest, locked steps left alone");
    trigButton.onClick = [this] { duplicateSteps(); };
}

QvTrenzo_DupPanel::~QvTrenzo_DupPanel()
{
    // The look is shared and not owned by the button, so it is detached before buttonLook is
    // released.
    trigButton.setLookAndFeel (nullptr);
}

void QvTrenzo_DupPanel::duplicateSteps()
{
    if (auto* editor = findEditor())
    {
        const auto chosen = sizeCombo.getSelectedItemIndex();
        // Index 3 is the item "5" and gives 3 + 2 = 5; no choice is index -1 and gives 1.
        editor->duplicateSteps (chosen >= 0 ? chosen + 2 : 1);
    }

    // Cleared only after the index was read, or the size would be lost. This happens even when no
    // editor was found.
    sizeCombo.setSelectedId (0, juce::sendNotificationAsync);
}

void QvTrenzo_DupPanel::computeLayout()
{
    if (! layoutFrame())
        return;

    const auto body = layoutBody();
    const auto lh = part (0.13f, body.b), ch = part (0.15f, body.b);

    // The caption hangs at 0.29 of the panel's height, and the box and button follow below it,
    // each gap at least one pixel.
    sizeLabelArea = { body.x1, part (0.29f, getHeight()), body.w1, lh };
    comboArea = { body.x1, sizeLabelArea.getBottom() + juce::jmax (1, part (0.38f, lh)), body.w1, ch };
    buttonArea = { body.x1, comboArea.getBottom() + juce::jmax (1, part (0.7f, ch)), body.w1, part (0.19f, body.b) };
}

void QvTrenzo_DupPanel::resized()
{
    computeLayout();
    sizeCombo.setBounds (comboArea);
    trigButton.setBounds (buttonArea);
}

void QvTrenzo_DupPanel::paint (juce::Graphics& g)
{
    const auto& colours = *palette;
    drawFrameAndTitle (g, frameArea, titleArea, "DUPLICATE", colours[QvColourPalette::toolDup], colours[QvColourPalette::light]);
    drawCaption (g, "Size", sizeLabelArea);
}
