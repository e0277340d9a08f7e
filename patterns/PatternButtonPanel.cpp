/*
 * Keeps a grid of radio buttons and a hidden slider, which carries the pattern parameter, in step.
 * A click runs buttonChosen, which sets the slider; a parameter change moves the slider and runs
 * sliderMoved, which lights the button. currentIndex is shared by both paths and ends the round
 * trip, so each must update it before passing the change on.
 */
#include "patterns/PatternButtonPanel.h"

#include "laf/QvLayout.h"

namespace
{
int snapshotOf (double sliderValue) noexcept
{
    // Limits first, then truncates: 30 gives 23 and -1 gives 0, so the result can index the
    // buttons directly.
    return (int) juce::jlimit (0.0, (double) (PatternButtonPanel::numButtons - 1), sliderValue);
}

/** The 24 buttons join into one block of two rows of 12. */
int snapshotEdges (int i) noexcept
{
    // True for the second row, whose upper edge touches the first: button 12 joins on top and
    // right, button 11 on bottom and left.
    const auto top = i >= 12;
    const auto column = i % 12;
    int edges = top ? juce::Button::ConnectedOnTop : juce::Button::ConnectedOnBottom;
    if (column > 0)
        edges |= juce::Button::ConnectedOnLeft;
    if (column < 11)
        edges |= juce::Button::ConnectedOnRight;
    return edges;
}
} // namespace

PatternButtonPanel::PatternButtonPanel (juce::AudioProcessorValueTreeState& state)
{
    const auto& colours = *palette;
    const auto light = colours[QvColourPalette::light];

    for (int i = 0; i < numButtons; ++i)
    {
        auto& button = buttons[(size_t) i];
        addAndMakeVisible (button);
        button.setRadioGroupId (1000);
        button.setButtonText (juce::String (i + 1));
        button.setLookAndFeel (&buttonLook.get());
        button.setClickingTogglesState (true);
        button.setTooltip ("Pattern Snapshot: Changes the snapshot of step value pattern. Right click > copy&paste patterns");
        button.setColour (juce::TextButton::buttonOnColourId, light.brighter (0.1f));
        button.setColour (juce::TextButton::buttonColourId, colours[QvColourPalette::controlBackground]);
        button.setColour (juce::TextButton::textColourOffId, light.darker (0.35f));
        button.setColour (juce::TextButton::textColourOnId, colours[QvColourPalette::controlBackground]);
        button.index = i;
        button.setConnectedEdges (snapshotEdges (i));
        button.onClick = [this, i] { buttonChosen (i); };
    }

    snapSlider.setName ("Snap Button");
    snapSlider.setRange (0.0, numButtons - 1, 1.0); // the parameter's own range, bound or not
    snapSlider.onValueChange = [this] { sliderMoved(); };

    snapAttachment = std::make_unique<QvSliderAttachment> (state, "ptrn_snap", snapSlider);
    // The button is lit explicitly because sliderMoved returns early when the index equals
    // currentIndex: a stored value of 0 would otherwise leave no button lit.
    currentIndex = snapshotOf (snapSlider.getValue());
    lightButton (currentIndex);
    // Holds because paint fills the whole panel.
    setOpaque (true);
}

PatternButtonPanel::~PatternButtonPanel()
{
    snapAttachment.reset();
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void PatternButtonPanel::buttonChosen (int index)
{
    // The radio group also reports the button it has just switched off.
    if (! buttons[(size_t) index].getToggleState() || index == currentIndex)
        return;

    // Must come before setValue: its synchronous notification enters sliderMoved, which then finds
    // the index unchanged and stops.
    currentIndex = index;
    snapSlider.setValue (index, juce::sendNotificationSync);
}

void PatternButtonPanel::sliderMoved()
{
    const auto index = snapshotOf (snapSlider.getValue());
    if (index == currentIndex)
        return;

    currentIndex = index;
    lightButton (index);
}

void PatternButtonPanel::lightButton (int index)
{
    // The radio group still switches the previously lit button off, though no click is reported.
    buttons[(size_t) index].setToggleState (true, juce::dontSendNotification);
}

void PatternButtonPanel::computeLayout()
{
    storeLayoutBounds();
    buttonAreas.clearQuick();

    const auto w = juce::jmax (0, getWidth() - 2);
    const auto bw = QvLayout::part (0.081f, w);
    const auto bh = QvLayout::part (0.5f, getHeight());
    // Centres the block in what rounding and the 0.081 share leave over: with w at 1000 and bw at
    // 81, 28 pixels remain and x0 is 15. Button 13 is then column 1 of the second row, at x 96.
    const auto x0 = 1 + (w - 12 * bw) / 2;

    for (int i = 0; i < numButtons; ++i)
        buttonAreas.add ({ x0 + (i % 12) * bw, 1 + (i / 12) * bh, bw, bh });
}

void PatternButtonPanel::resized()
{
    computeLayout();
    for (int i = 0; i < numButtons; ++i)
        buttons[(size_t) i].setBounds (buttonAreas[i]);
}

void PatternButtonPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::panelGrey]);
}
