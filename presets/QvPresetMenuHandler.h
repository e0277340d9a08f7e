#pragma once
#include "core/QvDialogSeam.h"
#include "core/QvFolderChooserSeam.h"
#include "core/QvFolderOpener.h"
#include "core/QvPopupMenuSeam.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

/** What the groove and effect-chain preset handlers share: a preset folder listed with its
    sub-folders in a popup menu, loading a listed file, stepping through the list with wrap-around,
    "Save" over the current file after a question, "Save as..." with a file chooser, and opening or
    choosing the folder.

    A page derives from a handler; the handler reaches the page as a component (for the boxes it
    centres and for knowing whether the page still exists when an answer comes). Preset files are
    outside input: they are read with a size cap through the safe XML reader. Saves go to a
    temporary file that then replaces the preset, so a failed save never loses the old one.

    The menus, boxes and choosers go through seams: the ones set here, else the editor's (menus and
    boxes), else the system's. */
class QvPresetMenuHandler
{
public:
    /** The result ids of a handler's menu; a preset file i gets firstPresetId + i. */
    enum PresetHandlerMenuId
    {
        saveId = 1000,
        saveAsId = 1001,
        openFolderId = 1002,
        setFolderId = 1003,
        firstPresetId = 1004
    };

    /** Larger files (presets, and whatever else a page reads through the handler) are refused unread. */
    static constexpr juce::int64 maxPresetFileBytes = 1024 * 1024;

    /** Writes the whole text to the file or leaves the file as it was; false on failure. */
    using FileWriter = std::function<bool (const juce::File& target, const juce::String& text)>;

    QvPresetMenuHandler (juce::String extension, juce::String saveDialogTitle, const juce::File& fallbackFolder);
    virtual ~QvPresetMenuHandler();

    /** Stores `presetFolder` in the page's setting; called after a new folder was chosen. */
    virtual void storePresetFolder() {}

    /** "Save", "Save as...", the presets (sub-folders first, each a sub-menu of the top menu), then
        "Open Preset Folder" and "Set Preset Folder". Rebuilds `presetFiles`. */
    juce::PopupMenu createPresetMenu();
    /** Carries out a menu result; boxes are centred on `associatedComponent`. */
    void presetMenuResult (int id, juce::Component* associatedComponent);
    /** saveId: overwrite the current file after a question (with no current file, as saveAsId);
        saveAsId: ask for a new file. */
    void savePreset (int id, juce::Component* associatedComponent);
    /** Loads `presetFiles` entry `index`. */
    void loadPreset (int index);
    /** Shows the preset name the instance's state holds, "Preset" for none; a name that is not the
        current file's leaves no current file. Called when the state changed under the page. */
    void showStoredPresetName (const juce::String& storedName);
    /** The entry after (forward) or before the current file, wrapping; -1 when the list is empty. */
    int neighbourPresetIndex (bool forward);
    /** The entry's file when it still exists as a file, which then becomes the current file;
        otherwise an empty file and nothing changes. */
    juce::File presetFileAt (int index, juce::String& pathOut);
    /** Lists `folder` into the menu and into `presetFiles`. */
    void addPresetFilesToMenu (juce::PopupMenu& menu, const juce::File& folder);

    QvPopupMenuSeam& getPopupMenuSeam();
    QvDialogSeam& getDialogSeam();
    void setDialogSeam (std::shared_ptr<QvDialogSeam> seam) { dialogSeam = std::move (seam); }
    void setPopupMenuSeam (std::shared_ptr<QvPopupMenuSeam> seam) { popupMenuSeam = std::move (seam); }
    void setFolderChooserSeam (std::shared_ptr<QvFolderChooserSeam> seam);
    void setFolderOpener (QvFolderOpener opener) { folderOpener = std::move (opener); }
    void setFileWriter (FileWriter writer);

    /** Replaces the file's bytes through a temporary file beside it; never writes over a folder. */
    static bool writeFileSafely (const juce::File& target, const juce::String& text);

    /** The file of a stored path, or an empty file for a path that isn't absolute. */
    static juce::File fileOf (const juce::String& path);

    juce::String presetFolder;
    juce::String currentPresetFile;
    juce::String lastSaveFolder;
    juce::StringArray presetFiles;
    juce::Value currentPresetName;
    const juce::String fileExtension;

protected:
    /** The preset as XML, without "presetname". */
    virtual std::unique_ptr<juce::XmlElement> createPresetXml() = 0;
    /** Applies a file that was read and parsed. */
    virtual void applyLoadedXml (const juce::XmlElement& root) = 0;
    /** A "Save as..." has written the file under `name`. */
    virtual void presetSavedAs (const juce::String& name) = 0;
    /** Shows `name` on the page's name button, storing nothing. */
    virtual void showPresetName (const juce::String& name) = 0;

    /** The page that derives from this handler, or null. */
    juce::Component* getPresetPage();

    /** Opens a dialog in the handler's one chooser slot, closing the one before: `onChosen` hears
        the newest dialog's answer only (juce::File() for a cancel), and only while the page exists. */
    void launchFileChooser (const QvFolderChooserSeam::Request& request, QvFolderChooserSeam::Completion onChosen);

    /** The bytes of a regular file of at most maxPresetFileBytes; false (and no bytes) for anything
        else: missing, a folder, a pipe or device, too large, unreadable. */
    static bool readBoundedFile (const juce::File& file, juce::MemoryBlock& data);

private:
    void overwriteCurrentFile (juce::Component* associatedComponent);
    void chooseSaveFile();
    void saveAsChooserResult (const juce::File& chosen, juce::Component* associatedComponent);
    void openPresetFolder (juce::Component* associatedComponent);
    void choosePresetFolder();
    void presetFolderChosen (const juce::File& chosen);
    bool writePreset (const juce::File& target, bool withName, const juce::String& name,
                      juce::Component* associatedComponent);

    const juce::String saveTitle;
    std::shared_ptr<QvDialogSeam> dialogSeam;
    std::shared_ptr<QvPopupMenuSeam> popupMenuSeam;
    std::shared_ptr<QvFolderChooserSeam> folderChooserSeam;
    QvFolderOpener folderOpener;
    FileWriter fileWriter;
    /** Only the newest dialog's answer counts. */
    int chooserRequest = 0;

    // Last, so that it goes first: the newest dialog ("Save as...", "Set Preset Folder" or the page's own).
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_NON_COPYABLE (QvPresetMenuHandler)
};
