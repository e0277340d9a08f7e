/*
 * Builds the preset and plugin menus, shows them through a popup seam and hands the chosen id to
 * handleMenuCommand. Building the preset menu also fills a flat list of paths, and an entry's id
 * is its position in that list plus one. Looking up an id and stepping to a neighbouring preset
 * both rest on that list, so an id holds only until the next build. Web pages open later from the
 * message loop; that call and the menu answers first check that the handler still exists.
 */
#include "editor/QvMainMenuHandler.h"
#include "editor/QvMakerInfo.h"
#include "laf/QvLayout.h"

using QvLayout::part;

QvMainMenuHandler::QvMainMenuHandler()
    : webOpener ([] (const juce::URL& url) { url.launchInDefaultBrowser(); })
{
}

QvMainMenuHandler::~QvMainMenuHandler() = default;

// The order matters: openWebAddress takes a position in this array, so 1 is the manual page.
juce::StringArray QvMainMenuHandler::getWebAddresses()
{
    return { qv::maker::webSite, qv::maker::manualPage, qv::maker::contactPage };
}

//==============================================================================
juce::PopupMenu QvMainMenuHandler::buildPresetMenu (const juce::String& presetFolder, const juce::String& currentPresetPath)
{
    // Cleared before the folder is checked, so a relative folder leaves an empty list rather than
    // ids from the previous build.
    presetFiles.clearQuick();
    currentPresetListed = false;

    juce::PopupMenu menu;

    // A relative text names no folder; juce::File would take it for one below the working folder.
    if (juce::File::isAbsolutePath (presetFolder))
        addPresetFolderToMenu (menu, QvFolderScan::scan (juce::File (presetFolder), presetWildcard), currentPresetPath);

    return menu;
}

// Walks depth first, subfolders before files, and every level appends to the same list, so ids
// stay unique across submenus. With two archives in one subfolder and one beside it, the
// subfolder's get 1 and 2 and the other gets 3.
void QvMainMenuHandler::addPresetFolderToMenu (juce::PopupMenu& menu, const QvFolderScan::Folder& folder,
                                               const juce::String& currentPresetPath)
{
    for (const auto& sub : folder.subFolders)
    {
        // Added as an item of its own: addSubMenu would grey a folder that holds no archive yet.
        juce::PopupMenu::Item item (sub.folder.getFileName());
        item.subMenu = std::make_unique<juce::PopupMenu>();
        addPresetFolderToMenu (*item.subMenu, sub, currentPresetPath);
        menu.addItem (std::move (item));
    }

    for (const auto& file : folder.files)
    {
        const auto path = file.getFullPathName();
        // Only the first match is ticked, even if the path turns up again deeper in the recursion.
        const bool ticked = ! currentPresetListed && path == currentPresetPath;
        currentPresetListed = currentPresetListed || ticked;
        // The id is taken before the path is added, which makes it one more than the path's index.
        // Ids start at 1 because a dismissed menu answers 0.
        menu.addItem (presetFiles.size() + 1, file.getFileNameWithoutExtension(), true, ticked);
        presetFiles.add (path);
    }
}

// On failure the result is an empty File and path keeps its old value. The file is looked up on
// disk again, since it may have gone after the menu was built.
juce::File QvMainMenuHandler::presetFileForId (int id, juce::String& path) const
{
    if (id < 1 || id > presetFiles.size())
        return {};

    const auto& candidate = presetFiles[id - 1];
    if (! juce::File::isAbsolutePath (candidate) || ! juce::File (candidate).existsAsFile())
        return {};

    path = candidate;
    return juce::File (candidate);
}

// Returns an id for presetFileForId, or 0 when there is no current preset or no archive. It
// rescans the folder, so the step follows the files as they are now.
int QvMainMenuHandler::neighbourPresetId (bool next, const juce::String& currentPresetPath, const juce::String& presetFolder)
{
    if (currentPresetPath.isEmpty())
        return 0;

    buildPresetMenu (presetFolder, currentPresetPath);
    const auto count = presetFiles.size();

    if (count == 0)
        return 0;

    if (const auto found = presetFiles.indexOf (currentPresetPath); found >= 0)
        presetIndex = found;

    // A current preset outside the list steps on from the position the last step reached (before
    // the first archive at first); a list that shrank meanwhile wraps like the ends do.
    auto p = next ? presetIndex + 1 : presetIndex - 1;
    // With 3 archives, next from index 2 gives 3 and wraps to 0, so id 1 is returned. Previous
    // from a stale index 7 gives 6 and lands on the last, index 2.
    if (p >= count)
        p = next ? 0 : count - 1;
    if (p < 0)
        p = count - 1;

    presetIndex = p;
    return p + 1;
}

