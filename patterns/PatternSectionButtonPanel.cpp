/*
 * Lets the user pick a step section with radio buttons backed by a slider, and tells the enclosing
 * QvTrenzo_Footer_PatternPanel which section to show. A click sets the slider, and a slider change
 * from elsewhere arrives in sliderMoved; both paths end in showSection, with currentSection
 * keeping a click from being handled twice. The constructor neither binds the parameter nor lights
 * a button: that waits for attachToState, which should run once the panel sits inside its page, as
 * the page is found by walking up the parents.
 */
#include "patterns/PatternSectionButtonPanel.h"

#include "laf/QvLayout.h"
#include "patterns/QvTrenzo_Footer_PatternPanel.h"

namespace
{
int sectionOf (double sliderValue) noexcept
{
    // Limits before truncating, so 7 gives section 3 and -1 gives section 0.
    return (int) juce::jlimit (0.0, (double) (PatternSectionButtonPanel::numSections - 1), sliderValue);
}
} // namespace

PatternSectionButtonPanel::PatternSectionButtonPanel()
{
    const auto& colours = *palette;
    const auto light = colours[QvColourPalette::light];
    const juce::StringArray texts { "1 - 16", "17 - 32", "33 - 48", "49 - 64" };

    for (int i = 0; i < numSections; ++i)
    {
        auto& button = buttons[(size_t) i];
        addAndMakeVisible (button);
        // JUCE applies a radio group among the children of one parent, so the same id in another
        // panel does not interfere.
        button.setRadioGroupId (1000);
        button.setName ("section"); // the look draws these in the section style
        button.setButtonText (texts[i]);
        button.setLookAndFeel (&buttonLook.get());
        button.setClickingTogglesState (true);
        button.setTooltip ("Chainer Step Section  :  changes step sections of pattern chainer");
        button.setColour (juce::TextButton::buttonOnColourId, light.brighter (0.1f));
        button.setColour (juce::TextButton::buttonColourId, colours[QvColourPalette::controlBackground]);
        button.setColour (juce::TextButton::textColourOffId, light.darker (0.35f));
        button.setColour (juce::TextButton::textColourOnId, colours[QvColourPalette::controlBackground]);
        // The buttons stack in one column: the first joins only below, the last only above, and
        // those between on both edges.
        button.setConnectedEdges (i == 0 ? juce::Button::ConnectedOnBottom
                                  : i == numSections - 1 ? juce::Button::ConnectedOnTop
                                                         : juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
        button.onClick = [this, i] { buttonChosen (i); };
    }

    sectionSlider.setName ("Snap Button");
    sectionSlider.setRange (0.0, numSections - 1, 1.0);
    sectionSlider.onValueChange = [this] { sliderMoved(); };
}

PatternSectionButtonPanel::~PatternSectionButtonPanel()
{
    // Also fine when attachToState was never called, as the pointer is then empty.
    sectionAttachment.reset();
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void PatternSectionButtonPanel::attachToState (juce::AudioProcessorValueTreeState& state)
{
    sectionAttachment = std::make_unique<QvSliderAttachment> (state, "ptrn_chn_sec", sectionSlider);
    // Read and shown explicitly, since sliderMoved skips a value equal to currentSection and could
    // leave no button lit.
    currentSection = sectionOf (sectionSlider.getValue());
    showSection (currentSection);
}

// A click on the section already lit passes through too and makes the page show it again.
void PatternSectionButtonPanel::buttonChosen (int index)
{
    // The radio group also reports the button it has just switched off.
    if (! buttons[(size_t) index].getToggleState())
        return;

    // Set before the slider, whose synchronous callback would otherwise call showSection a second
    // time.
    currentSection = index;
    sectionSlider.setValue (index, juce::sendNotificationSync);
    showSection (index);
}

void PatternSectionButtonPanel::sliderMoved()
{
    const auto section = sectionOf (sectionSlider.getValue());
    if (section == currentSection)
        return;

    currentSection = section;
    showSection (section);
}

void PatternSectionButtonPanel::showSection (int section)
{
    buttons[(size_t) section].setToggleState (true, juce::dontSendNotification);
    // Without a page above it the panel still lights the button, and only the page's update is
    // left out.
    if (auto* page = findParentComponentOfClass<QvTrenzo_Footer_PatternPanel>())
        page->showSection (section);
}

void PatternSectionButtonPanel::computeLayout()
{
    storeLayoutBounds();
    buttonAreas.clearQuick();

    const auto e = juce::jmax (0, getHeight() - 2);
    const auto bh = QvLayout::part (0.246f, e);
    // Each button takes just under a quarter of the height, and the remainder is split above and
    // below: with e at 200 and bh at 49, 4 pixels are left and y0 is 3.
    const auto y0 = 1 + (e - numSections * bh) / 2;

    for (int i = 0; i < numSections; ++i)
        buttonAreas.add ({ 1, y0 + i * bh, juce::jmax (0, getWidth() - 2), bh });
}

void PatternSectionButtonPanel::resized()
{
    computeLayout();
    for (int i = 0; i < numSections; ++i)
        buttons[(size_t) i].setBounds (buttonAreas[i]);
}
