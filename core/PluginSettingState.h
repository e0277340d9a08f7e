#pragma once
#include "core/QvConstants.h"
#include "core/QvFolderChooserSeam.h"
#include "core/QvMidiLearnHandler.h"
#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <atomic>
#include <memory>
#include <utility>

/** Per-user settings shared by every instance through one settings file (preset folders, window
    size and scale, corner resizer, browser bookmarks and options), plus the preset name and the
    restore flags that the processor uses.

    The file is outside input: every value read from it is checked before use, and a file that
    can't be read safely is kept beside the new one instead of being overwritten. Instances merge
    on saving: each writes only the keys it changed since it last read or wrote them, so settings
    that another instance saved in the meantime survive. Processes sharing the file take turns at
    that read-merge-write (QvSettingsFileLock). */
class PluginSettingState : public QvMidiLearnHandler
{
public:
    static constexpr int numSettingsKeys = 11;
    static constexpr float minScaleFactor = 0.4f;
    static constexpr float maxScaleFactor = 8.0f;
    /** Larger sizes read from the file are clamped to this. */
    static constexpr int maxWindowDimension = 16384;

    PluginSettingState();
    ~PluginSettingState() override;

    /** Reads the settings file; called once by the processor's constructor. */
    void loadSettings();
    /** Writes the keys this instance changed, and any the file lacks, and saves the file at once. */
    void saveSettings();
    /** Appends "*" to the preset name unless it already holds one anywhere. */
    void markPresetModified();
    /** Asks for the preset folder without blocking; a chosen folder is stored and saved. With a
        parent the toolkit's dialog opens inside it, else the operating system's. */
    void choosePresetFolder (juce::Component* parent = nullptr);

    /** The editor's size, or the default size while none is set. */
    std::pair<int, int> getWindowSize() const;
    void setWindowSize (int width, int height);
    void setScaleFactor (float scale);
    void setResizeCorner (bool on);
    void setPresetName (const juce::String& name);
    void setLastPresetFolder (const juce::String& folder);

    /** Where the settings file lives for the current user. */
    static juce::PropertiesFile::Options getSettingsFileOptions();
    static juce::File getSettingsFile();
    /** <user documents>/Quorvane/QV-Trenzo, the preset folder before one is chosen. */
    static juce::File getDefaultPresetFolder();
    /** <user documents>/Quorvane/QV-Pelmark and .../QV-Corvix: the groove and effect-chain preset
        folders before one is chosen, and the handlers' fallback. */
    static juce::File getDefaultGroovePresetFolder();
    static juce::File getDefaultEffectPresetFolder();

    /** Adds `folder` to a bookmark tree, each folder once, under a name no entry has; false when
        it is there already. Entries are the tree's properties, matched by their folder. */
    static bool addBookmark (juce::ValueTree& bookmarkTree, const juce::String& folder);

    /** Replaces the way the folder chooser opens; null restores the operating system's dialog. */
    void setFolderChooserSeam (std::unique_ptr<QvFolderChooserSeam> seam);

    juce::ApplicationProperties appProperties;
    bool playHeadPassed = false;
    bool openGlOn = false;
    /** The current preset archive's full path; empty when none is current. */
    juce::String lastPresetFolder;
    /** The folder of the last "save as"; not stored. */
    juce::String lastSaveFolder;
    juce::String currentPresetFile;
    juce::Value presetNameValue;
    juce::Value presetFolderValue;
    juce::String groovePresetFolder;
    juce::String effectPresetFolder;
    int windowWidth = qv::resetEditorWidth, windowHeight = qv::resetEditorHeight;
    const int defaultWindowWidth = qv::resetEditorWidth, defaultWindowHeight = qv::resetEditorHeight;
    float scaleFactor = 1.0f;
    bool resizeRightCorner = true;
    const juce::String rootTag { "QVTRENZO" };
    std::atomic<bool> initialRestore { true };
    std::atomic<bool> restoring { false };
    juce::ValueTree bookmarks { "Bookmark" };
    bool autoPreview = false;
    bool sliceAddDelToIndex = false;
    std::unique_ptr<juce::FileChooser> folderChooser;

private:
    using KeyTexts = std::array<juce::String, numSettingsKeys>;

    /** The user settings file, opened on first use; null when it can't be opened safely. */
    juce::PropertiesFile* openSettingsFile();

    /** Every key as this instance would write it now. */
    KeyTexts getCurrentTexts() const;
    void rememberSyncedValues();

    /** Per key, the text this instance last read or wrote: a save tells its own changes by it. */
    KeyTexts syncedTexts;
    /** Per key, the file's text when it was read, and whether reading mended it (a clamped scale,
        say): a mended value is written back while the file still holds what was read. */
    KeyTexts readTexts;
    std::array<bool, numSettingsKeys> mendedOnReading {};
    juce::ValueTree syncedBookmarks;
    bool settingsFileOpened = false;

    std::unique_ptr<QvFolderChooserSeam> folderChooserSeam;
    /** Only the newest chooser's answer counts. */
    int folderChooserRequest = 0;
    /** A chooser may answer after this object is gone; its completion checks this first. */
    std::shared_ptr<int> lifetime = std::make_shared<int> (0);

    JUCE_DECLARE_NON_COPYABLE (PluginSettingState)
};
