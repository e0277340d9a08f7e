/*
 * Builds sixteen rotary knobs that handle their own mouse input and are wired to the base's
 * continuous Shift copy; attach() then binds each to its step's pitch parameter.
 */
#include "grid/QvGridStepPitch.h"

QvGridStepPitch::QvGridStepPitch()
{
    const auto& colours = *palette;

    for (int i = 0; i < numSteps; ++i)
    {
        auto& knob = knobs[(size_t) i];
        addAndMakeVisible (knob);
        knob.setLookAndFeel (&look.get());
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // JUCE measures these angles clockwise from the top, so the sweep runs from 234 to 486
        // degrees. Its middle is 2.0 pi, straight up, and the final true stops a drag at either
        // end instead of wrapping.
        knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
        knob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        knob.setColour (juce::Slider::backgroundColourId, colours[QvColourPalette::controlBackground]);
        knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xffaaaaaa));
        knob.setColour (juce::Slider::textBoxTextColourId, colours[QvColourPalette::light].brighter (0.1f));
        knob.setColour (juce::Slider::trackColourId, colours[QvColourPalette::pitchTrack]);
        knob.setTooltip ("Step Pitch: sets the pitch(playback speed) of this step. Press&hold Shift key > changes all step values");
        wireContinuousShift (knob, i);
    }

    setUpRow ("pitch", "grid_pitchstep", 5, ShiftVariant::continuous);
}

QvGridStepPitch::~QvGridStepPitch()
{
    // The attachments refer to the knobs, so they go before the knobs are touched.
    attachments.clear();
    for (auto& knob : knobs)
        knob.setLookAndFeel (nullptr);
}

void QvGridStepPitch::attach (juce::AudioProcessorValueTreeState& state)
{
    attachSteps<QvSliderAttachment, juce::Slider> (state, attachments);
}
