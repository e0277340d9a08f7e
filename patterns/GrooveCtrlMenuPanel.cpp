#include "patterns/GrooveCtrlMenuPanel.h"

#include "core/QvEditorServices.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "patterns/QvPelmark_MainPanel.h"

GrooveCtrlMenuPanel::GrooveCtrlMenuPanel()
{
    const juce::Colour body (0xff517c63);
    for (auto* button : { &prevButton, &nextButton, &nameButton, &saveButton, &saveAsButton })
    {
        button->setName (button->getButtonText());
        button->setLookAndFeel (&buttonLook.get());
        button->setColour (juce::TextButton::buttonColourId, body);
        button->setColour (juce::TextButton::buttonOnColourId, body);
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff3e5f4c));
        button->setColour (juce::TextButton::textColourOffId, (*palette)[QvColourPalette::light]);
        addAndMakeVisible (*button);
    }

    saveButton.setTooltip ("Save  :  overwrites current active preset");
    saveAsButton.setTooltip ("Save as  :  creates a new preset with a new name");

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
    for (auto* button : { &prevButton, &nextButton, &nameButton, &saveButton, &saveAsButton })
        button->setLookAndFeel (nullptr);
}

void GrooveCtrlMenuPanel::stepPreset (bool forward)
{
    if (auto* page = findParentComponentOfClass<QvPelmark_MainPanel>())
    {
        const auto index = page->neighbourPresetIndex (forward);
        if (index >= 0)
            page->loadPreset (index);
    }
}

void GrooveCtrlMenuPanel::setPresetName (const juce::String& name)
{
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
                                       if (safeStrip == nullptr || result <= 0)
                                           return;
                                       if (auto* owner = safeStrip->findParentComponentOfClass<QvPelmark_MainPanel>())
                                           owner->presetMenuResult (result, safeStrip.getComponent());
                                   });

    nameButton.setState (juce::Button::buttonNormal);
}

void GrooveCtrlMenuPanel::computeLayout()
{
    storeLayoutBounds();

    const auto inner = getLocalBounds().reduced (1);
    const auto w = inner.getWidth();
    const auto gap = (int) (0.01f * (float) w);
    const float fractions[] = { 0.045f, 0.31f, 0.045f, 0.12f, 0.16f };
    const bool gapBefore[] = { false, false, false, true, true };

    auto x = inner.getX();
    for (size_t i = 0; i < stripAreas.size(); ++i)
    {
        if (gapBefore[i])
            x += gap;
        const auto cellWidth = (int) (fractions[i] * (float) w);
        stripAreas[i] = { x, inner.getY(), cellWidth, inner.getHeight() };
        x += cellWidth;
    }

    const auto shift = (getWidth() - x) / 2;
    for (auto& area : stripAreas)
        area.translate (shift, 0);
}

void GrooveCtrlMenuPanel::resized()
{
    computeLayout();
    prevButton.setBounds (stripAreas[0]);
    nameButton.setBounds (stripAreas[1]);
    nextButton.setBounds (stripAreas[2]);
    saveButton.setBounds (stripAreas[3]);
    saveAsButton.setBounds (stripAreas[4]);
}
