#pragma once
#include "fxpanels/QvFxPanelBase.h"
#include <array>

/** The text of a delay tap's time: the note value when synced, otherwise the time the delay plays,
    floored to whole milliseconds. */
juce::String delayTimeText (float value, bool synced);
/** The note value a synced tap plays at a knob value, from "1/128" to "1/1". */
juce::String delaySyncName (double value);

/** The panel of the stereo delay: two painted time labels in the top-left cell, the two tap times,
    FB, HP, LP, GAIN and DRY/WET, and the sync and cross-feedback switches under the top row. */
class QvFxPanel_Delay : public QvFxPanelBase
{
public:
    QvFxPanel_Delay();
    ~QvFxPanel_Delay() override;

    juce::ValueTree getStateTree() override;
    /** The switches take their values at once; the knobs take theirs at once too but hand them to
        their parameters, and the labels follow, a message loop turn later. */
    void loadFromTree (const juce::ValueTree& tree) override;
    /** Binds every control and writes both time labels. */
    void attachParameters (juce::AudioProcessorValueTreeState& state);
    /** The knobs wait while the effect is off; the switches always work. */
    void updateEnabledState() override;
    /** Rewrites the left or right tap's label from its knob and sync switch. */
    void updateTimeLabel (bool left);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    const juce::Array<juce::Rectangle<int>>& getButtonAreas() const noexcept { return buttonAreas; }
    const std::array<juce::Rectangle<int>, 2>& getTimeLabelAreas() const noexcept { return timeLabelAreas; }
    const std::array<juce::String, 2>& getTimeTexts() const noexcept { return timeTexts; }

private:
    enum Option
    {
        syncLeft,
        syncRight,
        crossFeedback
    };

    /** TIME L, TIME R, FB, HP, LP, GAIN, then DRY/WET. */
    juce::Array<juce::Slider*> knobList();
    std::vector<TreeEntry> treeEntries();

    juce::Array<juce::Rectangle<int>> buttonAreas;
    std::array<juce::Rectangle<int>, 2> timeLabelAreas;
    std::array<juce::String, 2> timeTexts;
    juce::Slider timeLeftKnob, timeRightKnob, feedbackKnob, hpKnob, lpKnob, gainKnob;
    SnapSlider_Center dryWetKnob;
    std::array<juce::TextButton, 3> optionButtons;
    std::vector<std::unique_ptr<QvSliderAttachment>> knobAttachments;
    std::unique_ptr<QvButtonAttachment> onOffAttachment;
    std::array<std::unique_ptr<QvButtonAttachment>, 3> optionAttachments;
    const juce::StringArray paramIds { "fx_delay_onoff", "fx_delay_timel",     "fx_delay_timer",     "fx_delay_fb",
                                       "fx_delay_hp",    "fx_delay_lp",        "fx_delay_gain",      "fx_delay_timelsync",
                                       "fx_delay_timersync", "fx_delay_fbx",   "fx_delay_mix" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Delay)
};
