#pragma once
#include "core/QvConstants.h"
#include "core/QvFolderChooserSeam.h"
#include "editor/QvBrowserSidePanel.h"
#include "laf/QvBrowserColours.h"
#include "laf/QvCLAF_AutoPrevButton.h"
#include "laf/QvCLAF_BrowserFlatButton.h"
#include "laf/QvCLAF_ChangeRootButton.h"
#include "laf/QvCLAF_FileBrowserComp.h"
#include "laf/QvCLAF_RootDirLabel.h"
#include "laf/QvCLAF_VolKnob.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <memory>

class QvtrenzoAudioProcessorEditor;
class QvtrenzoAudioProcessor;

/** The sample browser: a folder tree of audio files below a root folder, with preview, load,
    bookmarks and the preview volume. It keeps nothing that must outlive it: the root folder, the
    bookmarks, the auto-preview switch and the volume live in the processor, which it reaches
    through the editor it sits in (doing nothing when there is none). */
class QvFileBrowser : public juce::Component,
                      public juce::FileBrowserListener
{
public:
    enum Command { previewCommand = 0, loadCommand = 1, stopCommand = 2 };

    enum BookmarkMenuId
    {
        placeholderId = 1,
        addBookmarkId = 2,
        changeRootId = 3,
        previewSampleId = 4,
        loadSampleId = 5,
        openBookmarkBase = 1000,
        deleteBookmarkBase = 10000
    };

    /** Opening and deleting ids stay apart only below this many bookmarks; the menus list no more. */
    static constexpr int maxBookmarksInMenu = deleteBookmarkBase - openBookmarkBase;

    /** The browser's height in an editor of the base size, below the panel's title bar. */
    static constexpr int baseHeight = qv::editorBaseHeight - QvBrowserSidePanel::baseTitleBarHeight;

    /** Patterns of the files the tree lists (folders are always listed). */
    static const char* const audioPatterns;

    QvFileBrowser (float previewVolume, juce::ValueTree& bookmarks, juce::Value lastDir, bool autoPreview);
    ~QvFileBrowser() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout();

    void selectionChanged() override;
    void fileClicked (const juce::File& file, const juce::MouseEvent& e) override;
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File&) override {}

    void handleCommand (int command);
    void handleBookmarkCommand (int id);
    void showBookmarkMenu();
    void goUp();

    /** The exact-case audio extension test of the buttons and of auto preview. */
    static bool hasAudioExtension (const juce::File& file);
    /** What a bookmark shows: the text after the last '/' or '\' of its path. */
    static juce::String bookmarkName (const juce::String& path);

    /** Replaces the way "Change Root" asks for a folder; null keeps the current one. */
    void setFolderChooserSeam (std::shared_ptr<QvFolderChooserSeam> seam);

    // For the editor and tests.
    juce::File getRootFolder() const { return directoryList.getDirectory(); }
    const juce::String& getSelectedFileName() const noexcept { return selectedFileName; }
    juce::FileTreeComponent& getTree() noexcept { return fileTree; }
    const juce::DirectoryContentsList& getDirectoryList() const noexcept { return directoryList; }
    juce::TextButton& getPreviewButton() noexcept { return flatButtons[0]; }
    juce::TextButton& getLoadButton() noexcept { return flatButtons[1]; }
    juce::TextButton& getStopButton() noexcept { return stopButton; }
    juce::TextButton& getUpButton() noexcept { return upButton; }
    juce::TextButton& getMenuButton() noexcept { return menuButton; }
    juce::TextButton& getAutoPrevButton() noexcept { return autoPrevButton; }
    juce::Slider& getVolumeKnob() noexcept { return volumeKnob; }
    juce::Label& getRootLabel() noexcept { return rootLabel; }
    juce::Rectangle<int> getTreeFrameArea() const noexcept { return treeFrameArea; }
    juce::Rectangle<int> getNameBandArea() const noexcept { return nameBandArea; }

private:
    QvtrenzoAudioProcessorEditor* findEditor();
    QvtrenzoAudioProcessor* findProcessor();

    void setupFlatButton (juce::TextButton& button, const juce::String& text, const juce::String& tooltip, int command);
    void setupRootButton (juce::TextButton& button, const juce::String& text);
    void setupVolumeKnob (float previewVolume);
    void setButtonsEnabled (bool enabled);

    void showFolder (const juce::File& folder);
    void updateRootLabel (bool store);
    void rebuildBookmarkList();
    juce::PopupMenu createBookmarkMenu();
    juce::PopupMenu::Options menuOptions() const;
    void showMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                   std::function<void (QvFileBrowser&, int)> onChoice);
    void addBookmark();
    void autoPreviewChanged();
    void rootChosen (const juce::File& chosen);

    juce::SharedResourcePointer<QvCLAF_ChangeRootButton> changeRootLook;
    juce::SharedResourcePointer<QvCLAF_VolKnob> volKnobLook;
    juce::SharedResourcePointer<QvCLAF_FileBrowserComp> fileBrowserLook;
    juce::SharedResourcePointer<QvCLAF_BrowserFlatButton> flatButtonLook;
    juce::SharedResourcePointer<QvCLAF_RootDirLabel> rootLabelLook;
    juce::SharedResourcePointer<QvCLAF_AutoPrevButton> autoPrevLook;

    juce::String selectedFileName;

    juce::Rectangle<int> localArea, treeArea, treeFrameArea, previewArea, loadArea, nameBandArea, autoPrevArea,
                         rootLabelArea, volumeArea, upArea, menuArea, stopArea;

    std::array<juce::TextButton, 2> flatButtons;
    juce::TextButton stopButton, upButton, menuButton, autoPrevButton;
    juce::Slider volumeKnob;
    juce::Label rootLabel;

    juce::TimeSliceThread scanThread { "audio file preview" };
    std::unique_ptr<juce::WildcardFileFilter> fileFilter;
    juce::DirectoryContentsList directoryList { nullptr, scanThread };
    juce::FileTreeComponent fileTree { directoryList };

    juce::SharedResourcePointer<QvBrowserColours> colours;
    juce::ValueTree& bookmarkTree;
    juce::StringArray bookmarkPaths;
    juce::Value lastDir;
    std::unique_ptr<juce::FileChooser> folderChooser;
    std::shared_ptr<QvFolderChooserSeam> folderChooserSeam = std::make_shared<QvFolderChooserSeam>();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFileBrowser)
};
