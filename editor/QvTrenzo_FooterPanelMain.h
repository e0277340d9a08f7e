#pragma once
#include "editor/QvTrenzo_Footer_DefPanel.h"
#include "editor/QvTrenzo_Footer_MidiPanel.h"
#include "laf/QvCLAF_PanelSelButton.h"
#include "laf/QvTrenzo_GuiBase.h"
#include "patterns/QvTrenzo_Footer_PatternPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The strip along the bottom of the editor: a column of page buttons, "MAIN", "PATTERN" and
    "MIDI", beside the output page, the pattern page or the MIDI-trigger page. The page shown is
    kept in the state (uistate footer_panel) 50 ms after a click, and opens again with the next
    editor. */
class QvTrenzo_FooterPanelMain : public QvTrenzo_GuiBase
{
public:
    enum Page { outputPage = 0, patternPage = 1, midiPage = 2 };

    QvTrenzo_FooterPanelMain (juce::AudioProcessorValueTreeState& state, QvMeterFeed& leftMeter, QvMeterFeed& rightMeter,
                              juce::Value chainerPosition, juce::MidiKeyboardState& keyboardState,
                              bool sliceIndexOption);
    ~QvTrenzo_FooterPanelMain() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void timerCallback() override;

    /** Forwards a restore's re-read to the MIDI-trigger page. */
    void refreshFromState (juce::AudioProcessorValueTreeState& state) { midiPanel.refreshFromState (state); }

    /** Shows and enables page `index` only; an index outside the pages hides them all. */
    void showPage (int index);

    juce::TextButton& getPageButton (int index) noexcept    { return pageButtons[(size_t) index]; }
    QvTrenzo_Footer_DefPanel& getOutputPage() noexcept      { return outputPanel; }
    QvTrenzo_Footer_PatternPanel& getPatternPage() noexcept { return patternPanel; }
    QvTrenzo_Footer_MidiPanel& getMidiPage() noexcept       { return midiPanel; }

    juce::Array<juce::Rectangle<int>> buttonAreas;
    juce::Path borderPath;
    juce::Rectangle<int> pageArea;

private:
    juce::Component& page (int index) noexcept;

    juce::SharedResourcePointer<QvCLAF_PanelSelButton> selectorLook;
    std::array<juce::TextButton, 3> pageButtons;
    QvTrenzo_Footer_DefPanel outputPanel;
    QvTrenzo_Footer_PatternPanel patternPanel;
    QvTrenzo_Footer_MidiPanel midiPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_FooterPanelMain)
};
