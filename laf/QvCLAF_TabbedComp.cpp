/*
 * Sizes and paints the tabs of a JUCE tab bar. JUCE asks for the widths during layout and calls
 * the drawing methods on each paint. drawTabButton paints a complete tab, text included, without
 * going through drawTabButtonText; both take their colour from textColourFor but treat its alpha
 * differently. No state is kept between calls.
 */
#include "laf/QvCLAF_TabbedComp.h"

#include <cmath>

QvCLAF_TabbedComp::QvCLAF_TabbedComp() = default;
QvCLAF_TabbedComp::~QvCLAF_TabbedComp() = default;

int QvCLAF_TabbedComp::getTabButtonSpaceAroundImage()
{
    return 0;
}

int QvCLAF_TabbedComp::getTabButtonOverlap (int)
{
    return -1;
}

int QvCLAF_TabbedComp::getTabButtonBestWidth (juce::TabBarButton& button, int tabDepth)
{
    const juce::Font font (1.2f * (float) tabDepth);
    auto width = (int) std::ceil (font.getStringWidthFloat (button.getButtonText().trim()));
    // The overlap is -1, so this takes 2 pixels off. At depth 30 a text 80 wide gives 78, and one
    // 40 wide gives 38, which the limit below raises to 60.
    width += 2 * getTabButtonOverlap (tabDepth);
    if (auto* extra = button.getExtraComponent())
        width += extra->getWidth();
    return juce::jlimit (2 * tabDepth, 30 * tabDepth, width);
}

juce::Colour QvCLAF_TabbedComp::textColourFor (juce::TabBarButton& button, bool isMouseOver, bool isMouseDown,
                                               bool alphaOnReplacement)
{
    // Disabled is tested first, so a disabled tab stays faint even under the mouse.
    const auto alpha = ! button.isEnabled() ? 0.3f : (isMouseOver || isMouseDown) ? 1.0f : 0.8f;
    auto colour = button.getTabBackgroundColour().contrasting();
    const auto id = button.isFrontTab() ? juce::TabbedButtonBar::frontTextColourId
                                        : juce::TabbedButtonBar::tabTextColourId;

    bool replaced = false;
    // A colour set on the bar wins over one set on this look, and with neither the contrasting
    // colour stands. A button outside a bar keeps the contrasting colour even if this look has one
    // set.
    if (auto* bar = button.findParentComponentOfClass<juce::TabbedButtonBar>())
    {
        if (bar->isColourSpecified (id))
        {
            colour = bar->findColour (id);
            replaced = true;
        }
        else if (isColourSpecified (id))
        {
            colour = findColour (id);
            replaced = true;
        }
    }
    // With alphaOnReplacement false, an explicitly set colour is returned untouched, so it shows
    // neither hover nor the disabled state. The contrasting colour is faded in either case.
    return replaced && ! alphaOnReplacement ? colour : colour.withMultipliedAlpha (alpha);
}

void QvCLAF_TabbedComp::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto area = button.getActiveArea();
    // Transparent black for a tab its bar no longer lists.
    const auto background = button.getTabBackgroundColour();

    if (button.getToggleState())
    {
        g.setColour (background);
    }
    else
    {
        // The gradient runs from the area's top edge to its bottom edge.
        g.setGradientFill (juce::ColourGradient (background.darker (0.1f), area.getTopLeft().toFloat(),
                                                 background.darker (0.35f), area.getBottomLeft().toFloat(), false));
    }
    g.fillRect (area);

    const auto colour = textColourFor (button, isMouseOver, isMouseDown, false);
    const auto textArea = button.getTextArea().toFloat();
    const auto length = textArea.getWidth(), depth = textArea.getHeight();

    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);
    text.append (button.getButtonText().trim(), juce::Font (0.78f * depth), colour);
    juce::TextLayout layout;
    layout.createLayout (text, length);

    // The layout is drawn from the origin, so the context is shifted to the text area; the saved
    // state undoes the shift when the method ends.
    juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::translation (textArea.getX(), textArea.getY()));
    layout.draw (g, { 0.0f, 0.0f, length, depth });
}

void QvCLAF_TabbedComp::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                           bool isMouseDown)
{
    const auto textArea = button.getTextArea();
    g.setColour (textColourFor (button, isMouseOver, isMouseDown, true));
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.9f * (float) textArea.getHeight()));

    juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::translation ((float) textArea.getX(), (float) textArea.getY()));
    g.drawFittedText (button.getButtonText().trim(), { 0, 0, textArea.getWidth(), textArea.getHeight() },
                      juce::Justification::centred, 1, 0.5f);
}

void QvCLAF_TabbedComp::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    // At height 40 the shadow is strongest at the foot, 40, and has faded out at 34.
    const auto shadowTop = 0.85f * (float) h;
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (bar.isEnabled() ? 0.08f : 0.04f),
                                             0.0f, (float) h, juce::Colours::transparentBlack, 0.0f, shadowTop, false));
    const auto bandTop = (int) shadowTop;
    // Growing the band by 2 does not show at its top, since the gradient is fully transparent
    // beyond its end point.
    g.fillRect (juce::Rectangle<int> (0, bandTop, w, h - bandTop).expanded (2));

    // The line comes after the shadow so that it is not darkened by it.
    g.setColour (bar.findColour (juce::TabbedButtonBar::tabOutlineColourId));
    g.fillRect (0, h - 1, w, 1);
}
