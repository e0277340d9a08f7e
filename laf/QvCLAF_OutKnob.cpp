/*
 * Draws a horizontal slider as a label row, a track with an optional centre tick, and a marker
 * pointing down at the track. JUCE enters through drawLinearSlider, which picks end labels by the
 * slider's name and hands them to the static drawHorizontal with a fixed set of proportions. The
 * routine keeps no state, so another look can call it with its own Style. Later steps paint over
 * earlier ones, so their order decides what stays visible.
 */
#include "laf/QvCLAF_OutKnob.h"

QvCLAF_OutKnob::QvCLAF_OutKnob() = default;
QvCLAF_OutKnob::~QvCLAF_OutKnob() = default;

// Names are matched exactly, case included. Any other name gives nullopt, which makes
// drawHorizontal skip the label step.
std::optional<std::pair<juce::String, juce::String>> QvCLAF_OutKnob::endLabelsFor (const juce::String& sliderName)
{
    if (sliderName == "width")
        return std::pair<juce::String, juce::String> { "0%", "200%" };
    if (sliderName == "gain")
        return std::pair<juce::String, juce::String> { "0dB", "12dB" };
    if (sliderName == "level")
        return std::pair<juce::String, juce::String> { "-60dB", "0dB" };
    return std::nullopt;
}

void QvCLAF_OutKnob::drawHorizontal (juce::Graphics& g, juce::Slider& slider, int x, int y, int width, int height,
                                     float sliderPos, const Style& style,
                                     const std::optional<std::pair<juce::String, juce::String>>& labels, bool tick)
{
    const auto thumbColour = slider.findColour (juce::Slider::thumbColourId);
    const auto w = slider.getWidth();
    const auto h = slider.getHeight();
    const juce::Rectangle<int> all (0, 0, w, h);
    const auto labelBand = all.withTrimmedTop ((int) (0.7f * (float) h));
    // The box is centred by taking the same margin off both sides: a width of 200 gives x 95 and
    // width 10, so the tick stands at 100.
    const auto tickX = (int) (0.475f * (float) w);
    const juce::Rectangle<int> tickBox (tickX, (int) (0.55f * (float) h), juce::jmax (0, w - 2 * tickX),
                                        juce::jmax (0, h - 2 * (int) (style.tickBoxInset * (float) h)));

    const auto trackY = (float) y + 0.5f * (float) height;
    const juce::Line<float> track ((float) x, trackY, (float) (x + width), trackY);

    // Being static, the routine has no look of its own to ask, so the thumb radius comes from the
    // look the slider is using.
    const auto hw = style.thumbWidth * (float) slider.getLookAndFeel().getSliderThumbRadius (slider);
    const auto q = (float) (int) (0.25f * (float) h);
    juce::Path thumb;
    thumb.startNewSubPath (sliderPos, trackY);
    thumb.lineTo (sliderPos - hw, q);
    thumb.lineTo (sliderPos - hw, 1.0f);
    thumb.lineTo (sliderPos + hw, 1.0f);
    thumb.lineTo (sliderPos + hw, q);
    thumb.lineTo (sliderPos, 0.9f * trackY);
    thumb.closeSubPath();
    const juce::ColourGradient thumbGradient (thumbColour.brighter (0.2f), 0.0f, 0.0f, thumbColour.darker (0.2f), 0.0f,
                                              thumb.getBounds().getHeight(), false);

    if (labels.has_value())
    {
        // The text follows the label band: a height of 40 leaves a band of 12 and a 9.6 point
        // font.
        g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.8f * (float) labelBand.getHeight()));
        g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
        g.drawFittedText (labels->first, labelBand, juce::Justification::left, 1, 0.5f);
        g.drawFittedText (labels->second, labelBand, juce::Justification::right, 1, 0.5f);
    }

    // With 0.2 and a limit of 4, a height of 15 gives 3, while 40 would give 8 and is held at 4.
    const auto trackWidth = juce::jmin (style.trackFraction * (float) height, style.trackLimit);
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    g.setColour (background);
    // The tick goes down before the track, which then covers it where they cross.
    if (tick)
    {
        const auto tx = (float) tickBox.getX() + (float) (tickBox.getWidth() / 2);
        g.drawLine (tx, (float) tickBox.getY(), tx, (float) tickBox.getBottom(), style.tickThickness);
    }

    juce::Path trackPath;
    trackPath.startNewSubPath (track.getStart());
    trackPath.lineTo (track.getEnd());
    g.strokePath (trackPath, { 0.93f * trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });
    if (style.innerLine)
    {
        g.setColour (background.darker (0.1f));
        g.strokePath (trackPath, { 0.7f * trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });
    }

    // A disabled slider shows its track and labels but no marker. The shadow is drawn first so
    // that the marker covers its inner part.
    if (slider.isEnabled())
    {
        auto shadow = thumb;
        shadow.applyTransform (juce::AffineTransform::translation (0.08f * hw, 0.3f * hw));
        juce::DropShadow (juce::Colour (0x90000000), 4, {}).drawForPath (g, shadow);
        g.setGradientFill (thumbGradient);
        g.fillPath (thumb);
    }

    if (slider.isMouseOverOrDragging())
    {
        g.setColour (thumbColour);
        g.drawRect (all.toFloat(), 1.0f);
    }
}

void QvCLAF_OutKnob::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                       float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The values are positional and must keep the order of Style's fields.
    const Style style { 0.37f, 0.65f, 0.2f, 4.0f, 1.2f, true };
    drawHorizontal (g, slider, x, y, width, height, sliderPos, style, endLabelsFor (slider.getName()),
                    slider.getName() == "width");
}
