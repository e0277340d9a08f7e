/*
 * Checks a message window on its own and inside the plugin editor. The standalone tests size the
 * window, compare its box and text rectangles with worked figures, and examine regions of a
 * rendered snapshot. The editor test follows a message from being shown, through the click that
 * hides it, to the next message, watching visibility, child order and the kept text.
 */
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvMessageWindow.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "harness/ComponentSnapshot.h"
#include "harness/KitLookAsDefault.h"
#include "harness/MouseEvents.h"
#include "laf/QvColourPalette.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;
using Editor = QvtrenzoAudioProcessorEditor;

const juce::Colour black (0xff000000);

/** Only the corner resizer, which JUCE keeps above everything, may lie above `child`. */
bool isOnTop (juce::Component& parent, juce::Component& child)
{
    // Later children are drawn in front, so only indices above the child's matter. A component
    // that is not a child has index -1: the loop starts at 0 and the last line returns false.
    for (int i = parent.getIndexOfChildComponent (&child) + 1; i < parent.getNumChildComponents(); ++i)
        if (! parent.getChildComponent (i)->isAlwaysOnTop())
            return false;
    return parent.getIndexOfChildComponent (&child) >= 0;
}

juce::Colour slot (int index)
{
    // The temporary pointer may be the palette's last owner, so the colour is returned by value
    // and outlives it.
    return (*juce::SharedResourcePointer<QvColourPalette>())[index];
}

/** A processor and its editor at the reset size, as a host opens it (no window on the desktop). */
struct EditorAtResetSize
{
    EditorAtResetSize()
    {
        processor = std::make_unique<QvtrenzoAudioProcessor>();
        editor.reset (dynamic_cast<Editor*> (processor->createEditorIfNeeded()));
        editor->setSize (705, 442);
    }

    ~EditorAtResetSize()
    {
        // The processor keeps a pointer to its active editor, so it must be told before the editor
        // is deleted; the processor itself goes last.
        processor->editorBeingDeleted (editor.get());
        editor.reset();
    }

    std::unique_ptr<QvtrenzoAudioProcessor> processor;
    std::unique_ptr<Editor> editor;
};

//==============================================================================
TEST (MessageWindow, BoxAndTextAreFractionsOfTheWindow)
{
    struct Case { int w, h; Rect box, text; };
    // The margin follows the height, not the width: 442 gives 154 at both 705 and 300 wide. The
    // box loses two margins per axis, 705 - 308 = 397 and 442 - 308 = 134, and its width stops at
    // 0 where 300 - 308 would be negative.
    const Case cases[] = {
        { 705, 442, { 154, 154, 397, 134 }, { 174, 174, 357, 85 } },
        { 1176, 738, { 258, 258, 660, 222 }, { 291, 291, 594, 141 } },
        { 300, 442, { 154, 154, 0, 134 }, { 174, 174, 0, 85 } },  // narrower than the margins
        { 100, 10, { 3, 3, 94, 4 }, { 3, 3, 94, 4 } } };

    for (const auto& c : cases)
    {
        QvMessageWindow window ("text", slot (QvColourPalette::dialogBackground), slot (QvColourPalette::dialogText));
        EXPECT_EQ (window.getBoxBounds(), Rect()) << "nothing before the first layout";
        window.setSize (c.w, c.h);
        EXPECT_EQ (window.getBoxBounds(), c.box) << c.w << " x " << c.h;
        EXPECT_EQ (window.getTextBounds(), c.text) << c.w << " x " << c.h;
        EXPECT_EQ (window.layoutBounds, Rect (0, 0, c.w, c.h));
    }
}

