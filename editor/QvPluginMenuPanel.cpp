/*
 * Builds and lays out the preset bar and passes its clicks to the editor found among its parents;
 * without an editor a click does nothing. The preset button's text follows a shared juce::Value,
 * whose changes arrive in valueChanged. Save takes a detour through a question in a call-out box,
 * which lives on after the click and is therefore tracked by a safe pointer and dismissed with the
 * bar. A resize computes all slots first, then hands them to the buttons.
 */
#include "editor/QvPluginMenuPanel.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvOverWritePresetWndw.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "laf/QvLayout.h"
#include <cmath>

using QvLayout::part;

namespace
{
// A single-precision product rounded to the nearest integer, halves to the even one.
int nearest (float fraction, int length) noexcept
{
    // Half of 5 gives 2 and half of 7 gives 4, under the default rounding mode.
    return (int) std::nearbyint (fraction * (float) length);
}

} // namespace

QvPluginMenuPanel::QvPluginMenuPanel()
{
    struct ButtonSetup { juce::TextButton* button; const char* text; const char* id; const char* tooltip; };
    const ButtonSetup setups[] = {
        { &versionLabel, "ver " JucePlugin_VersionString, "", "" },
        { &menuButton, "Menu", "menu", "Menu  :  opens the plugin menu" },
        { &presetButton, "Preset", "preset", "Preset  :  " },
        { &previousButton, "<", "preset_left", "Preset Select Arrow  :  " },
        { &nextButton, "<", "preset_right", "Preset Select Arrow  :  " },
        { &saveButton, "Save", "save", "Save  :  overwrites current active preset" },
        { &saveAsButton, "Save as", "saveas", "Save as  :  creats a preset with a new name" },
        { &undoButton, "Undo", "undo", "Undo  :  negates the last edit" },
        { &redoButton, "Redo", "redo", "Redo  :  negates the last redo" } };

    for (const auto& s : setups)
    {
        auto& b = *s.button;
        b.setButtonText (s.text);
        b.setComponentID (s.id);
        b.setTooltip (s.tooltip);
        // The button keeps a plain pointer to the look, so the destructor has to clear it again
        // for each button set up here.
        b.setLookAndFeel (&presetButtonLook.get());
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff3a3a3a));
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff202020));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa9a9a9));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
        if (&b != &versionLabel)
            b.addListener (this);
        addAndMakeVisible (b);
    }

    // The version is a label: clicks go through to the bar.
    versionLabel.setInterceptsMouseClicks (false, false);
    setOpaque (true);
}

QvPluginMenuPanel::~QvPluginMenuPanel()
{
    // Null when no question was opened or it has already closed itself.
    if (overwriteCallOut != nullptr)
        overwriteCallOut->dismiss();

    shownPresetName.removeListener (this);
    for (auto* b : { &versionLabel, &menuButton, &presetButton, &previousButton, &nextButton, &saveButton,
                     &saveAsButton, &undoButton, &redoButton })
        b->setLookAndFeel (nullptr);
}

void QvPluginMenuPanel::setPresetName (juce::Value& presetNameValue)
{
    // With the listener off, switching to the new source calls nothing back; it is put back once
    // the value refers to the shared source.
    shownPresetName.removeListener (this);
    shownPresetName.referTo (presetNameValue);
    shownPresetName.addListener (this);
    // A listener hears only of later changes, so the name already held is shown by a direct call.
    valueChanged (shownPresetName);
}

void QvPluginMenuPanel::valueChanged (juce::Value&)
{
    if (const auto name = shownPresetName.toString(); name.isNotEmpty())
        presetButton.setButtonText (name);
}

//==============================================================================
void QvPluginMenuPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::editorBackground]);
}

void QvPluginMenuPanel::computeLayout()
{
    storeLayoutBounds();
    const auto w = getWidth(), h = getHeight();
    const auto slotHeight = juce::jmax (0, h - 2);

    contentBounds = { 1, 1, juce::jmax (0, w - 2), slotHeight };
    // Gaps never fall below one pixel, so neighbouring buttons stay apart on a very narrow bar.
    const auto a = juce::jmax (1, nearest (0.006f, w));
    const auto b = juce::jmax (1, nearest (0.004f, w));

    // Widths as fractions of the bar, in the slot order that resized relies on. Slot 1 gets no
    // button; it keeps the version and the menu button apart.
    const float widths[numSlots] = { 0.1f, 0.11f, 0.068f, 0.265f, 0.023f, 0.023f, 0.064f, 0.085f };
    const int gapsBefore[numSlots] = { 0, a, a, a, b, b, a, a };

    auto x = nearest (0.0268f, w);
    for (int i = 0; i < numSlots; ++i)
    {
        // Each slot starts from the rounded right edge of the one before, so a changed width moves
        // everything after it. At a width of 1000, slot 0 runs from 27 to 127 and, with a gap of
        // 6, slot 1 starts at 133.
        if (i > 0)
            x = slotBounds[(size_t) i - 1].getRight() + gapsBefore[i];
        slotBounds[(size_t) i] = { x, 1, juce::jmax (0, nearest (widths[i], w)), slotHeight };
    }
    // The next arrow is exactly as wide as the previous one.
    slotBounds[5].setWidth (slotBounds[4].getWidth());

    const auto undoWidth = juce::jmax (0, nearest (0.058f, w));
    const auto undoHeight = juce::jmax (0, h - 3);
    // Undo and redo stand apart from the chain behind a gap of 5 %. At a width of 1000, slot 7
    // ends at 803, undo runs from 853 to 911 and redo starts at 917.
    undoRedoBounds[0] = { slotBounds[7].getRight() + juce::jmax (1, nearest (0.05f, w)), 2, undoWidth, undoHeight };
    undoRedoBounds[1] = { undoRedoBounds[0].getRight() + a, 2, undoWidth, undoHeight };
}

