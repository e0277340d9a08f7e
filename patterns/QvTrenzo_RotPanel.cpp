/*
 * Runs the rotate tool: the two buttons call rotate() with a direction, which asks the editor
 * above to move the steps and then queues a refresh of the arranger. rotate() passes on the
 * direction alone, not the ticked rows; loadFromState() fills in the row toggles.
 */
#include "patterns/QvTrenzo_RotPanel.h"

#include "core/QvEditorServices.h"
#include "laf/QvLayout.h"

using QvLayout::part;

const juce::StringArray QvTrenzo_RotPanel::rowKeys { "rot_slice", "rot_onoff", "rot_div", "rot_shape", "rot_rev",
                                                     "rot_pitch", "rot_prob", "rot_atk", "rot_gate", "rot_lev" };

QvTrenzo_RotPanel::QvTrenzo_RotPanel()
{
    const auto accent = (*palette)[QvColourPalette::toolRot];

    setUpTargetToggles (targetToggles, rowKeys, tickLook.get());
    setUpActionButton (earlierButton, "<", accent, true, buttonLook.get());
    setUpActionButton (laterButton, ">", accent, true, buttonLook.get());
    // Mode 0 moves towards earlier steps, 1 towards later ones.
    earlierButton.onClick = [this] { rotate (0); };
    laterButton.onClick = [this] { rotate (1); };
}

QvTrenzo_RotPanel::~QvTrenzo_RotPanel()
{
    for (auto& toggle : targetToggles)
        toggle.setLookAndFeel (nullptr);
    earlierButton.setLookAndFeel (nullptr);
    laterButton.setLookAndFeel (nullptr);
}

void QvTrenzo_RotPanel::loadFromState (juce::AudioProcessorValueTreeState& state)
{
    loadToggles (targetToggles, rowKeys, state);
}

void QvTrenzo_RotPanel::rotate (int mode)
{
    if (auto* editor = findEditor())
        editor->rotateSteps (mode);

    // However often the buttons are pressed before it runs, one refresh is left in the queue, and
    // it follows the step change.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QvTrenzo_RotPanel::handleAsyncUpdate()
{
    refreshArrangerAbove();
}

void QvTrenzo_RotPanel::computeLayout()
{
    // When layoutFrame() returns false, the areas of the last layout stay in use.
    if (! layoutFrame())
        return;

    // The toggles are laid out first because the button pair is placed from the block that call
    // returns.
    const auto block = layoutToggles (toggleAreas);
    layoutButtonPair (buttonAreas, block, 0.1f, block.y0 + block.a + juce::jmax (1, part (0.13f, block.a)),
                      part (0.91f, getHeight()));
}

void QvTrenzo_RotPanel::resized()
{
    computeLayout();
    for (int t = 0; t < numTargets; ++t)
        targetToggles[(size_t) t].setBounds (toggleAreas[(size_t) t]);
    earlierButton.setBounds (buttonAreas[0]);
    laterButton.setBounds (buttonAreas[1]);
}

void QvTrenzo_RotPanel::paint (juce::Graphics& g)
{
    const auto& colours = *palette;
    drawFrameAndTitle (g, frameArea, titleArea, "ROTATE", colours[QvColourPalette::toolRot], colours[QvColourPalette::light]);
}
