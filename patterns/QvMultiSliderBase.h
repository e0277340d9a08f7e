#pragma once
#include "core/QvSliderAttachment.h"
#include "laf/QvCLAF_TableSlider.h"
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <memory>

/** Four vertical bars edited as one surface. The bars take no clicks: the panel hands a press to
    the bar under the pointer, a drag to every bar the pointer crosses (as a press, so each takes
    the pointer's height), the release to all four, and the wheel to the bar under the pointer. */
class QvMultiSliderBase : public QvTrenzo_GuiBase
{
public:
    static constexpr int numBars = 4;

    ~QvMultiSliderBase() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics&) override {}
    void resized() override;
    void computeLayout() override;

    /** Binds bar i to its parameter; an older attachment is replaced. */
    void attachSliders (juce::AudioProcessorValueTreeState& state);

    /** The bar whose rectangle holds the point (left and top edges inside, right and bottom
        outside), or none. */
    juce::Slider* barAt (juce::Point<float> position);

    juce::Slider& getBar (int index) { return weightBars[(size_t) index]; }
    const juce::Array<juce::Rectangle<int>>& getBarAreas() const noexcept { return barAreas; }

    /** The four columns of a surface `width` wide, each 0.235 of it with gaps of 0.02, centred,
        at `y` and `height`. The accent numbers stand in the same columns as the bars. */
    static juce::Array<juce::Rectangle<int>> columns (int width, int y, int height);

protected:
    QvMultiSliderBase();

    /** The parameter bar `index` (0..3) is bound to. */
    virtual juce::String parameterIdFor (int index) const = 0;

    void setBarColour (int colourId, juce::Colour colour);

private:
    juce::SharedResourcePointer<QvCLAF_TableSlider> look;
    juce::Array<juce::Rectangle<int>> barAreas;
    std::array<juce::Slider, numBars> weightBars;
    std::array<std::unique_ptr<QvSliderAttachment>, numBars> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvMultiSliderBase)
};
