/*
 * Checks which options a combo box hands to its popup list and what it does with the list's
 * result, without a list appearing on screen. WatchedBox catches the launch, so a test calls
 * showPopup, inspects the menu and options that were kept, then calls done with a result as the
 * closing list would. InEditor supplies the parent editor whose width the sizes depend on and
 * without which nothing is launched.
 */
#include "engine/QvInternalProcessor.h"
#include "laf/QvComboBox.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

namespace
{
/** Keeps the options and the completion instead of opening a list. */
struct WatchedBox : QvComboBox
{
    // The menu is kept as a pointer, not copied, so shownMenu must not be used once that menu is
    // gone.
    void launchPopup (juce::PopupMenu& menu, const juce::PopupMenu::Options& o, std::function<void (int)> d) override
    {
        ++launches;
        shownMenu = &menu;
        options = o;
        done = std::move (d);
    }
    int launches = 0;
    juce::PopupMenu* shownMenu = nullptr;
    juce::PopupMenu::Options options;
    std::function<void (int)> done;
};

/** A processor that does nothing, for an editor to belong to. */
struct NullProcessor : QvInternalProcessor
{
};

// The JUCE base class has a protected constructor, so a bare editor needs a subclass.
struct PlainEditor : juce::AudioProcessorEditor
{
    explicit PlainEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) {}
};

/** A box inside a panel inside an editor of the given width. */
struct InEditor
{
    explicit InEditor (int width)
    {
        editor.setSize (width, 400);
        editor.addAndMakeVisible (panel);
        panel.addAndMakeVisible (box);
        box.setBounds (10, 10, 80, 20);
    }
    // Declared in this order so that the editor is destroyed before the processor it refers to,
    // and the box before its parents.
    NullProcessor processor;
    PlainEditor editor { processor };
    juce::Component panel;
    WatchedBox box;
};

void addItems (juce::ComboBox& box, int count)
{
    // Ids start at 1 because JUCE keeps 0 for no selection. The separator after the third item
    // must not count towards the columns.
    for (int i = 1; i <= count; ++i)
    {
        box.addItem (juce::String (i), i);
        if (i == 3)
            box.addSeparator();
    }
}
} // namespace

TEST (ComboBoxPopup, ColumnsFollowTheItemCountAndSizesTheEditorWidth)
{
    const struct
    {
        int items, columns;
    } counts[] = { { 8, 1 }, { 9, 2 }, { 16, 2 }, { 17, 4 } };
    for (const auto& c : counts)
    {
        InEditor e (705);
        addItems (e.box, c.items);
        e.box.showPopup();
        ASSERT_EQ (e.box.launches, 1);
        EXPECT_EQ (e.box.options.getMinimumNumColumns(), c.columns) << c.items << " items";
        EXPECT_EQ (e.box.options.getMaximumNumColumns(), 16);
        EXPECT_EQ (e.box.options.getParentComponent(), &e.editor);
        EXPECT_EQ (e.box.options.getTargetComponent(), &e.box);
    }

    const struct
    {
        // 705 and 1176 scale nearly in proportion. At 300 the same proportion would give about 16
        // and 7; the expected 20 and 12 stand above that, as lower limits.
        int editorWidth, minimumWidth, itemHeight;
    } sizes[] = { { 705, 38, 16 }, { 1176, 64, 27 }, { 300, 20, 12 } };
    for (const auto& s : sizes)
    {
        InEditor e (s.editorWidth);
        addItems (e.box, 4);
        e.box.setSelectedId (2, juce::dontSendNotification);
        e.box.showPopup();
        EXPECT_EQ (e.box.options.getMinimumWidth(), s.minimumWidth) << s.editorWidth;
        EXPECT_EQ (e.box.options.getStandardItemHeight(), s.itemHeight) << s.editorWidth;
        EXPECT_EQ (e.box.options.getItemThatMustBeVisible(), 2);
    }
}

TEST (ComboBoxPopup, EmptyBoxHoldsAGreyedPlaceholderAndTicksReachSubMenus)
{
    InEditor empty (705);
    // The second round shows that the placeholder is not added again.
    for (int round = 0; round < 2; ++round)
    {
        empty.box.showPopup();
        ASSERT_EQ (empty.box.getNumItems(), 1);
        EXPECT_EQ (empty.box.getItemText (0), "----");
        EXPECT_EQ (empty.box.getItemId (0), 1);
        EXPECT_FALSE (empty.box.isItemEnabled (1));
    }

    InEditor e (705);
    addItems (e.box, 3);
    juce::PopupMenu more;
    more.addItem (10, "ten");
    more.addItem (11, "eleven");
    e.box.getRootMenu()->addSubMenu ("more", more);
    // 2 comes after 11 so that a tick left behind in the submenu would show up.
    for (auto selected : { 11, 2 })
    {
        e.box.setSelectedId (selected, juce::dontSendNotification);
        e.box.showPopup();
        juce::Array<int> ticked;
        for (juce::PopupMenu::MenuItemIterator it (*e.box.shownMenu, true); it.next();)
            if (it.getItem().isTicked)
                ticked.add (it.getItem().itemID);
        EXPECT_EQ (ticked, juce::Array<int> { selected });
    }
}

TEST (ComboBoxPopup, OutsideAnEditorNothingOpensAndOnlyANewChoiceChangesTheSelection)
{
    WatchedBox loose;
    addItems (loose, 5);
    loose.showPopup();
    EXPECT_EQ (loose.launches, 0);

    InEditor e (705);
    addItems (e.box, 5);
    e.box.setSelectedId (4, juce::dontSendNotification);
    // 0 is JUCE's result for a list closed without a choice; 4 is the item already selected.
    for (auto result : { 0, 4 })
    {
        e.box.showPopup();
        e.box.done (result);
        EXPECT_EQ (e.box.getSelectedId(), 4) << "result " << result;
    }
    e.box.showPopup();
    e.box.done (5);
    EXPECT_EQ (e.box.getSelectedId(), 5);

    // A list that closes after its box is gone touches nothing.
    auto gone = std::make_unique<WatchedBox>();
    addItems (*gone, 5);
    e.panel.addAndMakeVisible (*gone);
    gone->showPopup();
    // The completion is copied out first, since the box's own copy dies with it.
    auto late = gone->done;
    gone.reset();
    late (3);
}