//==============================================================================
void QvMainMenuHandler::showMenu (QvPopupMenuSeam& seam, const juce::PopupMenu& menu, juce::Rectangle<int> area,
                                  juce::Component* target, juce::Component* parent, float widthFraction, int columns)
{
    auto options = juce::PopupMenu::Options()
                       .withParentComponent (parent)
                       .withMinimumWidth (juce::jmax (20, part (widthFraction, area.getWidth())))
                       .withStandardItemHeight (juce::jmax (10, part (0.035f, area.getHeight())))
                       .withMaximumNumColumns (columns);

    // Without a target the options keep their default position, at the mouse.
    if (target != nullptr)
        options = options.withTargetComponent (target).withTargetScreenArea (target->getScreenBounds());

    // The menu may answer after the handler has gone.
    seam.show (menu, options, [this, alive = std::weak_ptr<int> (lifetime)] (int result)
    {
        // A result of 0 means that nothing was chosen.
        if (result > 0 && ! alive.expired())
            handleMenuCommand (result);
    });
}

void QvMainMenuHandler::showPresetMenu (QvPopupMenuSeam& seam, juce::Rectangle<int> area, juce::Component* target,
                                        const juce::String& presetFolder, const juce::String& currentPresetPath,
                                        juce::Component* parent)
{
    if (presetFolder.isEmpty())
        return;

    showMenu (seam, buildPresetMenu (presetFolder, currentPresetPath), area, target, parent, 0.22f, 8);
}

juce::PopupMenu QvMainMenuHandler::createPluginMenu (bool cornerResizerOn)
{
    juce::PopupMenu menu;

    menu.addItem (saveCommand, "Save");
    menu.addItem (saveAsCommand, "Save as...");
    menu.addItem (copyToClipboardCommand, "Copy to Clipboard");
    menu.addItem (pasteFromClipboardCommand, "Paste From Clipboard");
    menu.addSeparator();
    menu.addItem (initialiseCommand, "Initialize All Param Values");
    menu.addSeparator();
    menu.addItem (setPresetFolderCommand, "Set Preset Folder Location");
    menu.addItem (openPresetFolderCommand, "Open Preset Folder");
    menu.addSeparator();
    menu.addItem (cornerResizerCommand, "Use Corner Resizer", true, cornerResizerOn);

    juce::PopupMenu resize;
    // Each id adds ten percent to a start of 50, so the third entry reads 70%.
    for (int id = firstResizeCommand; id <= lastResizeCommand; ++id)
        resize.addItem (id, juce::String (50 + 10 * (id - firstResizeCommand)) + "%");
    menu.addSubMenu ("Resize", resize);

    menu.addSeparator();
    menu.addItem (resetWindowSizeCommand, "Reset Window Size");
    menu.addSeparator();
    menu.addItem (visitMakerCommand, "Visit Quorvane");
    menu.addItem (manualPageCommand, "Go to Manual Page");
    menu.addItem (bugReportCommand, "Bug Report");
    menu.addSeparator();
    menu.addItem (aboutCommand, "About");
    return menu;
}

void QvMainMenuHandler::showPluginMenu (QvPopupMenuSeam& seam, juce::Rectangle<int> area, juce::Component* target,
                                        bool cornerResizerOn, juce::Component* parent)
{
    showMenu (seam, createPluginMenu (cornerResizerOn), area, target, parent, 0.24f, 16);
}

//==============================================================================
void QvMainMenuHandler::openWebAddress (int which)
{
    const auto addresses = getWebAddresses();
    if (! juce::isPositiveAndBelow (which, addresses.size()))
        return;

    // The URL is captured by value, but the opener is read when the message runs, so one set in
    // the meantime is used.
    juce::MessageManager::callAsync ([this, alive = std::weak_ptr<int> (lifetime), url = juce::URL (addresses[which])]
    {
        if (! alive.expired() && webOpener != nullptr)
            webOpener (url);
    });
}

// A null opener turns openWebAddress into a call without effect.
void QvMainMenuHandler::setWebOpener (WebOpener opener)
{
    webOpener = std::move (opener);
}
