/*
 * Shows folders and audio files in a tree and turns clicks, buttons and menu choices into requests
 * to the editor above it. directoryList scans on scanThread and feeds fileTree; showFolder()
 * changes the root, and updateRootLabel() must follow it to show the new folder and report it.
 * Sample commands meet in handleCommand() and bookmark commands in handleBookmarkCommand(), both
 * working on the state at the time of the choice. The editor and processor are looked up on each
 * use, so without a parent editor these requests are dropped.
 */
#include "editor/QvFileBrowser.h"

#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "laf/QvLayout.h"

using QvLayout::part;

namespace
{
// Only the size is limited. In a very small browser the subtractions in computeLayout() can give
// negative widths or heights, which become empty areas here.
juce::Rectangle<int> nonNegative (int x, int y, int w, int h)
{
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}
} // namespace

const char* const QvFileBrowser::audioPatterns = "*.wav; *.aiff; *.aif; *.mp3; *.flac; *.ogg";

QvFileBrowser::QvFileBrowser (float previewVolume, juce::ValueTree& bookmarks, juce::Value lastDirValue,
                              bool autoPreview)
    : bookmarkTree (bookmarks)
{
    // Priority 3 of the old 0..10 scale: below normal, the scan must not compete with the UI.
    scanThread.startThread (juce::Thread::Priority::low);

    // The second pattern lets every folder through, so the tree can be opened down to the files.
    // The list keeps only a pointer to the filter, so the filter must live as long as the list
    // uses it.
    fileFilter = std::make_unique<juce::WildcardFileFilter> (audioPatterns, "*", "Audio file");
    directoryList.setFileFilter (fileFilter.get());

    addAndMakeVisible (fileTree);
    fileTree.setLookAndFeel (&fileBrowserLook.get());

    // lastDir now shares its source with the caller's value, so an assignment in updateRootLabel()
    // reaches the owner too.
    lastDir.referTo (lastDirValue);

    // There are three cases: an existing absolute folder is shown, an empty string falls back to
    // the home folder further down, and anything else leaves the tree without a root. The absolute
    // test comes first because juce::File expects a full path.
    const auto stored = lastDir.toString();
    if (juce::File::isAbsolutePath (stored) && juce::File (stored).isDirectory())
        showFolder (juce::File (stored));

    // The tree's colours belong to the shared look: every browser draws its tree alike.
    auto& treeLook = fileBrowserLook.get();
    const auto& c = *colours;
    treeLook.setColour (juce::ScrollBar::thumbColourId, c[QvBrowserColours::scrollThumb]);
    treeLook.setColour (juce::DirectoryContentsDisplayComponent::textColourId, c[QvBrowserColours::fileText]);
    treeLook.setColour (juce::DirectoryContentsDisplayComponent::highlightedTextColourId, c[QvBrowserColours::highlightedText]);
    treeLook.setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, c[QvBrowserColours::rowHighlight]);
    treeLook.setColour (juce::TreeView::linesColourId, c[QvBrowserColours::treeLines]);

    // A stored folder that has gone leaves the tree empty until the user picks another root.
    if (stored.isEmpty())
        showFolder (juce::File::getSpecialLocation (juce::File::userHomeDirectory));

    fileTree.addListener (this);

    setupFlatButton (flatButtons[0], "Preview", "File Preview  :  preview sample file", previewCommand);
    setupFlatButton (flatButtons[1], "Load", "File Load  :  load the selected audio file", loadCommand);
    setupFlatButton (stopButton, "Stop", "File Preview Cancel  :  cancel file preview", stopCommand);
    // Nothing is selected yet; selectionChanged() enables the buttons once an audio file is.
    setButtonsEnabled (false);

    addAndMakeVisible (autoPrevButton);
    autoPrevButton.setLookAndFeel (&autoPrevLook.get());
    autoPrevButton.setButtonText ("Auto Prev");
    autoPrevButton.setTooltip ("Auto Preview  :  turn on this, sample file will be previewed automatically");
    autoPrevButton.setClickingTogglesState (true);
    autoPrevButton.onStateChange = [this] { autoPreviewChanged(); };
    autoPrevButton.setColour (juce::TextButton::buttonColourId, c[QvBrowserColours::flatButton]);
    autoPrevButton.setColour (juce::TextButton::buttonOnColourId, c[QvBrowserColours::frame]);
    autoPrevButton.setColour (juce::TextButton::textColourOffId, c[QvBrowserColours::frame]);
    autoPrevButton.setColour (juce::TextButton::textColourOnId, c[QvBrowserColours::fileText]);

    setupRootButton (upButton, "Up");
    setupRootButton (menuButton, "Menu");
    upButton.onClick = [this] { goUp(); };
    menuButton.onClick = [this]
    {
        // The menu opens asynchronously and takes the mouse, so the button is put back to normal
        // by hand and does not stay drawn as pressed or hovered.
        showBookmarkMenu();
        menuButton.setState (juce::Button::buttonNormal);
    };

    setupVolumeKnob (previewVolume);

    addAndMakeVisible (rootLabel);
    rootLabel.setText ("--------", juce::dontSendNotification);
    rootLabel.setEditable (false);
    rootLabel.setLookAndFeel (&rootLabelLook.get());
    rootLabel.setColour (juce::Label::backgroundColourId, c[QvBrowserColours::frame].brighter (0.38f));
    rootLabel.setColour (juce::Label::textColourId, c[QvBrowserColours::fileText].brighter (0.1f));
    rootLabel.setOpaque (true);
    rootLabel.setJustificationType (juce::Justification::centred);

    setOpaque (true);
    // No editor is above the browser during construction, so this sets only the label. Passing
    // false keeps the home folder fallback from being stored as the user's last folder.
    updateRootLabel (false);
    // The stored setting is applied without notification, so restoring it does not count as a
    // change by the user.
    autoPrevButton.setToggleState (autoPreview, juce::dontSendNotification);
}

