#pragma once
#include "laf/QvCLAF_Base.h"

#include <optional>
#include <utility>

/** Look of the output footer's width, gain and level sliders: a horizontal track with a marker
    hanging from the top edge and the range's end values printed underneath. The dry/wet
    slider of the comb panel is drawn by the same routine with its own proportions. */
class QvCLAF_OutKnob : public QvCLAF_Base
{
public:
    QvCLAF_OutKnob();
    ~QvCLAF_OutKnob() override;

    /** The left and right end labels for a slider name; empty for a slider with none. */
    static std::optional<std::pair<juce::String, juce::String>> endLabelsFor (const juce::String& sliderName);

    /** The proportions that tell the output sliders and the dry/wet slider apart. */
    struct Style
    {
        float tickBoxInset;      // of H, off the top and bottom of the tick box
        float thumbWidth;        // of the slider's thumb radius
        float trackFraction;     // of the height, for the track's width ...
        float trackLimit;        // ... up to this
        float tickThickness;
        bool innerLine;          // a darker line inside the track
    };
    static void drawHorizontal (juce::Graphics& g, juce::Slider& slider, int x, int y, int width, int height,
                                float sliderPos, const Style& style,
                                const std::optional<std::pair<juce::String, juce::String>>& labels, bool tick);

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_OutKnob)
};
