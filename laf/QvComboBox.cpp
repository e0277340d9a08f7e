/*
 * Opens the box's list as an asynchronous menu inside the plug-in editor. showPopup prepares the
 * entries, sizes the menu from the editor and passes it to launchPopup; the choice arrives later
 * in the callback, which updates the box.
 */
#include "QvComboBox.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
// Counts a submenu as one entry, since the iterator doesn't descend into it, and leaves out
// separators.
int topLevelEntries (const juce::PopupMenu& menu)
{
    int n = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        if (! it.getItem().isSeparator)
            ++n;
    return n;
}
} // namespace

QvComboBox::QvComboBox() : juce::ComboBox (juce::String())
{
}

void QvComboBox::showPopup()
{
    auto& menu = *getRootMenu();
    // An empty list gets a disabled placeholder, which can't be chosen. It stays in the menu and
    // occupies ID 1, so clear the box before adding real items.
    if (topLevelEntries (menu) == 0)
    {
        addItem ("----", 1);
        setItemEnabled (1, false);
    }
    else
    {
        const auto selected = getSelectedId();
        // This walk does enter submenus, so a tick left on an earlier choice there is removed too.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (auto& item = it.getItem(); item.itemID != 0)
                item.isTicked = item.itemID == selected;
    }

    // The plug-in's editor is the only editor a box can sit in.
    auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>();
    if (editor == nullptr)
        return;

    const auto n = topLevelEntries (menu);
    // Eight entries fit one column, 9 to 16 take two, and 17 or more take four.
    const auto columns = n < 9 ? 1 : n < 17 ? 2 : 4;
    const auto w = editor->getWidth();
    menu.setLookAndFeel (&getLookAndFeel());

    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withParentComponent (editor)
                             .withItemThatMustBeVisible (getSelectedId())
                             .withMinimumWidth (juce::jmax ((int) (w * 0.055), 20))
                             .withMinimumNumColumns (columns)
                             .withMaximumNumColumns (16)
                             .withStandardItemHeight (juce::jmax ((int) (w * 0.023), 12));

    // The box may be deleted while the menu is open, hence the safe pointer. hidePopup also runs
    // on a dismissal, result 0, to end the box's open state.
    launchPopup (menu, options, [box = juce::Component::SafePointer<QvComboBox> (this)] (int result) {
        if (box == nullptr)
            return;
        box->hidePopup();
        if (result != 0)
            box->setSelectedId (result);
    });
}

void QvComboBox::launchPopup (juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> done)
{
    menu.showMenuAsync (options, std::move (done));
}