void QvPluginMenuPanel::resized()
{
    computeLayout();

    // The next arrow is the previous arrow's "<" mirrored about its slot's centre.
    const auto& next = slotBounds[5];
    // The transform works in the bar's coordinates and maps x to 2 * cx - x. For a slot at 600
    // with width 20, cx is 610, so 600 and 620 change places. It depends on the slot's position
    // and has to be renewed on every resize.
    const auto cx = (float) (next.getX() + next.getWidth() / 2);
    nextButton.setTransform (juce::AffineTransform (-1.0f, 0.0f, 2.0f * cx, 0.0f, 1.0f, 0.0f));

    versionLabel.setBounds (slotBounds[0]);
    menuButton.setBounds (slotBounds[2]);
    presetButton.setBounds (slotBounds[3]);
    previousButton.setBounds (slotBounds[4]);
    nextButton.setBounds (slotBounds[5]);
    saveButton.setBounds (slotBounds[6]);
    saveAsButton.setBounds (slotBounds[7]);
    undoButton.setBounds (undoRedoBounds[0]);
    redoButton.setBounds (undoRedoBounds[1]);
}

//==============================================================================
void QvPluginMenuPanel::buttonClicked (juce::Button* button)
{
    // Looked up on each click, because the bar has no parent yet while it is being constructed.
    auto* editor = findParentComponentOfClass<QvtrenzoAudioProcessorEditor>();
    if (editor == nullptr)
        return;

    if (button == &menuButton)
        editor->openPluginMenu (&menuButton);
    else if (button == &presetButton)
        editor->showPresetMenu (&presetButton);
    else if (button == &previousButton || button == &nextButton)
        editor->stepPreset (button == &nextButton);
    else if (button == &saveButton)
        showOverwriteBox();
    else if (button == &saveAsButton)
        editor->handleMenuCommand (QvMainMenuHandler::saveAsCommand);
    else if (button == &undoButton || button == &redoButton)
    {
        // The edit is undone or redone first, so that the arranger refreshes from the resulting
        // state. The unit page can be absent, hence the check.
        editor->undoOrRedo (button == &redoButton);
        if (auto* unit = editor->getMainPanel().getUnitPage())
            unit->refreshArranger();
    }
}

void QvPluginMenuPanel::showOverwriteBox()
{
    auto* editor = findParentComponentOfClass<QvtrenzoAudioProcessorEditor>();
    if (editor == nullptr)
        return;

    // The shown name may be another state's (after a paste, say): the question names the file that
    // "Overwrite" replaces.
    juce::String question ("Overwrite existing file?");
    // The stored text is used as a file path. An absolute path ending in "Pad" or "Pad.xml" asks
    // about "Pad.zip"; an empty or relative one keeps the general question, as juce::File expects
    // absolute paths.
    if (const auto current = editor->getProcessor()->lastPresetFolder; juce::File::isAbsolutePath (current))
        question = "Overwrite \"" + juce::File (current).withFileExtension (".zip").getFileName() + "\"?";

    const auto& colours = *palette;
    auto box = std::make_unique<QvOverWritePresetWndw> (*this, question,
                                                        colours[QvColourPalette::dialogBackground],
                                                        colours[QvColourPalette::dialogText],
                                                        juce::Colours::black, juce::Colours::black,
                                                        juce::Colours::black, juce::Colours::black);

    const auto w = editor->getWidth();
    // Both sides derive from the editor's width, so the box keeps its proportions. The size has to
    // be set before launching, because the call-out box fits itself around its content.
    box->setSize (part (0.19f, w), part (0.1f, w));
    // The call-out becomes a child of the editor, so the save button's area is converted from the
    // bar's coordinates to the editor's.
    const auto target = editor->getLocalArea (this, saveButton.getBoundsInParent());

    // Ownership of the question moves into the call-out, which deletes itself after it is
    // dismissed. From here on `box` is empty and only the safe pointer may be kept.
    auto& callOut = juce::CallOutBox::launchAsynchronously (std::move (box), target, editor);
    callOut.setLookAndFeel (&presetButtonLook.get());
    overwriteCallOut = &callOut;

    const auto outline = colours[QvColourPalette::dialogText];
    // Scales a channel to about ten elevenths and drops the fraction: 100 becomes 90. Alpha is
    // passed on unscaled, so the outline darkens without turning more transparent.
    const auto darker = [] (juce::uint8 c) { return (juce::uint8) (int) ((float) c * 0.9090909f); };
    callOut.setColour (juce::BubbleComponent::backgroundColourId, colours[QvColourPalette::dialogBackground]);
    callOut.setColour (juce::BubbleComponent::outlineColourId,
                       juce::Colour (darker (outline.getRed()), darker (outline.getGreen()), darker (outline.getBlue()),
                                     outline.getAlpha()));
}
