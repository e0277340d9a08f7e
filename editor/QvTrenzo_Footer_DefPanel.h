/*
 * Declares a page whose components, layout rectangles and parameter attachments are all direct
 * members, so their order of declaration also settles how they are torn down. Looks come first,
 * then the components that use them, then the attachments that refer to those components; C++
 * destroys them in the reverse order. The public rectangles are results of computeLayout(), and
 * writing to them moves nothing until resized() runs.
 */
#pragma once
#include "core/QvButtonAttachment.h"
#include "core/QvSliderAttachment.h"
#include "laf/QvCLAF_LimBypButton.h"
#include "laf/QvCLAF_OutKnob.h"
#include "laf/QvCLAF_OutLockButton.h"
#include "laf/QvCLAF_ParamNameLabel.h"
#include "laf/QvCLAF_SectionLabel.h"
#include "laf/QvCLAF_TickButton.h"
#include "laf/QvLevelMeterUnit.h"
#include "laf/QvTrenzo_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>
#include <vector>

/** The footer's output page: width, gain and level, the limiter and effect-bypass switches, the
    lock that keeps them through preset loads, the slice-index option and the level meters. */
class QvTrenzo_Footer_DefPanel : public QvTrenzo_GuiBase
{
public:
    /** A width knob that snaps to its centre (100 %) when dragged close to it. */
    class SnapSlider_Center : public juce::Slider
    {
    public:
        double snapValue (double attemptedValue, DragMode dragMode) override;
    };

    /* The two feeds go straight to the meter unit. The flag only sets the first state of the
       slice-index button. */
    QvTrenzo_Footer_DefPanel (juce::AudioProcessorValueTreeState& state, QvMeterFeed& leftMeter, QvMeterFeed& rightMeter,
                              bool sliceIndexOption);
    ~QvTrenzo_Footer_DefPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    juce::Slider& getWidthKnob() noexcept           { return widthKnob; }
    juce::Slider& getGainKnob() noexcept            { return gainKnob; }
    juce::Slider& getLevelKnob() noexcept           { return levelKnob; }
    juce::TextButton& getLimiterButton() noexcept   { return limiterButton; }
    juce::TextButton& getBypassButton() noexcept    { return bypassButton; }
    juce::TextButton& getLockButton() noexcept      { return lockButton; }
    juce::ToggleButton& getSliceIndexOption() noexcept { return sliceIndexButton; }
    juce::Label& getSectionLabel() noexcept         { return sectionLabel; }
    /* The index must be 0 to 2; it is not checked. */
    juce::Label& getNameLabel (int index) noexcept  { return nameLabels[(size_t) index]; }
    QvLevelMeterUnit& getMeterUnit() noexcept       { return meterUnit; }

    juce::Rectangle<int> meterArea;
    std::array<juce::Rectangle<int>, 3> knobAreas;
    /* Index 0 is the limiter and 1 the effect bypass. */
    juce::Array<juce::Rectangle<int>> switchAreas;
    juce::Rectangle<int> sectionArea;
    juce::Array<juce::Rectangle<int>> nameAreas;
    juce::Rectangle<int> lockArea, sliceIndexArea;

private:
    void lockClicked();
    void sliceIndexClicked();

    /* Each look is one instance shared by all holders of the same type, and lives as long as any
       of them does. A colour set on a look itself would therefore show in other panels, so colours
       are set on the components. */
    juce::SharedResourcePointer<QvCLAF_ParamNameLabel> nameLook;
    juce::SharedResourcePointer<QvCLAF_SectionLabel> sectionLook;
    juce::SharedResourcePointer<QvCLAF_OutKnob> knobLook;
    juce::SharedResourcePointer<QvCLAF_LimBypButton> switchLook;
    juce::SharedResourcePointer<QvCLAF_OutLockButton> lockLook;
    juce::SharedResourcePointer<QvCLAF_TickButton> tickLook;

    juce::Label sectionLabel;
    std::array<juce::Label, 3> nameLabels;
    SnapSlider_Center widthKnob;
    juce::Slider gainKnob, levelKnob;
    juce::TextButton limiterButton, bypassButton, lockButton;
    juce::ToggleButton sliceIndexButton;
    QvLevelMeterUnit meterUnit;
    /* Initialised before the constructor's body runs, which reads it by the same index as
       nameLabels. */
    const juce::StringArray knobCaptions { "Width", "Gain", "Level" };

    /* Holds entries only for parameters that were found, so a position here does not identify a
       control. */
    std::vector<std::unique_ptr<QvSliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<QvButtonAttachment>> buttonAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_Footer_DefPanel)
};
