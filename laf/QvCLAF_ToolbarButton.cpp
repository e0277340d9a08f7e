/*
 * Paints a toolbar, its buttons and its draggable item labels. Buttons and labels are built up in
 * the same order: a flat fill, the text, then a translucent glass lozenge over everything. The
 * button's text therefore belongs to drawButtonBackground, and labels also get two arrows from a
 * path that is cleared and refilled on each call.
 */
#include "laf/QvCLAF_ToolbarButton.h"

namespace
{
// The alpha of 0x58 is about 35 percent, which lets the text under the lozenge show through.
const juce::Colour lozenge { 0x58383838 };
const juce::Colour litLozenge { 0x58707070 };
} // namespace

QvCLAF_ToolbarButton::QvCLAF_ToolbarButton() = default;
QvCLAF_ToolbarButton::~QvCLAF_ToolbarButton() = default;

void QvCLAF_ToolbarButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool highlighted, bool)
{
    const auto w = button.getWidth(), h = button.getHeight();
    const bool on = button.getToggleState();

    g.fillAll (juce::Colour (0xff121212));
    g.setColour (button.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    // One pixel less on each side leaves the dark fill visible as a border.
    g.fillRect (1, 1, juce::jmax (w - 2, 0), juce::jmax (h - 2, 0));

    g.setFont (juce::Font ("Black", 10.0f, juce::Font::bold).withPointHeight (0.5f * (float) h));
    g.setColour (button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    if (w > 4)
    {
        // The vertical margin is capped at 4: height 10 gives 3, height 20 gives 4 and a text area
        // 12 high.
        const auto y0 = juce::jmin ((int) (0.3f * (float) h), 4);
        g.drawFittedText (button.getButtonText(), 2, y0 + 1, w - 4, h - 2 * y0, juce::Justification::centred, 1, 0.5f);
    }

    drawGlassLozenge (g, 0.0f, 0.0f, (float) w, (float) h, highlighted ? litLozenge : lozenge, 2.0f, 4.0f, false, false,
                      false, false);
}

// Left empty because drawButtonBackground has already written the text under the lozenge; drawing
// here would put a second copy on top.
void QvCLAF_ToolbarButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

void QvCLAF_ToolbarButton::paintToolbarBackground (juce::Graphics& g, int width, int height, juce::Toolbar& toolbar)
{
    const auto bg = toolbar.findColour (juce::Toolbar::backgroundColourId);
    // The gradient runs across the bar's thickness: along x when vertical, along y when
    // horizontal.
    const auto end = toolbar.isVertical() ? juce::Point<float> ((float) width - 1.0f, 0.0f)
                                          : juce::Point<float> (0.0f, (float) height - 1.0f);
    g.setGradientFill (juce::ColourGradient (bg, { 0.0f, 0.0f }, bg.darker (0.2f), end, false));
    g.fillAll();
}

void QvCLAF_ToolbarButton::paintToolbarButtonLabel (juce::Graphics& g, int x, int y, int width, int height,
                                                    const juce::String& text, juce::ToolbarItemComponent& component)
{
    const auto bg = component.findColour (juce::Toolbar::backgroundColourId);
    g.fillAll (bg);
    g.setColour (bg.brighter (3.8f));

    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.53f * (float) component.getHeight()));
    if (width > 4)
        g.drawFittedText (text, 2, y, width - 4, height, juce::Justification::centred, 1, 0.5f);

    // An arrow at each end, the left one the mirror of the right about the label area's centre.
    arrowPath.clear();
    // For a label 100 by 20 at x 0, q is 5.8 and inner 80, so the right arrow runs from 85.8 to
    // its tip at 94.2. The mirrored one runs from 14.2 to 5.8. Where no room is left, wz is 0 and
    // the arrows have no width.
    const auto q = 0.29f * (float) height;
    const auto inner = (float) (int) (0.8f * (float) width);
    const auto left = (float) x + inner + q, top = (float) y + q;
    const auto wz = juce::jmax ((float) width - inner - 2.0f * q, 0.0f), hz = juce::jmax ((float) height - 2.0f * q, 0.0f);
    arrowPath.addTriangle (left, top, left, top + hz, left + wz, top + hz / 2.0f);
    const auto mirrored = 2.0f * (float) x + (float) width - left;
    arrowPath.addTriangle (mirrored, top, mirrored, top + hz, mirrored - wz, top + hz / 2.0f);
    g.fillPath (arrowPath);

    drawGlassLozenge (g, (float) x, (float) y, (float) width, (float) height, lozenge, 2.0f, 4.0f, false, false, false,
                      false);
}