QvFileBrowser::~QvFileBrowser()
{
    // The looks are shared between browsers, so each child lets go of its look before the browser
    // gives up its hold on them.
    for (juce::Component* child : { (juce::Component*) &fileTree, (juce::Component*) &flatButtons[0],
                                    (juce::Component*) &flatButtons[1], (juce::Component*) &stopButton,
                                    (juce::Component*) &upButton, (juce::Component*) &menuButton,
                                    (juce::Component*) &autoPrevButton, (juce::Component*) &volumeKnob,
                                    (juce::Component*) &rootLabel })
        child->setLookAndFeel (nullptr);

    // Cleared early so that a state change during teardown cannot call back into a browser that is
    // being destroyed.
    autoPrevButton.onStateChange = nullptr;
    fileTree.removeListener (this);

    // Every folder list (the opened subfolders' too) gives up its scan within one file, so the
    // thread ends soon after; it is waited for, never killed.
    fileTree.deleteRootItem();
    directoryList.clear();
    scanThread.stopThread (-1);
    folderChooser.reset();
}

//==============================================================================
void QvFileBrowser::setupFlatButton (juce::TextButton& button, const juce::String& text, const juce::String& tooltip,
                                     int command)
{
    const auto& c = *colours;
    addAndMakeVisible (button);
    button.setLookAndFeel (&flatButtonLook.get());
    button.setButtonText (text);
    button.setTooltip (tooltip);
    button.setColour (juce::TextButton::buttonColourId, c[QvBrowserColours::flatButton]);
    button.setColour (juce::TextButton::buttonOnColourId, c[QvBrowserColours::flatButton]);
    button.setColour (juce::TextButton::textColourOffId, c[QvBrowserColours::flatButtonText]);
    button.setColour (juce::TextButton::textColourOnId, c[QvBrowserColours::fileText]);
    // The command is bound here, so a button click takes the same path as the matching item in a
    // file's context menu.
    button.onClick = [this, command] { handleCommand (command); };
}

// Gives the button its look and colours but no action; the constructor assigns onClick afterwards.
void QvFileBrowser::setupRootButton (juce::TextButton& button, const juce::String& text)
{
    const auto& c = *colours;
    addAndMakeVisible (button);
    button.setLookAndFeel (&changeRootLook.get());
    button.setButtonText (text);
    button.setColour (juce::TextButton::buttonColourId, c[QvBrowserColours::frame]);
    button.setColour (juce::TextButton::buttonOnColourId, c[QvBrowserColours::background]);
    button.setColour (juce::TextButton::textColourOffId, c[QvBrowserColours::frame]);
    button.setColour (juce::TextButton::textColourOnId, c[QvBrowserColours::background]);
}

