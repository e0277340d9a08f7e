/*
 * Supplies the drawing and sizing that the derived widget looks share, through hooks JUCE calls
 * while it lays out and paints. Fonts are requested here by face names such as "Bold" or "Medium",
 * which getTypefaceForFont turns into typefaces. For alerts, createAlertWindow builds the window
 * and its keys, the button height sets the font sizes, and drawAlertBox paints the result. For
 * menus, getIdealPopupMenuItemSize settles the row size first and drawPopupMenuItem then fits
 * everything into that row. The class has no fields, so colours are either fixed or looked up at
 * each paint.
 */
#include "laf/QvCLAF_Base.h"
#include "laf/QvTypefaces.h"

QvCLAF_Base::QvCLAF_Base() = default;
QvCLAF_Base::~QvCLAF_Base() = default;

// Only the typeface name takes part in the lookup; the font's height and style flags are not
// passed on.
juce::Typeface::Ptr QvCLAF_Base::getTypefaceForFont (const juce::Font& font)
{
    return QvTypefaces::forName (font.getTypefaceName());
}

// Three quarters of the label's height, so 20 pixels give a font of 15. The floor of 1 keeps the
// font height positive while a label still has no height.
juce::Font QvCLAF_Base::getLabelFont (juce::Label& label)
{
    return juce::Font (juce::jmax (1.0f, (float) label.getHeight() * 0.75f));
}

// Same scheme as getLabelFont with a smaller share: a button 30 high gets a font of 18.
juce::Font QvCLAF_Base::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return juce::Font (juce::jmax (1.0f, (float) buttonHeight * 0.6f));
}

//==============================================================================
void QvCLAF_Base::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>&,
                              const juce::Rectangle<float>& body)
{
    // Square and without an arrow: the tip leaves the shape alone.
    juce::Path shape;
    // A stroke is centred on its path, so the half-pixel inset keeps a 1-pixel outline inside the
    // body.
    shape.addRectangle (body.reduced (0.5f));

    // This faint dark layer lies under the background colour and shows only as far as that colour
    // is translucent.
    g.setColour (juce::Colour (0x1c000000));
    g.fillPath (shape);
    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (shape);
    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    // The outline is 5 % of the body's height and at least 1 pixel: bodies up to 20 high get 1, a
    // body 60 high gets 3.
    g.strokePath (shape, juce::PathStrokeType (juce::jmax (body.getHeight() * 0.05f, 1.0f)));
}

//==============================================================================
juce::AlertWindow* QvCLAF_Base::createAlertWindow (const juce::String& title, const juce::String& message,
                                                   const juce::String& button1, const juce::String& button2,
                                                   const juce::String& button3, juce::MessageBoxIconType iconType,
                                                   int numButtons, juce::Component* associatedComponent)
{
    // The window is handed over to the caller, who must delete it. The number given to each
    // addButton below is the result the window reports for that button, so callers depend on these
    // values.
    auto* window = new juce::AlertWindow (title, message, iconType, associatedComponent);
    window->setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
    window->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x00000000));

    const juce::KeyPress escape (juce::KeyPress::escapeKey), enter (juce::KeyPress::returnKey);
    // Turns a caption into its shortcut, the first letter in lower case without modifiers:
    // "Cancel" answers to c.
    const auto letterOf = [] (const juce::String& text)
    { return juce::KeyPress ((int) juce::CharacterFunctions::toLowerCase (text[0]), 0, 0); };

    if (numButtons == 1)
    {
        // Escape and Return both press the only button, and the result is 0 either way.
        window->addButton (button1, 0, escape, enter);
    }
    else if (numButtons == 2)
    {
        const auto letter1 = letterOf (button1);
        auto letter2 = letterOf (button2);
        // Two buttons starting with the same letter: only the first answers to it.
        if (letter1 == letter2)
            letter2 = {};
        // Return picks the first button with result 1, Escape the second with result 0.
        window->addButton (button1, 1, letter1, enter);
        window->addButton (button2, 0, escape, letter2);
    }
    else if (numButtons == 3)
    {
        // With three buttons Return is left unbound, so a choice needs a letter or a click; Escape
        // still gives 0, through the third button.
        window->addButton (button1, 1, letterOf (button1));
        window->addButton (button2, 2, letterOf (button2));
        window->addButton (button3, 0, escape);
    }

    return window;
}

