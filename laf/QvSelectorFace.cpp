/*
 * Draws what the step selectors have in common and sets up their labels, keeping no state between
 * calls. The face is painted in layers, each over the last: a dark frame, a gradient surface, then
 * a light and a dark edge line. The spinner glyph comes on top and takes its position from the
 * button area, independently of the face.
 */
#include "QvSelectorFace.h"

juce::Rectangle<float> QvSelectorFace::draw (juce::Graphics& g, juce::ComboBox& box, int width, int height,
                                             int bx, int by, int bw, int bh)
{
    const juce::Rectangle<float> r (1.0f, 1.0f, (float) juce::jmax (box.getWidth() - 2, 0), (float) juce::jmax (box.getHeight() - 2, 0));

    if (width > 0 && height > 0)
    {
        juce::Path face;
        face.addRoundedRectangle (r, 4.0f);
        g.setColour (juce::Colour (0xff303030));
        g.fillPath (face);

        // Shrinking the path about its centre leaves the dark frame visible as a rim: 3.5 % of the
        // width at each side and 7 % of the height above and below.
        face.applyTransform (juce::AffineTransform::scale (0.93f, 0.86f, r.getCentreX(), r.getCentreY()));
        const auto base = box.findColour (juce::ComboBox::backgroundColourId);
        const auto a = base.getFloatAlpha();
        // The white edge fades with the square of the brightness, so an opaque face of brightness
        // 0.5 gets an alpha of 0.4 * 0.25 = 0.1. The black edge depends on the alpha alone.
        const auto b = base.getBrightness();
        g.setGradientFill (juce::ColourGradient (base.brighter (0.2f), 0.0f, 0.0f, base.darker (0.25f), 0.0f, (float) height, false));
        g.fillPath (face);

        // The light edge sits a pixel lower than the dark one, which gives the face its gloss.
        g.setColour (juce::Colours::white.withAlpha (0.4f * a * b * b));
        g.strokePath (face, juce::PathStrokeType (1.0f),
                      juce::AffineTransform::translation (0.0f, 1.0f).scaled (1.0f, ((float) height - 1.6f) / (float) height));
        g.setColour (juce::Colours::black.withAlpha (0.4f * a));
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }

    const auto text = box.findColour (juce::ComboBox::textColourId);
    const auto factor = box.isEnabled() ? 0.5f : 0.3f;
    // Scales the text colour's own alpha, so 200 becomes 100 when enabled and 60 when disabled.
    // The cast selects the 8-bit overload of withAlpha, not the one that takes 0 to 1.
    g.setColour (text.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) text.getAlpha() * factor))));
    // Shifts the glyph left in proportion to the button's position and cuts to a whole pixel: bx =
    // 50 gives 46.
    const auto x0 = (float) (int) (0.93f * (float) bx);
    const auto fx = [&] (float f) { return x0 + f * (float) bw; };
    const auto fy = [&] (float f) { return (float) by + f * (float) bh; };
    juce::Path glyph;
    // The triangles point up and down, with a tenth of the button height between their bases.
    glyph.addTriangle (fx (0.5f), fy (0.29f), fx (0.82f), fy (0.45f), fx (0.18f), fy (0.45f));
    glyph.addTriangle (fx (0.5f), fy (0.71f), fx (0.82f), fy (0.55f), fx (0.18f), fy (0.55f));
    g.fillPath (glyph);
    return r;
}

void QvSelectorFace::placeLabel (juce::Label& label, juce::Rectangle<int> bounds, juce::Font font, juce::Justification justification)
{
    label.setBounds (bounds);
    label.setFont (font);
    if (label.getJustificationType() != justification)
        label.setJustificationType (justification);
    // Lets long text be squeezed to a tenth of its width before it is shortened.
    if (label.getMinimumHorizontalScale() != 0.1f)
        label.setMinimumHorizontalScale (0.1f);
}

juce::Font QvSelectorFace::font (const char* typeface, float pointHeight)
{
    // The height of 10 only satisfies the constructor; withPointHeight replaces it.
    return juce::Font (typeface, 10.0f, juce::Font::plain).withPointHeight (pointHeight);
}

void QvSelectorFace::drawItemBackground (juce::Graphics& g, juce::Button& button, bool highlighted)
{
    const auto bounds = button.getLocalBounds();
    if (highlighted)
    {
        g.setColour (button.findColour (juce::TextButton::textColourOffId));
        g.drawRect (bounds, 2);
    }
    if (button.getToggleState())
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
        g.fillRect (bounds);
    }
}
