#pragma once
#include "laf/QvCLAF_RndRstButton.h"
#include "laf/QvCLAF_TickButton.h"
#include "patterns/QvRndSetallRotDup_Base.h"

/** ROTATE: ten row toggles; "<" and ">" shift the ticked rows one step earlier or later inside
    the sequence window, each as one undo step. The toggles live in `stepctrl`. */
class QvTrenzo_RotPanel : public QvRndSetallRotDup_Base
{
public:
    QvTrenzo_RotPanel();
    ~QvTrenzo_RotPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void handleAsyncUpdate() override;

    /** Sets the ten rotate toggles from stepctrl. */
    void loadFromState (juce::AudioProcessorValueTreeState& state);

    bool isRowOn (int row) const noexcept { return targetToggles[(size_t) row].getToggleState(); }

    juce::ToggleButton& getTargetToggle (int row) noexcept { return targetToggles[(size_t) row]; }
    juce::TextButton& getEarlierButton() noexcept          { return earlierButton; }
    juce::TextButton& getLaterButton() noexcept            { return laterButton; }

    static const juce::StringArray rowKeys;

private:
    void rotate (int mode);

    juce::SharedResourcePointer<QvCLAF_TickButton> tickLook;
    juce::SharedResourcePointer<QvCLAF_RndRstButton> buttonLook;
    ToggleAreas toggleAreas;
    std::array<juce::Rectangle<int>, 2> buttonAreas;
    Toggles targetToggles;
    juce::TextButton earlierButton, laterButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_RotPanel)
};