void QvFileBrowser::setupVolumeKnob (float previewVolume)
{
    addAndMakeVisible (volumeKnob);
    volumeKnob.setName ("Preview Vol");
    volumeKnob.setLookAndFeel (&volKnobLook.get());
    volumeKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    volumeKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    volumeKnob.setRotaryParameters (QvCLAF_VolKnob::arcStart, QvCLAF_VolKnob::arcEnd, true);
    volumeKnob.setRange (0.0, 1.0, 0.001);
    volumeKnob.setColour (juce::Slider::rotarySliderOutlineColourId, (*colours)[QvBrowserColours::background].darker (0.9f));
    volumeKnob.setColour (juce::Slider::trackColourId, (*colours)[QvBrowserColours::frame]);
    // The range is already set, so the value is held to 0..1 in steps of 0.001. The handler is
    // attached only afterwards and the call is silent, so the starting volume is not sent back to
    // the processor.
    volumeKnob.setValue (previewVolume, juce::dontSendNotification);
    volumeKnob.onValueChange = [this]
    {
        // The lookup happens on each change, and a change made outside an editor is dropped.
        if (auto* processor = findProcessor())
            processor->setPreviewVolume ((float) volumeKnob.getValue());
    };
}

void QvFileBrowser::setButtonsEnabled (bool enabled)
{
    for (auto* button : { &flatButtons[0], &flatButtons[1], &stopButton })
        button->setEnabled (enabled);
}

void QvFileBrowser::setFolderChooserSeam (std::shared_ptr<QvFolderChooserSeam> seam)
{
    // A null seam is ignored and the present one stays, because handleBookmarkCommand() uses
    // folderChooserSeam without a test.
    if (seam != nullptr)
        folderChooserSeam = std::move (seam);
}

QvtrenzoAudioProcessorEditor* QvFileBrowser::findEditor()
{
    return findParentComponentOfClass<QvtrenzoAudioProcessorEditor>();
}

// Returns null both without an editor and when the editor has no processor, so callers need only
// one test.
QvtrenzoAudioProcessor* QvFileBrowser::findProcessor()
{
    auto* editor = findEditor();
    return editor != nullptr ? editor->getProcessor() : nullptr;
}

//==============================================================================
void QvFileBrowser::computeLayout()
{
    const auto W = getWidth(), H = getHeight();
    localArea = getLocalBounds();

    auto a = nonNegative (part (0.028f, W), part (0.007f, H), W - 2 * part (0.028f, W), H);
    // At least 65 pixels are kept free below the tree for the band and the controls, but never
    // more than the block has, so its height cannot go negative.
    a.removeFromBottom (juce::jmin (a.getHeight(), juce::jmax (65, part (0.138f, a.getHeight()))));

    nameBandArea = nonNegative (a.getX(), a.getBottom() + juce::jmax (3, part (0.02f, a.getHeight())), a.getWidth(),
                                juce::jmax (15, part (0.045f, a.getHeight())));

    auto row = nonNegative (0, nameBandArea.getBottom(), W, H - nameBandArea.getBottom());
    // The trim applies at the top and at the bottom, so the controls keep about 60% of the
    // remaining height.
    row = row.reduced (0, part (0.2f, row.getHeight()));

    const auto m = juce::jmax (3, part (0.025f, W));
    const auto b = part (0.265f, W);
    previewArea = nonNegative (m, row.getY(), b, row.getHeight());
    loadArea = nonNegative (W - m - b, row.getY(), b, row.getHeight());
    stopArea = nonNegative (previewArea.getRight() + part (0.09f, b), row.getY(), part (0.33f, b), row.getHeight());
    // The width is the row's height, which makes the knob's area square.
    volumeArea = nonNegative (stopArea.getRight() + juce::jmax (1, part (0.08f, b)), row.getY(), row.getHeight(),
                              row.getHeight());

    auto autoWidth = part (0.7f, b);
    // The position is worked out from the full width. The cut that follows takes from the right
    // side, so it opens a gap before the Load button; at 20 pixels or less the button keeps its
    // whole width.
    const auto autoX = loadArea.getX() - 1 - autoWidth;
    if (autoWidth > 20)
        autoWidth -= part (0.06f, autoWidth);
    autoPrevArea = nonNegative (autoX, row.getY(), autoWidth, row.getHeight()).reduced (part (0.2f, row.getHeight()));

    auto header = a.removeFromTop (part (0.069f, a.getHeight()));
    header = header.reduced (part (0.03f, header.getWidth()), 0);
    // The second cut is a share of what the first one left: a header 40 high goes to about 30 and
    // then to about 24.
    header.removeFromBottom (part (0.25f, header.getHeight()));
    header.removeFromTop (part (0.2f, header.getHeight()));
    const auto buttonWidth = part (0.148f, header.getWidth());
    // Up takes the right end, Menu the left, and the label what is left between them.
    upArea = header.removeFromRight (buttonWidth);
    menuArea = header.removeFromLeft (buttonWidth);
    rootLabelArea = header;
    // Both buttons lose the same amount on the side facing the label, which leaves equal gaps. The
    // width is read before either button is cut.
    const auto trim = part (0.18f, upArea.getWidth());
    upArea.removeFromLeft (trim);
    menuArea.removeFromRight (trim);

    // The frame keeps the whole remaining block, while the tree is inset a little at the top and
    // bottom so the frame shows there.
    treeFrameArea = a;
    treeArea = a.reduced (0, part (0.01f, a.getHeight()));
}

