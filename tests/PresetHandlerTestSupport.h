/*
 * Gives handler tests a throwaway folder on disk, fakes to plug into a handler and a text form of
 * the menus it builds. A test fills the folder, attaches the fakes, drives the handler and answers
 * through the same fakes. What came of it is then read back as menu lines or file contents.
 */
#pragma once
#include "harness/FakeDialogSeam.h"
#include "harness/FakeFolderChooserSeam.h"
#include "harness/FakePopupMenuSeam.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace qvtest
{
/** A preset folder of the test's own, deleted with it. */
struct PresetFolder
{
    PresetFolder() { root.createDirectory(); }
    // The false keeps the delete from following links, so a link inside the folder goes without
    // its target.
    ~PresetFolder() { root.deleteRecursively (false); }

    juce::File file (const juce::String& relative, const juce::String& text = "<groove/>") const
    {
        auto f = root.getChildFile (relative);
        // Parents are made first, so a path such as "A/x" works in a new folder.
        f.getParentDirectory().createDirectory();
        f.replaceWithText (text);
        return f;
    }

    juce::File folder (const juce::String& relative) const
    {
        auto f = root.getChildFile (relative);
        f.createDirectory();
        return f;
    }

    juce::String bytes (const juce::String& relative) const { return root.getChildFile (relative).loadFileAsString(); }

    // The name is picked here, unused at that moment; the constructor body then makes the
    // directory.
    juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("presets", "");
};

/** The seams a handler asks through, answered by the test. */
struct HandlerFakes
{
    template <typename Handler>
    void attachTo (Handler& handler)
    {
        handler.setDialogSeam (dialogs);
        handler.setPopupMenuSeam (menus);
        handler.setFolderChooserSeam (choosers);
    }

    std::shared_ptr<FakeDialogSeam> dialogs = std::make_shared<FakeDialogSeam>();
    std::shared_ptr<FakePopupMenuSeam> menus = std::make_shared<FakePopupMenuSeam>();
    std::shared_ptr<FakeFolderChooserSeam> choosers = std::make_shared<FakeFolderChooserSeam>();
};

/** A menu as lines: "id text", "---" for a separator, "Name {id text, ...}" for a sub-menu. */
inline juce::StringArray describeMenu (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            lines.add ("---");
        else if (item.subMenu != nullptr)
        {
            juce::StringArray inner;
            // Goes one level down only: a sub-menu inside this one shows as its id and text,
            // without its items.
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
                inner.add (juce::String (sub.getItem().itemID) + " " + sub.getItem().text);
            lines.add (item.text + (item.isEnabled ? "" : " (disabled)") + " {" + inner.joinIntoString (", ") + "}");
        }
        else
            lines.add (juce::String (item.itemID) + " " + item.text + (item.isEnabled ? "" : " (disabled)"));
    }
    return lines;
}
} // namespace qvtest