void QvCLAF_Base::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                juce::TextLayout& textLayout)
{
    const auto w = alert.getWidth(), h = alert.getHeight();
    g.fillAll (juce::Colours::black);
    // The gradient runs from left to right and ends a fifth beyond the right edge, so the second
    // colour is approached but not reached inside the box: at a width of 400 it would be full at x
    // = 480.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff141e30), 0.0f, (float) (h / 2),
                                             juce::Colour (0xff243b55), (float) (int) (w * 1.2), (float) (h / 2),
                                             false));
    g.fillRect (alert.getLocalBounds());

    // First a wish, 20 more than the box's height and at most 130; the limits below may reduce it.
    auto iconSize = juce::jmin (h + 20, 130);
    // With extra components or three buttons the text's height limits the icon as well: text 30
    // high allows an icon of 80.
    if (alert.containsAnyExtraComponents() || alert.getNumButtons() > 2)
        iconSize = juce::jmin (iconSize, textArea.getHeight() + 50);

    // Whole inside the box: a box is often lower than the icon would be, and an icon hanging
    // over the top and left edges was drawn cut.
    const auto margin = juce::jmax (2, iconSize / 20);
    // A box of 400 by 120 with one button wishes for 130 and gets a margin of 6, so the icon
    // shrinks to 120 - 12 = 108 and ends 6 above the bottom edge. The outer jmax keeps the size
    // from going negative in a tiny box.
    iconSize = juce::jmax (0, juce::jmin (iconSize, h - 2 * margin, w - 2 * margin));
    const juce::Rectangle<int> iconRect (margin, margin, iconSize, iconSize);

    int iconSpace = 0;
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        juce::Path icon;
        juce::Colour colour;
        char glyph;
        const auto r = iconRect.toFloat();

        if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            colour = juce::Colour (0x55ff5555);
            glyph = '!';
            icon.addTriangle (r.getX() + r.getWidth() * 0.5f, r.getY(), r.getRight(), r.getBottom(),
                              r.getX(), r.getBottom());
            icon = icon.createPathWithRoundedCorners (5.0f);
        }
        else
        {
            // Every type that is neither a warning nor an info ends up here as a question mark.
            colour = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon ? juce::Colour (0x605555ff)
                                                                                  : juce::Colour (0x40b69900);
            glyph = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
            icon.addEllipse (r);
        }

        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (juce::Font ((float) iconSize * 0.9f, juce::Font::bold), juce::String::charToString ((juce::juce_wchar) glyph),
                              r.getX(), r.getY(), r.getWidth(), r.getHeight(), juce::Justification::centred, 1);
        // The glyph's outline must be added to the same path as the shape, because the even-odd
        // rule below works only between outlines of one path.
        glyphs.createPath (icon);

        // Even-odd filling cuts the glyph out of the shape.
        icon.setUsingNonZeroWinding (false);
        g.setColour (colour);
        g.fillPath (icon);
        // The text moves right by a fixed 80 pixels, whatever size the icon ended up with, and its
        // width shrinks by the same 80, so its right edge stays where it was.
        iconSpace = 80;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    textLayout.draw (g, juce::Rectangle<int> (textArea.getX() + iconSpace, textArea.getY(),
                                              textArea.getWidth() - iconSpace, textArea.getHeight())
                            .toFloat());
}

int QvCLAF_Base::getAlertBoxWindowFlags()
{
    // No title bar flag is set, so a native alert window has no system title bar.
    return juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasDropShadow;
}

int QvCLAF_Base::getAlertWindowButtonHeight()
{
    // This height also scales the three alert fonts below, so changing it resizes the alert text
    // too.
    return 28;
}

// The 10.0f is only a starting height that withPointHeight replaces. A factor of 0.58 with buttons
// 28 high gives 16.24 points.
juce::Font QvCLAF_Base::alertFont (float pointHeightFactor, int buttonHeight)
{
    return juce::Font ("Medium", 10.0f, juce::Font::bold).withPointHeight (pointHeightFactor * (float) buttonHeight);
}

juce::Font QvCLAF_Base::getAlertWindowTitleFont()   { return alertFont (0.58f, getAlertWindowButtonHeight()); }
juce::Font QvCLAF_Base::getAlertWindowMessageFont() { return alertFont (0.57f, getAlertWindowButtonHeight()); }
juce::Font QvCLAF_Base::getAlertWindowFont()        { return alertFont (0.4f, getAlertWindowButtonHeight()); }

//==============================================================================
// Menu backgrounds, separators and highlights follow the process's default look, so menus of
// every look match; plain item text keeps the drawing look's own colour.
void QvCLAF_Base::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::PopupMenu::backgroundColourId));
    g.fillRect (0, 0, width, height);
}