void QvFileBrowser::resized()
{
    // The areas must be up to date before the setBounds() calls below read them.
    computeLayout();

    // JUCE sizes the tree's rows, indents and scrollbar in fixed pixels; here they follow the
    // editor's scale like the rest of the browser, whose height tells it.
    const auto scale = (float) getHeight() / (float) baseHeight;
    // At half of baseHeight each size is halved; the minimum of 1 keeps rows, indents and the
    // scrollbar from vanishing.
    const auto scaled = [scale] (int size) { return juce::jmax (1, juce::roundToInt ((float) size * scale)); };
    auto& treeLook = fileTree.getLookAndFeel();
    fileTree.setItemHeight (scaled (QvCLAF_FileBrowserComp::baseRowHeight));
    // The starting size comes from the look and not from the tree's present indent, so repeated
    // resizes do not multiply the scale.
    fileTree.setIndentSize (scaled (treeLook.getTreeViewIndentSize (fileTree)));
    if (auto* viewport = fileTree.getViewport())
        viewport->setScrollBarThickness (scaled (treeLook.getDefaultScrollbarWidth()));

    fileTree.setBounds (treeArea);
    flatButtons[0].setBounds (previewArea);
    flatButtons[1].setBounds (loadArea);
    stopButton.setBounds (stopArea);
    volumeKnob.setBounds (volumeArea);
    autoPrevButton.setBounds (autoPrevArea);
    upButton.setBounds (upArea);
    menuButton.setBounds (menuArea);
    rootLabel.setBounds (rootLabelArea);
}

// Draws only what lies behind the child components, plus the selected file's name, which has no
// component of its own. That is why selectionChanged() has to repaint the browser.
void QvFileBrowser::paint (juce::Graphics& g)
{
    const auto& c = *colours;
    g.fillAll (c[QvBrowserColours::background]);

    g.setColour (c[QvBrowserColours::frame]);
    g.fillRoundedRectangle (treeFrameArea.toFloat(), 2.0f);
    g.setColour (c[QvBrowserColours::frame].darker (0.1f));
    g.drawRoundedRectangle (treeFrameArea.toFloat(), 2.0f, 1.0f);

    g.setColour (c[QvBrowserColours::nameBand]);
    g.fillRoundedRectangle (nameBandArea.toFloat(), 2.0f);

    g.setColour (c[QvBrowserColours::nameBandText]);
    g.setFont (juce::Font ("Medium", 10.0f, juce::Font::bold).withPointHeight (0.6f * (float) nameBandArea.getHeight()));
    g.drawText (selectedFileName, nameBandArea.reduced (part (0.02f, nameBandArea.getWidth()), 0),
                juce::Justification::centredLeft, true);
}