TEST (MessageWindow, DrawsTheTextInItsBoxOverBlack)
{
    qvtest::KitLookAsDefault look;
    const auto boxColour = slot (QvColourPalette::dialogBackground);
    QvMessageWindow window ("QV-Trenzo\nA second line", boxColour, slot (QvColourPalette::dialogText));
    window.setSize (705, 442);
    EXPECT_TRUE (window.isOpaque());

    qvtest::ComponentSnapshot shot (window);
    // Four strips frame the box: it ends at 154 + 397 = 551 across and 154 + 134 = 288 down, which
    // leaves 154 pixels on the right and below.
    EXPECT_TRUE (shot.isFilledWith ({ 0, 0, 705, 154 }, black));
    EXPECT_TRUE (shot.isFilledWith ({ 0, 288, 705, 154 }, black));
    EXPECT_TRUE (shot.isFilledWith ({ 0, 0, 154, 442 }, black));
    EXPECT_TRUE (shot.isFilledWith ({ 551, 0, 154, 442 }, black));
    EXPECT_TRUE (shot.isFilledWith ({ 154, 154, 397, 20 }, boxColour)) << "the box's margin above the text";
    EXPECT_TRUE (shot.hasDrawingIn ({ 174, 174, 357, 85 }, 40));
}

TEST (MessageWindow, NoWiderThanItsMarginsItShowsOnlyBlack)
{
    // At height 442 the two margins take 308 pixels, so 308 is the widest window whose box is
    // still empty.
    for (int width : { 308, 200, 1 })
    {
        QvMessageWindow window ("a message that would show", slot (QvColourPalette::dialogBackground),
                                slot (QvColourPalette::dialogText));
        window.setSize (width, 442);
        qvtest::ComponentSnapshot shot (window);
        EXPECT_TRUE (shot.isFilledWith ({ 0, 0, width, 442 }, black)) << width;
    }
}

TEST (MessageWindow, TheEditorShowsItOverEverythingAndAClickHidesItUntilTheNextMessage)
{
    EditorAtResetSize open;
    auto& editor = *open.editor;
    EXPECT_EQ (editor.getMessageWindow(), nullptr);
    editor.hideMessageWindow(); // nothing to hide: nothing happens

    editor.showMessageWindow ("first");
    auto* first = editor.getMessageWindow();
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->isVisible());
    EXPECT_EQ (first->getBounds(), editor.getLocalBounds());
    EXPECT_TRUE (isOnTop (editor, *first));
    EXPECT_EQ (first->getTextBounds(), Rect (174, 174, 357, 85));

    qvtest::ComponentSnapshot shot (editor);
    EXPECT_TRUE (shot.isFilledWith ({ 0, 0, 705, 154 }, black)) << "it covers the whole editor";

    // Anywhere, the box or the black around it.
    qvtest::MouseEvents::click (*first, { 10.0f, 10.0f });
    EXPECT_FALSE (first->isVisible());
    EXPECT_EQ (editor.getIndexOfChildComponent (first), 0) << "moved behind the other children";
    EXPECT_EQ (editor.getMessageWindow(), first) << "kept";
    EXPECT_EQ (first->getMessage(), "first");

    editor.showMessageWindow ("second");
    auto* second = editor.getMessageWindow();
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->getMessage(), "second");
    EXPECT_TRUE (second->isVisible());
    EXPECT_TRUE (isOnTop (editor, *second));

    // This point lies inside the box, which spans 154 to 551 across and 154 to 288 down; the first
    // click hit the black.
    qvtest::MouseEvents::click (*second, { 300.0f, 200.0f });
    EXPECT_FALSE (second->isVisible());
}

TEST (MessageWindow, OutsideAnEditorAClickDoesNothing)
{
    QvMessageWindow window ("alone", slot (QvColourPalette::dialogBackground), slot (QvColourPalette::dialogText));
    window.setSize (705, 442);
    // Components start invisible, so without this the last check could not tell a window left
    // alone from one hidden.
    window.setVisible (true);
    qvtest::MouseEvents::click (window, { 300.0f, 200.0f });
    EXPECT_TRUE (window.isVisible());
}
} // namespace
