/*
 * Tests the alert windows the kit's look-and-feel creates and draws: the result a key closes them
 * with, and where the text lands beside an icon. The key test opens its alerts modally through
 * resultAfterKey, which pumps messages until the modal callback has delivered the result. The
 * drawing test calls drawAlertBox on an image and counts text-coloured pixels. Both tests declare
 * their kit first, so it outlives the alerts made from it.
 */
#include "harness/KitLookAsDefault.h"
#include "harness/MessagePump.h"
#include "laf/QvCLAF_Base.h"

#include <gtest/gtest.h>

namespace
{
// The first child text button whose text matches exactly, case included, or nullptr; the window
// still owns it.
juce::TextButton* buttonNamed (juce::AlertWindow& window, const juce::String& text)
{
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

/** The result an alert closes with after a key press, or -1 when it stays open. */
int resultAfterKey (juce::AlertWindow& window, const juce::KeyPress& key)
{
    int result = -1;
    // -1 is also a result, so only this flag tells that the callback has run.
    bool called = false;
    // The callback writes to locals by reference, so it must run before this function returns. The
    // last false leaves deleting the window to the caller's unique_ptr.
    window.enterModalState (false, juce::ModalCallbackFunction::create ([&] (int r) { result = r; called = true; }), false);
    static_cast<juce::Component&> (window).keyPressed (key); // as a key event reaching the window
    // A button the key pressed clicks through a message of its own, posted by now.
    qvtest::MessagePump::dispatchPending();
    // No button took the key: closing with -1 makes the callback report that value.
    if (window.isCurrentlyModal())
        window.exitModalState (-1);
    // Either way the window has left its modal state, and its callback follows.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return called; }, qvtest::MessagePump::eventBoundMs));
    return result;
}
} // namespace

TEST (AlertWindowDisplay, ButtonsAnswerTheirKeysWithTheirResults)
{
    qvtest::KitLookAsDefault kit;
    const juce::KeyPress escape (juce::KeyPress::escapeKey), enter (juce::KeyPress::returnKey);
    const auto letter = [] (char c) { return juce::KeyPress (c, 0, 0); };

    const struct
    {
        int numButtons;
        const char* texts[3];
        juce::KeyPress key;
        // The first of several buttons gives 1, the middle of three 2, and the last or only button
        // 0. With three buttons Enter reaches none, so the alert stays open and -1 comes back.
        int result;
    } cases[] = {
        { 1, { "OK", "", "" }, escape, 0 },
        { 1, { "OK", "", "" }, enter, 0 },
        { 2, { "Save", "Discard", "" }, enter, 1 },
        { 2, { "Save", "Discard", "" }, escape, 0 },
        { 2, { "Save", "Discard", "" }, letter ('s'), 1 },
        { 2, { "Save", "Discard", "" }, letter ('d'), 0 },
        { 2, { "Save", "skip", "" }, letter ('s'), 1 },   // the same letter answers the first only
        { 2, { "save", "Skip", "" }, letter ('s'), 1 },
        { 3, { "Yes", "No", "Cancel" }, letter ('y'), 1 },
        { 3, { "Yes", "No", "Cancel" }, letter ('n'), 2 },
        { 3, { "Yes", "No", "Cancel" }, escape, 0 },
        { 3, { "Yes", "No", "Cancel" }, enter, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.numButtons) + " buttons, " + c.texts[0] + "/" + c.texts[1] + ", key "
                      + c.key.getTextDescription());
        std::unique_ptr<juce::AlertWindow> window (kit.get().createAlertWindow (
            "Title", "Message", c.texts[0], c.texts[1], c.texts[2], juce::MessageBoxIconType::NoIcon, c.numButtons,
            nullptr));
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getNumButtons(), c.numButtons);
        EXPECT_EQ (window->findColour (juce::TextButton::buttonColourId), juce::Colour (0x00000000));
        EXPECT_EQ (resultAfterKey (*window, c.key), c.result);
    }

    // A result of 1 above shows only that the first button won; here the second is asked for its
    // own shortcuts.
    std::unique_ptr<juce::AlertWindow> sameLetter (kit.get().createAlertWindow (
        "Title", "Message", "Save", "skip", {}, juce::MessageBoxIconType::NoIcon, 2, nullptr));
    auto* second = buttonNamed (*sameLetter, "skip");
    ASSERT_NE (second, nullptr);
    EXPECT_FALSE (second->isRegisteredForShortcut (letter ('s')));
    EXPECT_TRUE (second->isRegisteredForShortcut (escape));
}

TEST (AlertWindowDisplay, TheTextMakesRoomForAnIconOnlyWhenThereIsOne)
{
    qvtest::KitLookAsDefault kit;
    const juce::Rectangle<int> textArea (20, 50, 300, 40);
    // Counts pixels, and only strongly green ones: half blended over 0xff141e30, pure green falls
    // to about 142 and is left out.
    const auto greenColumnsFrom = [] (const juce::Image& image, int x0, int x1, int y0, int y1)
    {
        int green = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (const auto c = image.getPixelAt (x, y); c.getGreen() > 180 && c.getRed() < 120 && c.getBlue() < 120)
                    ++green;
        return green;
    };

    for (auto type : { juce::MessageBoxIconType::NoIcon, juce::MessageBoxIconType::WarningIcon,
                       juce::MessageBoxIconType::InfoIcon })
    {
        SCOPED_TRACE ((int) type);
        std::unique_ptr<juce::AlertWindow> window (
            kit.get().createAlertWindow ("Title", "Message", "OK", {}, {}, type, 1, nullptr));
        window->setSize (400, 160);

        juce::AttributedString text;
        text.append ("MMMMMMMM", juce::Font ("Medium", 30.0f, juce::Font::plain), juce::Colour (0xff00ff00));
        juce::TextLayout layout;
        layout.createLayout (text, (float) textArea.getWidth());

        juce::Image image (juce::Image::ARGB, 400, 160, true);
        {
            // Destroying the Graphics at the end of this scope finishes the drawing before pixels
            // are read.
            juce::Graphics g (image);
            kit.get().drawAlertBox (g, *window, textArea, layout);
        }

        EXPECT_EQ (image.getPixelAt (0, 150), juce::Colour (0xff141e30)) << "the gradient starts at the left edge";
        // Columns 20 to 89, where the text starts unless an icon pushes it right.
        const auto nearLeft = greenColumnsFrom (image, textArea.getX(), textArea.getX() + 70, 50, 90);
        if (type == juce::MessageBoxIconType::NoIcon)
            EXPECT_GT (nearLeft, 40);
        else
            EXPECT_EQ (nearLeft, 0);
        // Columns 100 to 169 must hold text for all three types, so the zero above can't come from
        // text that was not drawn at all.
        EXPECT_GT (greenColumnsFrom (image, textArea.getX() + 80, textArea.getX() + 150, 50, 90), 40);
    }
}
