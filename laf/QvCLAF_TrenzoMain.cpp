/*
 * Draws plain outlined buttons and a shaded toolbar with arrowed item labels. Button background
 * and text are separate steps here, with the text on top. A label is painted in one call, from
 * fill to text to arrows to glass lozenge, and the arrows go through a path kept in the object, so
 * calls must not overlap.
 */
#include "laf/QvCLAF_TrenzoMain.h"

QvCLAF_TrenzoMain::QvCLAF_TrenzoMain() = default;
QvCLAF_TrenzoMain::~QvCLAF_TrenzoMain() = default;

void QvCLAF_TrenzoMain::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                              bool down)
{
    // Only a pressed button is filled; otherwise whatever lies behind it shows inside the outline.
    if (down)
        g.fillAll (juce::Colour (0xff121212));
    g.setColour (juce::Colour (0xffcccccc));
    g.drawRect (button.getLocalBounds(), 1);
}

void QvCLAF_TrenzoMain::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont (juce::Font ("Medium", 10.0f, juce::Font::bold).withPointHeight (0.7f * (float) button.getHeight()));
    // This look's own colours, whatever the button carries.
    g.setColour (findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    g.drawFittedText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, 1);
}

void QvCLAF_TrenzoMain::paintToolbarBackground (juce::Graphics& g, int w, int h, juce::Toolbar& toolbar)
{
    const auto colour = toolbar.findColour (juce::Toolbar::backgroundColourId);
    // The end point lies on the far edge across the bar's thickness, so the shading runs along x
    // for a vertical toolbar and along y for a horizontal one.
    const auto end = toolbar.isVertical() ? juce::Point<float> ((float) (w - 1), 0.0f)
                                          : juce::Point<float> (0.0f, (float) (h - 1));
    g.setGradientFill (juce::ColourGradient (colour, 0.0f, 0.0f, colour.darker (0.2f), end.x, end.y, false));
    g.fillRect (g.getClipBounds());
}

void QvCLAF_TrenzoMain::paintToolbarButtonLabel (juce::Graphics& g, int x, int y, int width, int height,
                                                 const juce::String& text, juce::ToolbarItemComponent& item)
{
    const auto background = item.findColour (juce::Toolbar::backgroundColourId);
    g.setColour (background);
    g.fillRect (g.getClipBounds());

    // Strong brightening takes the background close to white, for instance a channel of 60 to
    // about 214. The colour stays set for the arrows below.
    const auto ink = background.brighter (3.8f);
    g.setColour (ink);
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.5f * (float) item.getHeight()));
    // The margin above and below is 30 percent of the height but at most 4, so height 30 leaves a
    // text area 22 high starting at y 5.
    const auto r = juce::jmin (4, (int) (0.3f * (float) height));
    if (width > 4)
        g.drawFittedText (text, 2, r + 1, width - 4, height - 2 * r, juce::Justification::centred, 1, 0.5f);

    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;
    const auto a = 0.29f * fh;
    const auto th = juce::jmax (0.0f, 0.42f * fh);
    // For a label 200 by 40 at x 0, a is 11.6 and tw is 16.8. The right arrow then spans 171.6 to
    // 188.4 and the left one 11.6 to 28.4. At width 20 the difference is negative, and the limit
    // makes tw 0.
    const auto tw = juce::jmax (0.0f, (fw - (float) (int) (0.8f * fw)) - 2.0f * a);
    const auto x0 = fx + (float) (int) (0.8f * fw) + a;
    const auto gx = (fx + fw) - (x0 + tw);

    labelArrowPath.clear();
    labelArrowPath.addTriangle (x0, fy + a, x0, fy + a + th, x0 + tw, fy + a + 0.5f * th);
    labelArrowPath.addTriangle (gx + tw, fy + a, gx + tw, fy + a + th, gx, fy + a + 0.5f * th);
    g.fillPath (labelArrowPath);

    // Drawn last so that its translucent glass covers the text and the arrows.
    juce::LookAndFeel_V2::drawGlassLozenge (g, fx, fy, fw, fh, juce::Colour (0x58383838), 2.0f, 4.0f, false, false,
                                            false, false);
}
