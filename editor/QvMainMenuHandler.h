#pragma once
#include "core/QvFolderScan.h"
#include "core/QvPopupMenuSeam.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

/** The editor's commands and its two menus: the plug-in menu and the preset menu, which lists the
    preset folder's archives with its sub-folders as sub-menus. It keeps the flat list of archives
    behind the last menu's ids (archive i has id i + 1) and steps through it. Menus are shown
    through a QvPopupMenuSeam; a chosen id above 0 goes to `handleMenuCommand`, which the editor
    overrides. The menus draw with the editor's default look. */
class QvMainMenuHandler
{
public:
    /** The command ids; smaller positive ids are preset-menu items. */
    enum PluginMenuCommand
    {
        saveCommand = 100000001,
        saveAsCommand = 100000002,
        initialiseCommand = 100000003,
        setPresetFolderCommand = 100000006,
        openPresetFolderCommand = 100000007,
        visitMakerCommand = 100000008,
        manualPageCommand = 100000009,
        bugReportCommand = 100000010,
        aboutCommand = 100000013,
        resetWindowSizeCommand = 100000014,
        copyToClipboardCommand = 100000015,
        pasteFromClipboardCommand = 100000016,
        cornerResizerCommand = 100000018,
        firstResizeCommand = 100000019,   // 50 %, then 10 % more per id
        lastResizeCommand = 100000034,    // 200 %
        firstCommand = saveCommand,
        lastCommand = lastResizeCommand
    };

    /** Opens a web address; tests replace it. */
    using WebOpener = std::function<void (const juce::URL&)>;

    QvMainMenuHandler();
    virtual ~QvMainMenuHandler();

    virtual void handleMenuCommand (int) {}

    juce::PopupMenu buildPresetMenu (const juce::String& presetFolder, const juce::String& currentPresetPath);
    /** The archive behind a menu id when it is still an existing file, and its path in `path`;
        otherwise an empty file and `path` unchanged. */
    juce::File presetFileForId (int id, juce::String& path) const;
    /** The id of the previous or next archive, wrapping at both ends; 0 when no preset is current
        or the folder holds none. Rebuilds the list. */
    int neighbourPresetId (bool next, const juce::String& currentPresetPath, const juce::String& presetFolder);

    void showPresetMenu (QvPopupMenuSeam& seam, juce::Rectangle<int> area, juce::Component* target,
                         const juce::String& presetFolder, const juce::String& currentPresetPath,
                         juce::Component* parent);
    juce::PopupMenu createPluginMenu (bool cornerResizerOn);
    void showPluginMenu (QvPopupMenuSeam& seam, juce::Rectangle<int> area, juce::Component* target,
                         bool cornerResizerOn, juce::Component* parent);

    /** Opens the maker's web site (0), the manual page (1) or the contact page (2), asynchronously. */
    void openWebAddress (int which);
    void setWebOpener (WebOpener opener);

    const juce::StringArray& getPresetFiles() const noexcept { return presetFiles; }
    static juce::StringArray getWebAddresses();

    const juce::String presetWildcard { "*.zip" };

protected:
    juce::StringArray presetFiles;
    int presetIndex = -1;

private:
    void addPresetFolderToMenu (juce::PopupMenu& menu, const QvFolderScan::Folder& folder,
                                const juce::String& currentPresetPath);
    void showMenu (QvPopupMenuSeam& seam, const juce::PopupMenu& menu, juce::Rectangle<int> area,
                   juce::Component* target, juce::Component* parent, float widthFraction, int columns);

    bool currentPresetListed = false;
    WebOpener webOpener;
    /** Menus and web clicks answer later; they check this before touching the handler. */
    std::shared_ptr<int> lifetime = std::make_shared<int> (0);

    JUCE_DECLARE_NON_COPYABLE (QvMainMenuHandler)
};