//==============================================================================
bool QvFileBrowser::hasAudioExtension (const juce::File& file)
{
    // Exact case: the filter lists "kick.WAV" too, but only these are offered for preview.
    const auto path = file.getFullPathName();
    const auto dot = path.lastIndexOfChar ('.');
    const auto separator = juce::jmax (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\'));
    // A dot before the last separator belongs to a folder name: in "/a.b/kick" the dot is at 2 and
    // the separator at 4, so there is no extension. A path without a dot gives -1 and fails here
    // as well.
    if (dot <= separator)
        return false;

    const auto extension = path.substring (dot);
    for (const auto* known : { ".wav", ".aiff", ".aif", ".mp3", ".flac", ".ogg" })
        if (extension == known)
            return true;
    return false;
}

juce::String QvFileBrowser::bookmarkName (const juce::String& path)
{
    const auto separator = juce::jmax (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\'));
    // With no separator the index is -1, so the substring starts at 0 and the whole path is the
    // name. "/music/kicks" gives "kicks".
    return path.substring (separator + 1);
}

// Keeps the buttons, the name band and automatic preview in line with the first selected item.
// Anything but a file with a known extension, an empty selection included, disables the buttons
// and clears the name.
void QvFileBrowser::selectionChanged()
{
    const auto file = fileTree.getSelectedFile (0);

    // The folder test keeps a folder named like "loops.wav" from counting as a sample.
    if (! file.isDirectory() && hasAudioExtension (file))
    {
        setButtonsEnabled (true);
        selectedFileName = file.getFileName();
        if (autoPrevButton.getToggleState())
            handleCommand (previewCommand);
    }
    else
    {
        setButtonsEnabled (false);
        selectedFileName.clear();
    }

    repaint();
}

// Carries out a preview, load or stop. The file is read from the tree when the command runs, so
// the caller passes no path; with nothing selected, preview and load do nothing, while stop needs
// no selection.
void QvFileBrowser::handleCommand (int command)
{
    auto* editor = findEditor();
    if (editor == nullptr)
        return;

    switch (command)
    {
        case previewCommand:
            if (const auto file = fileTree.getSelectedFile (0); file != juce::File())
                editor->startPreview (file.getFullPathName());
            break;
        case loadCommand:
            if (const auto file = fileTree.getSelectedFile (0); file != juce::File())
                editor->loadSampleFile (file.getFullPathName());
            break;
        case stopCommand:
            editor->stopPreview();
            break;
        default:
            break;
    }
}

void QvFileBrowser::fileDoubleClicked (const juce::File& file)
{
    // A double-clicked folder becomes the new root and is stored as the last folder.
    if (file.isDirectory())
    {
        showFolder (file);
        updateRootLabel (true);
        return;
    }

    // No extension test: a double click loads whatever the tree lists.
    if (auto* editor = findEditor())
        editor->loadSampleFile (file.getFullPathName());
}

void QvFileBrowser::fileClicked (const juce::File& file, const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;

    juce::PopupMenu menu;
    // The choice receives the browser as an argument and captures nothing, so showMenu() can first
    // check that the browser still exists.
    std::function<void (QvFileBrowser&, int)> onChoice;

    if (file.isDirectory())
    {
        menu.addItem (addBookmarkId, "Add Bookmark");
        onChoice = [] (QvFileBrowser& browser, int id) { browser.handleBookmarkCommand (id); };
    }
    else if (file != juce::File() && file.exists())
    {
        menu.addItem (previewSampleId, "Preview Sample");
        menu.addItem (loadSampleId, "Load Sample");
        // Both choices act on the tree's selection when the answer arrives, not on the file passed
        // in here.
        onChoice = [] (QvFileBrowser& browser, int id)
        {
            if (id == previewSampleId)
                browser.handleCommand (previewCommand);
            else if (id == loadSampleId)
                browser.handleCommand (loadCommand);
        };
    }
    else
    {
        // An empty file, or one that has gone since the scan, gets no menu.
        return;
    }

    // A target of one pixel at the pointer makes the menu open where the click was.
    const auto at = juce::Rectangle<int> (1, 1).withPosition (e.getScreenPosition());
    showMenu (menu, menuOptions().withTargetScreenArea (at), std::move (onChoice));
}

//==============================================================================
juce::PopupMenu::Options QvFileBrowser::menuOptions() const
{
    // The menu grows with the browser, with lower limits for small sizes: at 300 by 600 it is at
    // least about 210 wide with rows of about 24.
    auto options = juce::PopupMenu::Options()
                       .withMinimumWidth (juce::jmax (20, part (0.7f, getWidth())))
                       .withStandardItemHeight (juce::jmax (10, part (0.04f, getHeight())))
                       .withMaximumNumColumns (8);
    return options;
}

// Opens any of the browser's menus through the editor's seam, with the editor as the menu's
// parent. The answer comes later through the callback; without an editor no menu opens and
// onChoice is never called.
void QvFileBrowser::showMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                              std::function<void (QvFileBrowser&, int)> onChoice)
{
    auto* editor = findEditor();
    if (editor == nullptr)
        return;

    // The answer may come after the browser (or the editor) has gone.
    editor->getPopupMenuSeam().show (menu, options.withParentComponent (editor),
                                     [safeThis = juce::Component::SafePointer<QvFileBrowser> (this),
                                      onChoice = std::move (onChoice)] (int result)
    {
        // A result of 0 means the menu was closed without a choice.
        if (safeThis != nullptr && result > 0)
            onChoice (*safeThis, result);
    });
}

// Copies the paths in property order, so index i in the list and property i in the tree are the
// same bookmark. The menu ids depend on this match.
void QvFileBrowser::rebuildBookmarkList()
{
    bookmarkPaths.clearQuick();
    for (int i = 0; i < bookmarkTree.getNumProperties(); ++i)
        bookmarkPaths.add (bookmarkTree[bookmarkTree.getPropertyName (i)].toString());
}

juce::PopupMenu QvFileBrowser::createBookmarkMenu()
{
    // Rebuilt for each menu, because the tree belongs to the caller and may have changed since the
    // last one.
    rebuildBookmarkList();
    // The limit applies to both submenus, and so also bounds the ids counted up from their two
    // bases.
    const auto count = juce::jmin (bookmarkPaths.size(), maxBookmarksInMenu);

    juce::PopupMenu menu;
    if (count == 0)
    {
        // Disabled entries cannot be chosen, so both placeholders may share one id.
        menu.addItem (placeholderId, "Bookmark", false);
    }
    else
    {
        juce::PopupMenu open;
        // Each bookmark's id is its base plus its index, which handleBookmarkCommand() subtracts
        // again: the third bookmark is openBookmarkBase + 2 here and deleteBookmarkBase + 2 in the
        // submenu below.
        for (int i = 0; i < count; ++i)
            open.addItem (openBookmarkBase + i, bookmarkName (bookmarkPaths[i]));
        menu.addSubMenu ("My Bookmark", open);
    }

    menu.addItem (addBookmarkId, "Add Bookmark");
    menu.addSeparator();

    if (count == 0)
    {
        menu.addItem (placeholderId, "Delete Bookmark", false);
    }
    else
    {
        juce::PopupMenu remove;
        for (int i = 0; i < count; ++i)
            remove.addItem (deleteBookmarkBase + i, bookmarkName (bookmarkPaths[i]));
        menu.addSubMenu ("Delete Bookmark", remove);
    }

    menu.addSeparator();
    menu.addItem (changeRootId, "Change Root");
    return menu;
}

void QvFileBrowser::showBookmarkMenu()
{
    showMenu (createBookmarkMenu(), menuOptions().withTargetComponent (&menuButton)
                                                 .withTargetScreenArea (menuButton.getScreenBounds()),
              [] (QvFileBrowser& browser, int id) { browser.handleBookmarkCommand (id); });
}

// Tells the choices apart by id. The fixed ids are tested first, then the delete range, then the
// open range; an id in the delete range would also pass the open test, so that order must stay and
// deleteBookmarkBase must lie above the open ids.
void QvFileBrowser::handleBookmarkCommand (int id)
{
    if (id == addBookmarkId)
    {
        addBookmark();
    }
    else if (id == changeRootId)
    {
        const auto start = juce::File::getSpecialLocation (juce::File::userDesktopDirectory).getParentDirectory();
        const auto chooserFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;
        // The chooser is a member because its answer comes after this method has returned, and it
        // has to live until then. Starting another one replaces it.
        folderChooser = std::make_unique<juce::FileChooser> ("Select Preset Folder", start, "", true);
        folderChooserSeam->launch (*folderChooser, { "Select Preset Folder", start, chooserFlags },
                                   [safeThis = juce::Component::SafePointer<QvFileBrowser> (this)] (const juce::File& chosen)
        {
            if (safeThis != nullptr)
                safeThis->rootChosen (chosen);
        });
    }
    else if (id >= deleteBookmarkBase)
    {
        const auto index = id - deleteBookmarkBase;
        // The tree may have shrunk while the menu was open, so the index is checked against the
        // present count.
        if (index < bookmarkTree.getNumProperties())
        {
            bookmarkTree.removeProperty (bookmarkTree.getPropertyName (index), nullptr);
            rebuildBookmarkList();
        }
    }
    else if (id >= openBookmarkBase)
    {
        rebuildBookmarkList();
        const auto index = id - openBookmarkBase;
        // Bookmarks are stored data, so the path is checked to be absolute before a juce::File is
        // made from it.
        if (juce::isPositiveAndBelow (index, bookmarkPaths.size()) && juce::File::isAbsolutePath (bookmarkPaths[index]))
        {
            showFolder (juce::File (bookmarkPaths[index]));
            updateRootLabel (true);
        }
    }
}

// Bookmarks the selected folder, or the folder of a selected file, so "/s/kick.wav" gives "/s".
// With no selection it takes the current root, and with no root it does nothing.
void QvFileBrowser::addBookmark()
{
    auto path = fileTree.getSelectedFile (0);
    if (path == juce::File())
        path = directoryList.getDirectory();
    if (path == juce::File())
        return;

    if (! path.isDirectory())
        path = path.getParentDirectory();

    PluginSettingState::addBookmark (bookmarkTree, path.getFullPathName());
    rebuildBookmarkList();
}

//==============================================================================
void QvFileBrowser::showFolder (const juce::File& folder)
{
    // The two flags include folders and files. The scan runs in the background, so the list may
    // still be filling when this returns.
    directoryList.setDirectory (folder, true, true);
    // The tree's top item keeps the folder it was made with; without this a file could not be
    // selected from code in a new root.
    fileTree.refresh();
}

// Reads the folder back from directoryList, so it has to come after showFolder(). Without a valid
// root it changes nothing; store decides whether the folder is also remembered in lastDir.
void QvFileBrowser::updateRootLabel (bool store)
{
    const auto folder = directoryList.getDirectory();
    if (! folder.isDirectory())
        return;

    // The label drops whatever follows the last dot, so a folder "Kicks.v2" shows as "Kicks".
    rootLabel.setText (folder.getFileNameWithoutExtension(), juce::dontSendNotification);

    if (store)
        lastDir = folder.getFullPathName();

    if (auto* editor = findEditor())
        editor->setBrowseFolder (folder.getFullPathName());
}

void QvFileBrowser::goUp()
{
    const auto folder = directoryList.getDirectory();
    if (! folder.isDirectory())
        return;

    // If the parent is not a folder the root stays, and the calls below simply report the same one
    // again.
    if (const auto parent = folder.getParentDirectory(); parent.isDirectory())
        showFolder (parent);

    upButton.setState (juce::Button::buttonNormal);
    updateRootLabel (true);
}

void QvFileBrowser::rootChosen (const juce::File& chosen)
{
    // A cancelled chooser answers with an empty file, which leaves the root as it was.
    if (chosen == juce::File() || ! chosen.isDirectory())
        return;

    showFolder (chosen);
    if (auto* editor = findEditor())
        editor->setBrowseFolder (chosen.getFullPathName());
    updateRootLabel (true);
}

void QvFileBrowser::autoPreviewChanged()
{
    // Hover and press changes run this too; only a new toggle state is worth a settings write.
    auto* processor = findProcessor();
    if (processor == nullptr || processor->autoPreview == autoPrevButton.getToggleState())
        return;

    // The new value is stored before the save, and the next hover or press then finds no
    // difference and stops at the test above.
    processor->autoPreview = autoPrevButton.getToggleState();
    processor->saveSettings();
}
