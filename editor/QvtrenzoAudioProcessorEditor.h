#pragma once

#include "core/QvConstants.h"
#include "core/QvDialogSeam.h"
#include "core/QvEditorServices.h"
#include "core/QvFolderChooserSeam.h"
#include "core/QvFolderOpener.h"
#include "core/QvPopupMenuSeam.h"
#include "editor/QvBrowserSidePanel.h"
#include "editor/QvDialogFitter.h"
#include "editor/QvMainMenuHandler.h"
#include "editor/QvMessageWindow.h"
#include "editor/QvPluginMenuPanel.h"
#include "editor/QvSampleMissingWindow.h"
#include "editor/QvTrenzo_FooterPanelMain.h"
#include "editor/QvTrenzo_MainPanel.h"
#include "editor/SideWood.h"
#include "laf/QvCLAF_BrowserButton.h"
#include "laf/QvCLAF_InfoSvgLabel.h"
#include "laf/QvCLAF_LogoLabel.h"
#include "laf/QvCLAF_SampleNameLabel.h"
#include "laf/QvCLAF_TooltipLabel.h"
#include "laf/QvCLAF_TrenzoMain.h"
#include "laf/QvColourPalette.h"
#include "laf/TooltipComponent.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>
#include <memory>
#include <vector>

class QvtrenzoAudioProcessor;
class QvFileBrowser;
class QvMeterFeed;
class OnsetDetector;

/** The plug-in window: the preset bar, the main panel, the footer and the editor's own small
    children, laid out as fractions of its size, so that scaling it is nothing but resizing it.
    It opens at the base size times the stored scale, stores a new size 300 ms after the last
    resize, re-binds what panels cache when the processor signals a restore, and is the one object
    through which panels reach the processor. Its popup menus and boxes go through seams that
    tests replace. */
class QvtrenzoAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     public QvEditorServices,
                                     public QvMainMenuHandler,
                                     public juce::FileDragAndDropTarget,
                                     private juce::MultiTimer,
                                     private juce::Value::Listener
{
public:
    /** The editor's one-shot timers. */
    enum EditorTimerId
    {
        refreshAttachmentsTimer = 0,
        storeWindowSizeTimer = 2,
        repaintTimer = 3,
        missingSampleTimer = 4
    };

    QvtrenzoAudioProcessorEditor (QvtrenzoAudioProcessor& ownerProcessor,
                                  QvMeterFeed& leftMeter,
                                  QvMeterFeed& rightMeter,
                                  OnsetDetector& onsetDetector,
                                  juce::Value& editorRefreshValue);
    ~QvtrenzoAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** A file dialog opened inside the editor is kept whole inside it from then on. */
    void childrenChanged() override;

    //==============================================================================
    void computeLayout();
    /** On: the host and the corner resizer may resize the window between 0.4 and 8 times the base
        size at the base aspect ratio. Off: the size is fixed; the limits stay. */
    void setCornerResizerVisible (bool on);
    /** Re-reads the state that panels cache, after a restore. */
    void refreshAttachments() override;
    /** Offers to copy a pattern (0..23) to any other; `target` is the button that asked. */
    void showPatternCopyMenu (int sourcePattern, juce::Component* target) override;
    void resetWindowSize();

    //==============================================================================
    // Notices drawn inside the editor.
    /** Shows `text` in a new message window over the whole editor, in place of the previous one. */
    void showMessageWindow (const juce::String& text) override;
    /** Hides the message window and moves it behind the other children; it is kept until the next
        message replaces it. */
    void hideMessageWindow() override;
    QvMessageWindow* getMessageWindow() noexcept { return messageWindow.get(); }

    //==============================================================================
    // Sample loading.
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    /** Loads the first file when its extension is one of the audio extensions, compared exactly. */
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    /** Shows the file in the sample view, then has the processor load it. */
    void loadSampleFile (const juce::String& path) override;
    /** Loads the previous or next audio file of the current sample's folder, wrapping round. */
    void stepSampleFile (bool previous);
    /** Shows the sample-missing window while the processor's missing flag is set. */
    void showSampleMissingWindow();
    /** The sample-missing window's answer: it goes, the flag clears, and 1 opens a file chooser. */
    void chooseMissingSample (int choice);
    QvSampleMissingWindow* getSampleMissingWindow() noexcept { return sampleMissingWindow.get(); }

    int getRefreshCount() const noexcept { return refreshCount; }
    /** Stores a new window size now rather than when its timer fires; false when none is pending. */
    bool storePendingWindowSize();

    //==============================================================================
    // The sample browser.
    /** Builds the browser's side panel afresh, in place of any earlier one, and slides it in. */
    void openFileBrowser();
    /** Builds the side panel with a new browser in it; the panel replaces and deletes any earlier one. */
    void createFileBrowserPanel();
    QvFileBrowser* getFileBrowser() noexcept { return fileBrowser; }
    QvBrowserSidePanel* getFileBrowserPanel() noexcept { return fileBrowserPanel.get(); }

    // Commands, the plug-in menu and preset archives.
    void handleMenuCommand (int commandId) override;
    /** Saves in place, or asks for a name when `askForName` is set or no preset is current. A
        failed save is reported and changes nothing. */
    void savePreset (bool askForName);
    std::unique_ptr<juce::FileChooser> createSavePresetChooser (const juce::File& startFolder, bool useNativeDialog,
                                                                bool treatPackagesAsFolders, juce::Component* parent);
    /** The save chooser's answer; an empty file means it was cancelled. */
    void saveAsChooserResult (const juce::File& chosen);
    /** Loads the archive behind a preset-menu id; anything unreadable or foreign changes nothing. */
    void loadPresetFromMenu (int id);
    void stepPreset (bool next);
    void showPresetMenu (juce::Button* presetNameButton);
    void openPluginMenu (juce::Component* menuButton);

    //==============================================================================
    // What panels call to reach the processor.
    void startPreview (const juce::String& filePath) override;
    void stopPreview() override;
    void duplicateSteps (int count) override;
    void rotateSteps (int mode) override;
    void setAllSteps (int row, float value) override;
    void randomiseStepRow (int row, int reset) override;
    void randomiseSteps (int mode) override;
    void setSlicesInOrder() override;
    void setParameterByIndex (int index, int plainValue) override;
    void undoOrRedo (bool redo) override;
    void setDetectorSens (float sensitivity) override;
    void setDetectorOnOff (float on) override;
    void setMidiTrigMode (float mode);
    void setMidiTrigOnOff (float on);
    void setMonoMode (bool on) override;
    void setStepCtrlProperty (const juce::String& name, float value) override;
    void setFxOrder (const juce::String& order) override;
    void resetEffectChain() override;
    void saveSettings() override;
    void setBrowseFolder (const juce::String& folder);

    std::vector<float> getVoicePositions() override;

    //==============================================================================
    // The seams through which the editor and its panels show menus and boxes. Shared, so that
    // an answer arriving after the editor has gone still finds its seam.
    QvPopupMenuSeam& getPopupMenuSeam() noexcept override { return *popupMenuSeam; }
    QvDialogSeam& getDialogSeam() noexcept override { return *dialogSeam; }
    std::shared_ptr<QvFolderChooserSeam> getFileChooserSeam() override { return fileChooserSeam; }
    void setPopupMenuSeam (std::shared_ptr<QvPopupMenuSeam> seam);
    void setDialogSeam (std::shared_ptr<QvDialogSeam> seam);
    /** The file choosers (the missing sample's, the preset's "save as") go through this seam. */
    void setFileChooserSeam (std::shared_ptr<QvFolderChooserSeam> seam);
    void setFolderOpener (QvFolderOpener opener) { folderOpener = std::move (opener); }

    //==============================================================================
    /** The processor, for panels that reach it through their editor. */
    QvtrenzoAudioProcessor* getProcessor() noexcept override { return &audioProcessor; }
    juce::Component& getEditorComponent() noexcept override { return *this; }

    // Children, for the panels' own code and for tests.
    QvTrenzo_MainPanel& getMainPanel() noexcept { return *mainPanel; }
    QvTrenzo_FooterPanelMain& getFooter() noexcept { return *footer; }
    QvPluginMenuPanel& getPresetBar() noexcept { return presetBar; }
    juce::Label& getSampleNameLabel() noexcept { return sampleNameLabel; }
    juce::Label& getInfoIcon() noexcept { return infoIcon; }
    TooltipComponent& getTooltipReadout() noexcept { return tooltipReadout; }
    juce::TextButton& getBrowserButton() noexcept { return browserButton; }
    juce::TextButton& getStepButton (bool previous) noexcept { return previous ? previousSampleButton : nextSampleButton; }
    SideWood& getSideStrip (bool left) noexcept { return left ? leftStrip : rightStrip; }
    juce::Label& getLogo (bool left) noexcept { return left ? leftLogo : rightLogo; }
    juce::Rectangle<int> getTopStripArea() const noexcept { return topArea; }
    juce::Rectangle<int> getBottomStripArea() const noexcept { return bottomArea; }

    static constexpr int baseWidth = qv::editorBaseWidth;
    static constexpr int baseHeight = qv::editorBaseHeight;

    /** The window size a scale opens: the base size times it, truncated. */
    static juce::Point<int> sizeAtScale (float scale);
    /** The scale to store for a window of this size, one that opens it again at exactly this width
        (and this height where one scale gives both): the stored one while it still does. */
    static float scaleToStore (int width, int height, float storedScale);

private:
    void timerCallback (int timerId) override;
    void valueChanged (juce::Value& value) override;
    void storeWindowSize();
    void setUpDefaultLook();
    void setUpChildren();
    void pastePattern (int sourcePattern, int menuResult);
    /** Writes the current state as `presetName` into `archive`; reports a failure. */
    bool writePresetArchive (const juce::File& archive, const juce::String& entryName, const juce::String& presetName);
    void resizeToScale (int commandId);

    juce::SharedResourcePointer<QvCLAF_TooltipLabel> tooltipLook;
    juce::SharedResourcePointer<QvCLAF_TrenzoMain> mainLook;
    juce::SharedResourcePointer<QvCLAF_BrowserButton> browserButtonLook;
    juce::SharedResourcePointer<QvCLAF_SampleNameLabel> sampleNameLook;
    juce::SharedResourcePointer<QvCLAF_InfoSvgLabel> infoLook;
    juce::SharedResourcePointer<QvCLAF_LogoLabel> logoLook;

    QvPluginMenuPanel presetBar;

    juce::Rectangle<int> fullArea, remainingArea, topArea, bottomArea, footerArea, titleArea,
                         browserArea, infoArea, tooltipArea, presetBarArea, sampleNameArea,
                         leftLogoArea, rightLogoArea;
    juce::Array<juce::Rectangle<int>> stepButtonAreas, sideStripAreas;

    juce::SharedResourcePointer<QvColourPalette> palette;

    const int baseW = baseWidth, baseH = baseHeight;
    const float aspectRatio = (float) baseWidth / (float) baseHeight;

    std::unique_ptr<QvTrenzo_MainPanel> mainPanel;
    std::unique_ptr<QvTrenzo_FooterPanelMain> footer;

    juce::Label sampleNameLabel, infoIcon;
    SideWood leftStrip { true }, rightStrip { false };
    juce::Label leftLogo, rightLogo;
    juce::TextButton browserButton, previousSampleButton, nextSampleButton;

    TooltipComponent tooltipReadout;

    juce::StringArray folderFileList;
    const juce::String audioWildcard { "*.wav; *.aiff; *.aif; *.mp3; *.flac; *.ogg" };

    QvFileBrowser* fileBrowser = nullptr;
    std::unique_ptr<QvBrowserSidePanel> fileBrowserPanel;

    std::unique_ptr<QvMessageWindow> messageWindow;
    std::unique_ptr<QvSampleMissingWindow> sampleMissingWindow;
    QvDialogFitter dialogFitter { *this };
    std::unique_ptr<juce::FileChooser> missingSampleChooser;
    int missingSampleRequest = 0;

    juce::Value refreshValue;
    QvtrenzoAudioProcessor& audioProcessor;
    /** Reads the processor alone, so the sample view may call it while the editor goes. */
    std::function<std::vector<float>()> voicePositionSource;

    std::shared_ptr<QvPopupMenuSeam> popupMenuSeam = std::make_shared<QvPopupMenuSeam>();
    std::shared_ptr<QvDialogSeam> dialogSeam = std::make_shared<QvDialogSeam>();
    std::shared_ptr<QvFolderChooserSeam> fileChooserSeam = std::make_shared<QvFolderChooserSeam>();
    QvFolderOpener folderOpener;
    std::unique_ptr<juce::FileChooser> saveChooser;
    /** Only the newest save chooser's answer counts. */
    int saveChooserRequest = 0;
    int refreshCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvtrenzoAudioProcessorEditor)
};
