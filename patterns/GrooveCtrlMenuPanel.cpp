/*
 * Connects a row of preset buttons to the QvPelmark_MainPanel found among the strip's parents,
 * looked up afresh on each click. Menu choices come back asynchronously and go to the same kind of
 * page. The name on the middle button is also kept in the processor, reached through the enclosing
 * QvEditorServices: setPresetName writes both and showPresetName reads the stored one back, so the
 * strip must already sit in the editor's component tree for either to reach it.
 */
#include "patterns/GrooveCtrlMenuPanel.h"

#include "core/QvEditorServices.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "laf/QvLayout.h"
#include "patterns/QvPelmark_MainPanel.h"

GrooveCtrlMenuPanel::GrooveCtrlMenuPanel()
{
    const juce::Colour body (0xff517c63);
    for (auto* button : { &importButton, &prevButton, &nextButton, &nameButton, &saveButton, &saveAsButton })
    {
        // The component name is fixed here: nameButton stays "Preset" by name after setPresetName
        // changes its text.
        button->setName (button->getButtonText());
        button->setLookAndFeel (&buttonLook.get());
        button->setColour (juce::TextButton::buttonColourId, body);
        button->setColour (juce::TextButton::buttonOnColourId, body);
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff3e5f4c));
        button->setColour (juce::TextButton::textColourOffId, (*palette)[QvColourPalette::light]);
        addAndMakeVisible (*button);
    }

    importButton.setTooltip ("Midi Import  :  imports groove template midi file");
    saveButton.setTooltip ("Save  :  overwrites current active preset");
    saveAsButton.setTooltip ("Save as  :  creates a new preset with a new name");

    importButton.onClick = [this]
    {
        if (auto* page = findParentComponentOfClass<QvPelmark_MainPanel>())
            page->openMidiImportChooser();
    };
    prevButton.onClick = [this] { stepPreset (false); };
    nextButton.onClick = [this] { stepPreset (true); };
    nameButton.onClick = [this] { showPresetMenu(); };
    saveButton.onClick = [this]
    {
        if (auto* page = findParentComponentOfClass<QvPelmark_MainPanel>())
            page->savePreset (QvPresetMenuHandler::saveId, this);
    };
    saveAsButton.onClick = [this]
    {
        if (auto* page = findParentComponentOfClass<QvPelmark_MainPanel>())
            page->savePreset (QvPresetMenuHandler::saveAsId, this);
    };
}

GrooveCtrlMenuPanel::~GrooveCtrlMenuPanel()
{
    // buttonLook is declared after the buttons and so is destroyed before them; clearing their
    // pointers first keeps them from referring to a look that may be gone.
    for (auto* button : { &importButton, &prevButton, &nextButton, &nameButton, &saveButton, &saveAsButton })
        button->setLookAndFeel (nullptr);
}

void GrooveCtrlMenuPanel::stepPreset (bool forward)
{
    if (auto* page = findParentComponentOfClass<QvPelmark_MainPanel>())
    {
        const auto index = page->neighbourPresetIndex (forward);
        // A negative index means there is nothing to step to, and the current preset stays.
        if (index >= 0)
            page->loadPreset (index);
    }
}

void GrooveCtrlMenuPanel::setPresetName (const juce::String& name)
{
    // The button shows the name even when no processor can be reached; only the stored copy is
    // then skipped.
    nameButton.setButtonText (name);

    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        if (auto* processor = editor->getProcessor())
            processor->groovePresetName = name;
}

void GrooveCtrlMenuPanel::showPresetName()
{
    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        if (auto* processor = editor->getProcessor())
            nameButton.setButtonText (processor->groovePresetName);
}

void GrooveCtrlMenuPanel::showPresetMenu()
{
    auto* page = findParentComponentOfClass<QvPelmark_MainPanel>();
    if (page == nullptr)
        return;

    // The menu scales with the strip: at 600 by 50 pixels it is at least 180 wide with items 23
    // high.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&nameButton)
                             .withParentComponent (page)
                             .withMinimumWidth ((int) (0.3f * (float) getWidth()))
                             .withStandardItemHeight ((int) (0.46f * (float) getHeight()))
                             .withMaximumNumColumns (8);

    // The menu may answer after the page has gone.
    page->getPopupMenuSeam().show (page->createPresetMenu(), options,
                                   [safeStrip = juce::Component::SafePointer<GrooveCtrlMenuPanel> (this)] (int result)
                                   {
                                       // JUCE answers 0 for a dismissed menu. The page is looked
                                       // up again because the strip may have lost its parent
                                       // meanwhile.
                                       if (safeStrip == nullptr || result <= 0)
                                           return;
                                       if (auto* owner = safeStrip->findParentComponentOfClass<QvPelmark_MainPanel>())
                                           owner->presetMenuResult (result, safeStrip.getComponent());
                                   });

    nameButton.setState (juce::Button::buttonNormal);
}

void GrooveCtrlMenuPanel::computeLayout()
{
    // The areas depend on the size alone, so unchanged bounds keep the rectangles already
    // computed.
    if (getLocalBounds() == layoutBounds)
        return;
    storeLayoutBounds();

    const auto inner = getLocalBounds().reduced (1);
    const auto w = inner.getWidth();
    const auto gap = QvLayout::part (0.01f, w);
    // The seven fractions sum to 0.9 and the four gaps add 0.04, so about 0.06 of the width is
    // left over for centring. Previous, name and next have no gap between them and touch.
    const float fractions[] = { 0.21f, 0.01f, 0.045f, 0.31f, 0.045f, 0.12f, 0.16f };
    const bool gapBefore[] = { false, true, true, false, false, true, true };

    auto x = inner.getX();
    for (size_t i = 0; i < stripAreas.size(); ++i)
    {
        if (gapBefore[i])
            x += gap;
        const auto cellWidth = QvLayout::part (fractions[i], w);
        stripAreas[i] = { x, inner.getY(), cellWidth, inner.getHeight() };
        x += cellWidth;
    }

    // x is now the right end of the last cell: with a width of 1000 and x at 940, each cell moves
    // right by 30.
    const auto shift = (getWidth() - x) / 2;
    for (auto& area : stripAreas)
        area.translate (shift, 0);
}

void GrooveCtrlMenuPanel::resized()
{
    computeLayout();
    // Index 1 is the empty cell and gets no button; the other indices must keep the order of the
    // fractions.
    importButton.setBounds (stripAreas[0]);
    prevButton.setBounds (stripAreas[2]);
    nameButton.setBounds (stripAreas[3]);
    nextButton.setBounds (stripAreas[4]);
    saveButton.setBounds (stripAreas[5]);
    saveAsButton.setBounds (stripAreas[6]);
}
