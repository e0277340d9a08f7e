/*
 * Hosts three footer pages, one shown and enabled at a time, beside a column of radio buttons that
 * picks it. The first page comes from the saved state. A click switches the page at once and
 * starts a short timer, whose callback hands the choice to the processor. The same index, 0 to 2,
 * addresses the buttons, the pages and the stored value, so their orders have to agree.
 */
#include "editor/QvTrenzo_FooterPanelMain.h"

#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "laf/QvLayout.h"

#include <cmath>

using QvLayout::part;

namespace
{
int storedPage (juce::AudioProcessorValueTreeState& state)
{
    // A missing "uistate" child or property gives 0. Fractions are cut and outliers clamped: 1.6
    // gives 1, 7 gives 2 and -1 gives 0. Non-finite values are caught first, since converting them
    // to int is undefined.
    const auto stored = (double) state.state.getChildWithName ("uistate").getProperty ("footer_panel", 0.0);
    return std::isfinite (stored) ? (int) juce::jlimit (0.0, 2.0, stored) : 0;
}
} // namespace

QvTrenzo_FooterPanelMain::QvTrenzo_FooterPanelMain (juce::AudioProcessorValueTreeState& state, QvMeterFeed& leftMeter,
                                                    QvMeterFeed& rightMeter, juce::Value chainerPosition,
                                                    juce::MidiKeyboardState& keyboardState, bool sliceIndexOption)
    : outputPanel (state, leftMeter, rightMeter, sliceIndexOption),
      patternPanel (state, chainerPosition),
      midiPanel (state, keyboardState)
{
    const auto stored = storedPage (state);

    addAndMakeVisible (outputPanel);
    addAndMakeVisible (patternPanel);
    addAndMakeVisible (midiPanel);

    const auto& colours = *palette;
    const auto light = colours[QvColourPalette::light];
    const juce::StringArray texts { "MAIN", "PATTERN", "MIDI" };

    for (int i = 0; i < 3; ++i)
    {
        auto& button = pageButtons[(size_t) i];
        addAndMakeVisible (button);
        button.setButtonText (texts[i]);
        // Within one parent, switching on a button of the group switches the others off, so
        // timerCallback finds the latest choice.
        button.setRadioGroupId (1000);
        button.setLookAndFeel (&selectorLook.get());
        button.setClickingTogglesState (true);
        button.setTooltip ("Panel Change Button  :  changes main/pattern setting panels");
        button.setColour (juce::TextButton::buttonOnColourId, colours[QvColourPalette::scrollThumb].darker (0.1f));
        button.setColour (juce::TextButton::buttonColourId, light.darker (0.95f));
        button.setColour (juce::TextButton::textColourOffId, light.darker (1.8f));
        button.setColour (juce::TextButton::textColourOnId, light);
        button.onClick = [this, i]
        {
            // Starting a running timer restarts its countdown, so several clicks less than 50 ms
            // apart lead to one write, of the last page.
            showPage (i);
            startTimer (50);
        };
    }

    // Set silently so that restoring the page doesn't count as a click and write the value back;
    // the page is therefore shown by hand.
    pageButtons[(size_t) stored].setToggleState (true, juce::dontSendNotification);
    showPage (stored);
    setOpaque (true);
}

QvTrenzo_FooterPanelMain::~QvTrenzo_FooterPanelMain()
{
    stopTimer();

    for (auto& button : pageButtons)
        button.setLookAndFeel (nullptr);
}

juce::Component& QvTrenzo_FooterPanelMain::page (int index) noexcept
{
    if (index == outputPage)
        return outputPanel;
    if (index == patternPage)
        return patternPanel;
    // Any index other than the first two lands here.
    return midiPanel;
}

void QvTrenzo_FooterPanelMain::showPage (int index)
{
    for (int k = 0; k < 3; ++k)
    {
        auto& p = page (k);
        const auto shown = k == index;
        // Has to be read before setEnabled changes it, because the layout call below depends on
        // the old state.
        const auto wasEnabled = p.isEnabled();

        p.setVisible (shown);
        p.setEnabled (shown);

        auto* parent = p.getParentComponent();
        // Only a page that goes from disabled to enabled is laid out again. Its bounds haven't
        // changed, so JUCE wouldn't call resized by itself. Under a disabled parent the page still
        // counts as disabled, and the call is left out.
        if (shown && ! wasEnabled && (parent == nullptr || parent->isEnabled()))
            p.resized();
    }
}

void QvTrenzo_FooterPanelMain::timerCallback()
{
    // Makes the timer fire once per click instead of every 50 ms.
    stopTimer();

    for (int i = 0; i < 3; ++i)
    {
        if (pageButtons[(size_t) i].getToggleState())
        {
            if (auto* editor = findParentComponentOfClass<QvtrenzoAudioProcessorEditor>())
                editor->getProcessor()->setFooterPanel ((float) i);
            return;
        }
    }
}

void QvTrenzo_FooterPanelMain::computeLayout()
{
    storeLayoutBounds();
    buttonAreas.clearQuick();

    const auto w = getWidth();
    const auto h = getHeight();
    const auto bw = part (0.11f, w);
    const auto bh = part (0.3333f, h - 1);

    buttonAreas.add ({ 0, 1, bw, bh });
    buttonAreas.add ({ 0, 1 + bh, bw, bh });
    // The last row takes what is left, so rounding leaves no strip at the bottom: with h = 101 and
    // bh = 33 the rows start at 1, 34 and 67, and the last is 34 high.
    buttonAreas.add ({ 0, 1 + 2 * bh, bw, juce::jmax (0, h - 1 - 2 * bh) });

    // The page starts one pixel to the right of the buttons, leaving room for the divider.
    pageArea = { bw + 1, 0, juce::jmax (0, w - bw - 1), h };

    borderPath.clear();
    juce::Path top, divider;
    // addLineSegment adds the outline of a thin bar, which is why paint fills the path instead of
    // stroking it.
    top.addLineSegment ({ 0.0f, 0.0f, (float) w, 0.0f }, 1.5f);
    divider.addLineSegment ({ (float) bw, 1.0f, (float) bw, (float) h }, 1.5f);
    borderPath.addPath (top);
    borderPath.addPath (divider);
}

void QvTrenzo_FooterPanelMain::resized()
{
    computeLayout();

    // Hidden pages get their bounds too, so a later switch needs no new bounds.
    outputPanel.setBounds (pageArea);
    patternPanel.setBounds (pageArea);
    midiPanel.setBounds (pageArea);

    for (int i = 0; i < 3; ++i)
        pageButtons[(size_t) i].setBounds (buttonAreas[i]);
}

void QvTrenzo_FooterPanelMain::paint (juce::Graphics& g)
{
    const auto grey = (*palette)[QvColourPalette::panelGrey];
    g.fillAll (grey);
    g.setColour (grey.darker (0.15f));
    g.fillPath (borderPath);
}