// The row is used up from its edges inwards: r loses the icon column on the left, then the submenu
// arrow on the right, and the text gets what remains. The colour chosen near the top stays set for
// tick, arrow, text and shortcut alike.
void QvCLAF_Base::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                     bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                     const juce::String& text, const juce::String& shortcutKeyText,
                                     const juce::Drawable* icon, const juce::Colour* textColourToUse)
{
    auto& defaultLook = juce::LookAndFeel::getDefaultLookAndFeel();

    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // Centres the 1-pixel line: in a separator 9 high, 4 pixels are taken off, the line is the
        // fifth, and 4 remain below.
        r.removeFromTop (juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f));
        g.setColour (defaultLook.findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    // A colour given for the single item wins over this look's own, but a highlighted active item
    // uses neither.
    const auto textColour = textColourToUse != nullptr ? *textColourToUse : findColour (juce::PopupMenu::textColourId);
    auto r = area.reduced (1);

    // An inactive item under the mouse gets no highlight and keeps its half-strength text.
    if (isActive && isHighlighted)
    {
        g.setColour (defaultLook.findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (defaultLook.findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (textColour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    // The side inset is a twentieth of the width and stops at 5 pixels, so narrow menus lose
    // little: 60 wide gives 3.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    // The height asked for exceeds the row, so the cap decides: a row 20 high asks for 22 and gets
    // 18, the height left after the 1-pixel border.
    auto font = juce::Font ("Bold", (float) (int) ((float) area.getHeight() * 1.1f), juce::Font::bold);
    if (font.getHeight() > (float) r.getHeight())
        font.setHeight ((float) r.getHeight());
    g.setFont (font);

    // The square column is taken even without an icon or tick, so the texts of all rows of one
    // height start at the same x. An icon takes precedence over a tick.
    const auto iconArea = r.removeFromLeft (r.getHeight()).toFloat();
    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5.0f, 0.0f), true));
    }

    if (hasSubMenu)
    {
        // The arrow follows the menu font's ascent and not the row, and its strip must be cut off
        // before the text is drawn or the two would overlap.
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        const auto halfH = (float) r.getCentreY();

        juce::Path arrow;
        arrow.startNewSubPath (x, halfH - arrowH * 0.5f);
        arrow.lineTo (x + arrowH * 0.6f, halfH);
        arrow.lineTo (x, halfH + arrowH * 0.5f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font.withHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        // The smaller shortcut text sits lower than the item text. With r 18 high the drop is 5:
        // the area moves down by 5 and loses 5 at the bottom, so it still ends at the row's edge.
        const auto drop = (int) ((float) r.getHeight() * 0.3f);
        g.drawText (shortcutKeyText, r.translated (0, drop).withTrimmedBottom (drop),
                    juce::Justification::centredRight, true);
    }
}

// Used for measuring items and for the submenu arrow; drawPopupMenuItem sets its text size from
// the row height instead.
juce::Font QvCLAF_Base::getPopupMenuFont()
{
    return juce::Font (17.0f);
}

void QvCLAF_Base::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                             int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 10 : 10;
        return;
    }

    auto font = getPopupMenuFont();
    // The font has to leave a sixth of the standard height free: 18 limits it to 15.
    if (standardMenuItemHeight > 0 && font.getHeight() > (float) standardMenuItemHeight / 1.2f)
        font.setHeight ((float) standardMenuItemHeight / 1.2f);

    // Without a standard height the font sets the row: 17 × 1.3 rounds to 22. The width adds two
    // row heights to the text, room for the icon column and the right side.
    idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight : juce::roundToInt (font.getHeight() * 1.3f);
    idealWidth = (int) std::ceil (font.getStringWidthFloat (text)) + idealHeight * 2;
}

juce::Font QvCLAF_Base::getSliderPopupFont (juce::Slider& slider)
{
    // A slider 50 high gets a font of 14.
    return juce::Font ("Bold", (float) juce::roundToInt ((float) slider.getHeight() * 0.28f), juce::Font::bold);
}

//==============================================================================
void QvCLAF_Base::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                            juce::Image& cachedImage)
{
    // The shadow is rendered once and reused while the caller keeps the image. Only a null image
    // is redrawn, so the caller has to reset it when the path or the box's size changes.
    if (cachedImage.isNull())
    {
        cachedImage = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (juce::Colours::black, 8, { 0, 2 }).drawForPath (shadowGraphics, path);
    }

    // Images are drawn with the opacity of the current colour, so an opaque one is set first; a
    // translucent colour left over would fade the shadow.
    g.setColour (juce::Colours::black);
    g.drawImageAt (cachedImage, 0, 0);

    g.setColour (box.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (path);
    g.setColour (box.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (path, juce::PathStrokeType (2.5f));
}

void QvCLAF_Base::drawLasso (juce::Graphics& g, juce::Component& lassoComponent)
{
    g.fillAll (lassoComponent.findColour (0x1000440 /* LassoComponent's fill colour */));
    g.setColour (lassoComponent.findColour (0x1000441 /* LassoComponent's outline colour */));
    g.drawRect (lassoComponent.getLocalBounds(), 1);
}

juce::Path QvCLAF_Base::makeCornerBrackets (juce::Rectangle<float> area, float fraction)
{
    // The arm follows the height for both directions, so wide boxes keep square corner marks.
    const auto arm = area.getHeight() * fraction;
    const auto l = area.getX(), t = area.getY(), r = area.getRight(), b = area.getBottom();

    juce::Path brackets;
    // Each mark starts its own sub-path and passes through the corner as its middle point, so the
    // four stay separate when stroked. With an arm of 10 and the area at 0, 0, the first runs (0,
    // 10), (0, 0), (10, 0).
    const auto mark = [&brackets] (float x0, float y0, float x1, float y1, float x2, float y2)
    {
        brackets.startNewSubPath (x0, y0);
        brackets.lineTo (x1, y1);
        brackets.lineTo (x2, y2);
    };
    mark (l, t + arm, l, t, l + arm, t);
    mark (l, b - arm, l, b, l + arm, b);
    mark (r, t + arm, r, t, r - arm, t);
    mark (r, b - arm, r, b, r - arm, b);
    return brackets;
}
