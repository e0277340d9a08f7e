/*
 * Runs the plugin window: it builds the panels, places them by proportion and turns clicks, drops
 * and menu choices into calls on the processor, which keeps the lasting state. A change of the
 * shared refresh value comes back the other way and makes the panels re-read that state. One-shot
 * timers put off work such as storing the window size or looking for a missing sample. Menus,
 * dialogs and file choosers go through replaceable seams and may answer late, so their callbacks
 * check that the editor still exists. Both main panels must exist before the first resize.
 */
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "editor/QvMakerInfo.h"
#include "presets/QvPresetArchive.h"

#include "core/QvEditorFactory.h"
#include "core/QvPresetFolder.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvFileBrowser.h"
#include "engine/QvTrenzo_MainEngine.h"
#include "engine/sample/OnsetDetector.h"
#include "laf/QvLayout.h"

#include <cmath>

using QvLayout::part;

namespace
{
/** The text from the last dot of a dropped path, when that dot lies in the file's own name. Both
    separators end a folder name, so a path from either system gives its real extension. */
juce::String extensionOf (const juce::String& path)
{
    // In "C:\my.kit\snare" the last dot comes before the last separator, so the result is empty;
    // "my.kit/snare.WAV" gives ".WAV". With neither character both searches return -1, which also
    // gives an empty string.
    const auto dot = path.lastIndexOfChar ('.');
    const auto separator = juce::jmax (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\'));
    return dot > separator ? path.substring (dot) : juce::String();
}
} // namespace

QvtrenzoAudioProcessorEditor::QvtrenzoAudioProcessorEditor (QvtrenzoAudioProcessor& ownerProcessor,
                                                            QvMeterFeed& leftMeter,
                                                            QvMeterFeed& rightMeter,
                                                            OnsetDetector& onsetDetector,
                                                            juce::Value& editorRefreshValue)
    : juce::AudioProcessorEditor (ownerProcessor),
      audioProcessor (ownerProcessor)
{
    // Holds the processor rather than the editor, and looks the engine up on each call, so a
    // missing engine just gives an empty list. The voice count is limited to the array's size: a
    // count of 12 over 8 entries reads 8. The entries are atomic because another thread may write
    // them meanwhile.
    voicePositionSource = [&processor = ownerProcessor]
    {
        std::vector<float> positions;
        if (auto* engine = processor.getEngine())
        {
            const auto voices = juce::jlimit (0, (int) engine->voicePositions.size(), engine->getNumVoices());
            positions.reserve ((size_t) voices);
            for (int v = 0; v < voices; ++v)
                positions.push_back (engine->voicePositions[(size_t) v].load (std::memory_order_relaxed));
        }
        return positions;
    };

    // Linking first and listening second keeps the link itself from being reported as a change.
    refreshValue.referTo (editorRefreshValue);
    refreshValue.addListener (this);

    // The look becomes the default before the main panel and the footer are built, so they find it
    // in place when they ask for the default.
    setUpDefaultLook();

    auto& state = audioProcessor.getValueTreeState();
    // The main panel limits the tab to its range; only a value an int can't hold is caught here.
    const auto storedTabValue = (double) state.state.getChildWithName ("uistate").getProperty ("tab_panel", 0.0);
    // Casting NaN or 1e12 to int would be undefined behaviour. NaN and infinity become 0 and 1e12
    // becomes 1000000, while 2.0 passes as 2.
    const auto storedTab = std::isfinite (storedTabValue) ? (int) juce::jlimit (-1.0e6, 1.0e6, storedTabValue) : 0;
    mainPanel = std::make_unique<QvTrenzo_MainPanel> (state, audioProcessor.getPlayingStepValue(),
                                                      audioProcessor.slicePoints, audioProcessor.currentPatternValue,
                                                      audioProcessor.samplePathValue, voicePositionSource, storedTab,
                                                      audioProcessor.fxOrderValue, audioProcessor.effectPresetFolder,
                                                      audioProcessor.groovePresetFolder, onsetDetector);
    addAndMakeVisible (*mainPanel);
    footer = std::make_unique<QvTrenzo_FooterPanelMain> (state, leftMeter, rightMeter, audioProcessor.chainerPositionValue,
                                                         audioProcessor.keyboardState, audioProcessor.sliceAddDelToIndex);
    addAndMakeVisible (*footer);
    // Set without notification, so that showing the stored lock isn't taken for a click on the
    // button.
    footer->getOutputPage().getLockButton().setToggleState (audioProcessor.outlock.load(), juce::dontSendNotification);
    addAndMakeVisible (presetBar);
    presetBar.setPresetName (audioProcessor.presetNameValue);

    setUpChildren();

    // From here on the window may be resized, and resized() uses mainPanel and footer without a
    // null check. Both have to be built before this line.
    setCornerResizerVisible (audioProcessor.resizeRightCorner);

    // Only the scale decides the opening size; the stored width and height don't enter.
    const auto size = sizeAtScale (audioProcessor.scaleFactor);
    setSize (size.x, size.y);
    setOpaque (true);

    // Comes after the size is set, because the notice takes the editor's bounds when it is
    // created.
    showSampleMissingWindow();
}

QvtrenzoAudioProcessorEditor::~QvtrenzoAudioProcessorEditor()
{
    refreshValue.removeListener (this);
    // The side panel is still alive while this body runs, and its callbacks call resized(), which
    // needs the main panel that is released below. They are cut before anything goes.
    if (fileBrowserPanel != nullptr)
    {
        fileBrowserPanel->onPanelMove = nullptr;
        fileBrowserPanel->onPanelShowHide = nullptr;
    }
    // A window size still waiting to be stored is dropped with its timer; storePendingWindowSize()
    // is the call that runs it early.
    for (auto id : { refreshAttachmentsTimer, storeWindowSizeTimer, repaintTimer, missingSampleTimer })
        stopTimer (id);
    audioProcessor.saveSettings();

    // An open chooser's dialog is a child of this editor; it goes first, and its late answer with it.
    missingSampleChooser.reset();
    sampleMissingWindow.reset();
    messageWindow.reset();

    // The main panel stores its tab through this editor, so it goes while the editor is whole.
    mainPanel.reset();

    // The last editor hands the process back JUCE's own look before its look goes.
    if (mainLook.getReferenceCount() == 1 && &juce::LookAndFeel::getDefaultLookAndFeel() == &mainLook.get())
    {
        // Reached only by the last holder of the shared look, and only while that look is still
        // the default, so a default set by someone else is left alone.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }
}

void QvtrenzoAudioProcessorEditor::setUpDefaultLook()
{
    auto& look = mainLook.get();
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    // Faces resolved before this look was the default would keep JUCE's system fonts.
    juce::Typeface::clearTypefaceCache();

    const auto& colours = *palette;
    look.setColour (juce::SidePanel::backgroundColour, colours[QvColourPalette::editorBackground]);
    for (auto id : { juce::SidePanel::dismissButtonNormalColour, juce::SidePanel::dismissButtonOverColour,
                     juce::SidePanel::dismissButtonDownColour })
        look.setColour (id, juce::Colour (0xffdddddd));
    look.setColour (juce::BubbleComponent::backgroundColourId, colours[QvColourPalette::light]);
    look.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff202020));
    look.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff242021));
    look.setColour (juce::PopupMenu::textColourId, juce::Colour (0xffeae8d3));
    look.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffeae8d3));
    look.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff242021));
}

void QvtrenzoAudioProcessorEditor::setUpChildren()
{
    const auto& colours = *palette;

    // JUCE components don't own the look they are given. The shared looks held by this editor have
    // to stay alive as long as the children using them.
    sampleNameLabel.setLookAndFeel (&sampleNameLook.get());
    sampleNameLabel.setEditable (false);
    // The label shares the processor's value, so a new sample name appears without any further
    // call.
    sampleNameLabel.getTextValue().referTo (audioProcessor.sampleNameValue);
    sampleNameLabel.setJustificationType (juce::Justification::centred);
    sampleNameLabel.setColour (juce::Label::textColourId, colours[QvColourPalette::light].darker (0.3f));
    sampleNameLabel.setColour (juce::Label::backgroundColourId, colours[QvColourPalette::panelGrey]);
    addAndMakeVisible (sampleNameLabel);

    infoIcon.setLookAndFeel (&infoLook.get());
    infoIcon.setEditable (false);
    addAndMakeVisible (infoIcon);

    tooltipReadout.setLookAndFeel (&tooltipLook.get());
    tooltipReadout.setJustificationType (juce::Justification::centredLeft);
    tooltipReadout.setColour (juce::Label::backgroundColourId, colours[QvColourPalette::tooltipBackground]);
    tooltipReadout.setColour (juce::Label::textColourId, juce::Colour (0xffababab));
    addAndMakeVisible (tooltipReadout);

    const std::pair<juce::TextButton*, const char*> buttons[] = {
        { &browserButton, "BROWSER" }, { &previousSampleButton, "<" }, { &nextSampleButton, ">" } };
    for (auto [button, text] : buttons)
    {
        button->setLookAndFeel (&browserButtonLook.get());
        button->setButtonText (text);
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff026e6e));
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff03a5a5));
        button->setColour (juce::TextButton::textColourOffId, colours[QvColourPalette::light]);
        button->setColour (juce::TextButton::textColourOnId, colours[QvColourPalette::light].darker (0.2f));
        addAndMakeVisible (*button);
    }
    browserButton.setTooltip ("File Browser  :  opens the browser panel for loading sample file");
    browserButton.onClick = [this] { openFileBrowser(); };
    previousSampleButton.onClick = [this] { stepSampleFile (true); };
    nextSampleButton.onClick = [this] { stepSampleFile (false); };

    addAndMakeVisible (leftStrip);
    addAndMakeVisible (rightStrip);

    const std::tuple<juce::Label*, juce::Justification, const char*> logos[] = {
        { &leftLogo, juce::Justification::centredLeft, "QV-TRENZO" },
        { &rightLogo, juce::Justification::centredRight, "Quorvane" } };
    for (auto [logo, justification, text] : logos)
    {
        logo->setLookAndFeel (&logoLook.get());
        logo->setEditable (false);
        logo->setColour (juce::Label::backgroundColourId, colours[QvColourPalette::editorBackground]);
        logo->setColour (juce::Label::textColourId, colours[QvColourPalette::logoText]);
        logo->setJustificationType (justification);
        logo->setText (text, juce::dontSendNotification);
        addAndMakeVisible (*logo);
    }
}

//==============================================================================
void QvtrenzoAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::editorBackground]);
}

void QvtrenzoAudioProcessorEditor::resized()
{
    computeLayout();

    mainPanel->setBounds (remainingArea);
    footer->setBounds (footerArea);
    browserButton.setBounds (browserArea);
    // An area missing from the array falls back to an empty rectangle, which leaves the button
    // without any size.
    previousSampleButton.setBounds (stepButtonAreas.size() > 0 ? stepButtonAreas[0] : juce::Rectangle<int>());
    nextSampleButton.setBounds (stepButtonAreas.size() > 1 ? stepButtonAreas[1] : juce::Rectangle<int>());
    infoIcon.setBounds (infoArea);
    tooltipReadout.setBounds (tooltipArea);
    sampleNameLabel.setBounds (sampleNameArea);
    presetBar.setBounds (presetBarArea);
    leftStrip.setBounds (sideStripAreas.size() > 0 ? sideStripAreas[0] : juce::Rectangle<int>());
    rightStrip.setBounds (sideStripAreas.size() > 1 ? sideStripAreas[1] : juce::Rectangle<int>());
    leftLogo.setBounds (leftLogoArea);
    rightLogo.setBounds (rightLogoArea);
    // The notices cover the whole editor at whatever size it takes while they are open.
    for (auto* window : { static_cast<juce::Component*> (messageWindow.get()),
                          static_cast<juce::Component*> (sampleMissingWindow.get()) })
        if (window != nullptr)
            window->setBounds (fullArea);
    dialogFitter.fitAll();

    // Restarted by each resize, so dragging the corner stores the size once, 300 ms after the last
    // change, and not at every step.
    startTimer (storeWindowSizeTimer, 300);
}

void QvtrenzoAudioProcessorEditor::childrenChanged()
{
    // JUCE calls this when a child is added or removed, which is when a dialog opened inside the
    // editor turns up. resized() calls the same helper again for a new window size.
    dialogFitter.keepNewDialogs();
}

void QvtrenzoAudioProcessorEditor::computeLayout()
{
    const auto w = getWidth(), h = getHeight();

    fullArea = { 0, 0, w, h };
    // Each removeFrom call shrinks what is left, so the order decides the sizes. At 1000 by 1000
    // the side strips take about 7 each, the top bar 38, the bottom bar 35 and the footer 102,
    // which is 11 % of the rest and not of the full height. The main panel gets what remains.
    auto r = fullArea;
    // Both arrays are filled anew below. Without clearing them, entries 0 and 1, the ones
    // resized() reads, would stay those of the first layout.
    stepButtonAreas.clearQuick();
    sideStripAreas.clearQuick();

    const auto leftStripArea = r.removeFromLeft (part (0.007f, w));
    const auto rightStripArea = r.removeFromRight (leftStripArea.getWidth());
    sideStripAreas.add (leftStripArea, rightStripArea);

    topArea = r.removeFromTop (part (0.038f, h));
    bottomArea = r.removeFromBottom (part (0.91f, topArea.getHeight()));
    footerArea = r.removeFromBottom (part (0.11f, r.getHeight()));

    browserArea = { leftStripArea.getRight(), 0, part (0.075f, topArea.getWidth()), r.getY() };
    // Each step button is 30 % as wide as the browser button, with one pixel between neighbours: a
    // browser button of 70 gives two of about 21.
    const juce::Rectangle<int> firstStep (browserArea.getRight() + 1, browserArea.getY(),
                                          part (0.3f, browserArea.getWidth()), browserArea.getHeight());
    stepButtonAreas.add (firstStep, firstStep.withX (firstStep.getRight() + 1));

    titleArea = topArea.reduced (part (0.01f, topArea.getWidth()), 0);
    // setLeft() keeps the right edge, so the title narrows to begin behind the three buttons
    // instead of sliding to the right.
    titleArea.setLeft (titleArea.getX() + juce::jmax (1, part (0.008f, w)) + browserArea.getWidth()
                       + 2 * firstStep.getWidth());

    // Works on a copy, so titleArea keeps its full extent. The logos take shares of the window's
    // width, and the preset bar gets the middle with 5 % of it free on either side.
    auto title = titleArea;
    leftLogoArea = title.removeFromLeft (part (0.1f, w));
    rightLogoArea = title.removeFromRight (part (0.08f, w));
    presetBarArea = title.reduced (part (0.05f, title.getWidth()), part (0.15f, topArea.getHeight()));

    // The icon is a square: a bottom bar 40 high loses 8 at the top and at the bottom, which
    // leaves 24, and the width is then set to the same 24.
    auto info = juce::Rectangle<int> (bottomArea.getX(), bottomArea.getY(), part (0.1f, w), bottomArea.getHeight())
                    .reduced (part (0.2f, bottomArea.getHeight()));
    info.setWidth (info.getHeight());
    info.setX (part (0.011f, w));
    infoArea = info;

    tooltipArea = { infoArea.getRight() + juce::jmax (1, part (0.5f, infoArea.getHeight())), infoArea.getY(),
                    part (0.61f, w), infoArea.getHeight() };

    const auto nameLeft = part (0.7f, w);
    const auto nameHeight = part (0.036f, h);
    // This label lies over the top of the main panel, from 70 % to 97 % of the window's width. It
    // stays visible because setUpChildren() adds it after the panel, and JUCE puts later children
    // in front.
    sampleNameArea = juce::Rectangle<int> (nameLeft, r.getY(), part (0.97f, w) - nameLeft, nameHeight)
                         .reduced (0, part (0.2f, nameHeight));

    r.removeFromTop (1);
    remainingArea = r;
}

void QvtrenzoAudioProcessorEditor::setCornerResizerVisible (bool on)
{
    if (! on)
    {
        // Neither the host nor the corner can resize the window now. Sizes set in code, such as
        // those from the menu, still apply.
        setResizable (false, false);
        return;
    }

    setResizable (true, true);
    // The window can range from 0.4 to 8 times the base size. The fixed aspect ratio then ties the
    // height to the width while the user drags.
    setResizeLimits ((int) (0.4f * (float) baseW), (int) (0.4f * (float) baseH),
                     (int) (8.0f * (float) baseW), (int) (8.0f * (float) baseH));
    if (auto* limits = getConstrainer())
        limits->setFixedAspectRatio ((double) aspectRatio);
}

void QvtrenzoAudioProcessorEditor::resetWindowSize()
{
    // Nothing is stored here: a changed size leads to resized(), whose timer then calls
    // storeWindowSize().
    setSize (qv::resetEditorWidth, qv::resetEditorHeight);
}

//==============================================================================
void QvtrenzoAudioProcessorEditor::timerCallback (int timerId)
{
    // These timers would otherwise repeat. Stopping comes before the work, so that the work can
    // start the same timer again.
    stopTimer (timerId);

    switch (timerId)
    {
        case refreshAttachmentsTimer: refreshAttachments(); break;
        case storeWindowSizeTimer:    storeWindowSize(); break;
        case repaintTimer:            repaint(); break;
        case missingSampleTimer:
            showSampleMissingWindow();
            if (mainPanel != nullptr)
                mainPanel->repaintWaveform();
            break;
        default: break;
    }
}

void QvtrenzoAudioProcessorEditor::storeWindowSize()
{
    // Without the corner resizer the size comes from the chosen scale, which resizeToScale()
    // stores itself.
    if (! audioProcessor.resizeRightCorner)
        return;

    if (getWidth() != audioProcessor.windowWidth)
        audioProcessor.setWindowSize (getWidth(), getHeight());

    // Gives back the stored scale whenever it still opens this very size, so an unchanged window
    // causes no new scale to be written.
    const auto scale = scaleToStore (getWidth(), getHeight(), audioProcessor.scaleFactor);
    if (! std::equal_to<float>() (scale, audioProcessor.scaleFactor))
        audioProcessor.setScaleFactor (scale);

    audioProcessor.saveSettings();
}

bool QvtrenzoAudioProcessorEditor::storePendingWindowSize()
{
    if (! isTimerRunning (storeWindowSizeTimer))
        return false;

    // Runs the pending store now instead of waiting for the rest of the 300 ms. The callback stops
    // the timer, so the store doesn't happen a second time.
    timerCallback (storeWindowSizeTimer);
    return true;
}

juce::Point<int> QvtrenzoAudioProcessorEditor::sizeAtScale (float scale)
{
    // The casts drop the fraction, so many scales open the same size: with a base width of 1176, a
    // scale of 1.3 gives 1528.8 and opens 1528. scaleToStore() has to work against this loss.
    return { (int) ((float) baseWidth * scale), (int) ((float) baseHeight * scale) };
}

float QvtrenzoAudioProcessorEditor::scaleToStore (int width, int height, float storedScale)
{
    // Width over base width is often a hair below what opens that width again (1528 / 1176 opens
    // 1527), and a size stored back on every opening would then shrink the window each time.
    const juce::Point<int> size (width, height);
    const auto plain = (float) width / (float) baseWidth;
    // The stored scale is tried first, so a value that still fits isn't replaced by a slightly
    // different one.
    for (auto scale : { storedScale, plain })
        if (sizeAtScale (scale) == size)
            return scale;

    // The scales that open this width, and among them those that open this height too.
    const auto widthLow = (double) width / baseWidth, widthHigh = (double) (width + 1) / baseWidth;
    // A width opens for every scale from width / base up to, but not including, (width + 1) /
    // base. For 1528 over 1176 that is about 1.29932 to 1.30017. The height has a range of its
    // own, and a scale fits both only where the two ranges overlap.
    const auto low = juce::jmax (widthLow, (double) height / baseHeight);
    const auto high = juce::jmin (widthHigh, (double) (height + 1) / baseHeight);
    if (low < high)
        if (const auto both = (float) (0.5 * (low + high)); sizeAtScale (both) == size)
            return both;

    // No scale tried opens both sides exactly, so the width wins. The middle of its range lies
    // half a pixel from either end: 1528 comes back as 1528.5, which the cast turns into 1528, and
    // float rounding can't tip it over.
    return (float) (0.5 * (widthLow + widthHigh));
}

void QvtrenzoAudioProcessorEditor::valueChanged (juce::Value&)
{
    // The panels are refreshed at once, while the check for a missing sample waits 250 ms. A
    // further change within that time restarts the wait, so several in a row lead to one check.
    refreshAttachments();
    startTimer (missingSampleTimer, 250);
}

void QvtrenzoAudioProcessorEditor::refreshAttachments()
{
    // Runs directly on a refresh signal, and 60 or 70 ms after a paste or a preset chosen from the
    // menu. Either panel may be missing without stopping the other's refresh.
    if (mainPanel != nullptr)
    {
        mainPanel->reloadSliceMarkers();
        mainPanel->refreshCachedState (audioProcessor.getValueTreeState());
    }

    if (footer != nullptr)
        footer->refreshFromState (audioProcessor.getValueTreeState());
    ++refreshCount;
}

//==============================================================================
void QvtrenzoAudioProcessorEditor::showMessageWindow (const juce::String& text)
{
    const auto& colours = *palette;
    // Assigning a new window deletes the one shown before, and a deleted JUCE component leaves its
    // parent by itself. At most one message window therefore exists at a time.
    messageWindow = std::make_unique<QvMessageWindow> (text, colours[QvColourPalette::dialogBackground],
                                                       colours[QvColourPalette::dialogText]);
    addAndMakeVisible (*messageWindow);
    messageWindow->toFront (false);
    messageWindow->setBounds (getLocalBounds());
}

void QvtrenzoAudioProcessorEditor::hideMessageWindow()
{
    if (messageWindow == nullptr)
        return;

    // The window is hidden, not deleted, so a call made from inside it returns to an object that
    // still exists. It is released by the next message or with the editor.
    messageWindow->setVisible (false);
    messageWindow->toBack();
}

//==============================================================================
bool QvtrenzoAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray&)
{
    // Any drag is accepted here; filesDropped() decides by the extension.
    return true;
}

void QvtrenzoAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty())
        return;

    // Only the first file of a drop counts; the others are ignored.
    const auto& path = files[0];
    // The comparison below respects case, which is why both ".wav" and ".WAV" are listed. A
    // spelling that isn't in the list, such as ".Mp3", is refused.
    static const juce::StringArray accepted { ".wav", ".WAV", ".aiff", ".aif", ".mp3", ".flac", ".ogg" };
    if (accepted.contains (extensionOf (path), false))
        loadSampleFile (path);
}

void QvtrenzoAudioProcessorEditor::loadSampleFile (const juce::String& path)
{
    if (mainPanel != nullptr)
        mainPanel->loadFile (path);
    audioProcessor.setSamplePath (path);
}

void QvtrenzoAudioProcessorEditor::stepSampleFile (bool previous)
{
    // The folder is read anew on each step, so files added or removed since the last one are taken
    // into account.
    const auto current = audioProcessor.samplePathValue.toString();
    folderFileList.clearQuick();

    // A stored path of another system is no path here.
    if (current.isEmpty() || ! juce::File::isAbsolutePath (current))
        return;

    const auto folder = juce::File (current).getParentDirectory();
    if (! folder.isDirectory())
        return;

    // Matched here rather than by the directory scan, which on Linux would compare case.
    juce::StringArray patterns;
    // The wildcard text is split at the semicolons and trimmed: "*.wav; *.mp3" would otherwise
    // leave a pattern with a leading blank, which matches no ordinary file name.
    patterns.addTokens (audioWildcard, ";", {});
    patterns.trim();
    patterns.removeEmptyStrings();

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
    {
        const auto name = file.getFileName();
        for (const auto& pattern : patterns)
            if (name.matchesWildcard (pattern, true))
            {
                folderFileList.add (file.getFullPathName());
                // A file is listed once even if two patterns fit it. Listed twice, it would block
                // stepping forward, because the search below finds the first copy and the next
                // entry would be the same file.
                break;
            }
    }
    // The directory scan promises no order, so sorting is what makes "previous" and "next" mean
    // the same on each call.
    folderFileList.sort (true);

    const auto n = folderFileList.size();
    // The current file may have been deleted or may not match the patterns. It then has no place
    // in the list, and the step does nothing.
    const auto i = folderFileList.indexOf (current, false);
    if (i < 0)
        return;

    // Wraps at both ends: among three files, previous from 0 gives 2 and next from 2 gives 0. A
    // single file leads back to itself.
    const auto next = previous ? (i == 0 ? n - 1 : i - 1) : (i + 1) % n;
    const auto& path = folderFileList[next];
    if (juce::File (path).existsAsFile())
        audioProcessor.setSamplePath (path);
}

void QvtrenzoAudioProcessorEditor::showSampleMissingWindow()
{
    // Does nothing unless a sample is both flagged and named. The flag stays set until
    // chooseMissingSample() runs, so a later check builds the notice again in place of the open
    // one.
    if (! audioProcessor.sampleMissingFlag.load() || audioProcessor.missingSampleName.isEmpty())
        return;

    const auto& colours = *palette;
    sampleMissingWindow = std::make_unique<QvSampleMissingWindow> (
        audioProcessor.missingSampleName + " is missing. Please select it manually.",
        colours[QvColourPalette::dialogBackground], colours[QvColourPalette::dialogText]);
    addAndMakeVisible (*sampleMissingWindow);
    sampleMissingWindow->toFront (false);
    sampleMissingWindow->setBounds (getLocalBounds());
}

void QvtrenzoAudioProcessorEditor::chooseMissingSample (int choice)
{
    if (sampleMissingWindow != nullptr)
    {
        sampleMissingWindow->setVisible (false);
        sampleMissingWindow->toBack();
        sampleMissingWindow.reset();
    }

    // Only choice 1 opens a chooser. Any other choice just closes the notice and clears the flag.
    if (choice == 1)
    {
        const QvFolderChooserSeam::Request request {
            "\"" + audioProcessor.missingSampleName + "\" is missing. Please select it manually.",
            juce::File::getCurrentWorkingDirectory(),
            juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles };

        // The chooser is a member because it has to live until the user answers. With the native
        // dialog turned off and this editor as parent, JUCE shows its own dialog inside the
        // window.
        missingSampleChooser = std::make_unique<juce::FileChooser> (request.title, request.startFolder, audioWildcard,
                                                                    false, false, this);
        // The callback keeps this number, so an answer to an earlier request is dropped once a
        // newer one has been made.
        const auto thisRequest = ++missingSampleRequest;

        // The answer may come after this editor or this chooser has gone.
        fileChooserSeam->launch (*missingSampleChooser, request,
                                 [safeThis = juce::Component::SafePointer<QvtrenzoAudioProcessorEditor> (this),
                                  thisRequest] (const juce::File& chosen)
                                 {
                                     if (safeThis == nullptr || thisRequest != safeThis->missingSampleRequest)
                                         return;
                                     // A cancelled chooser answers with an empty file, which
                                     // leaves the sample path as it was.
                                     if (chosen.getFullPathName().isNotEmpty() && chosen.existsAsFile())
                                         safeThis->audioProcessor.setSamplePath (chosen.getFullPathName());
                                 });
    }

    // Cleared as soon as a choice is made, without waiting for the chooser's answer, so cancelling
    // it doesn't bring the notice back at the next check.
    audioProcessor.sampleMissingFlag = false;
}

//==============================================================================
void QvtrenzoAudioProcessorEditor::showPatternCopyMenu (int sourcePattern, juce::Component* target)
{
    juce::PopupMenu targets;
    // Item numbers start at 1 because a JUCE menu answers 0 when it is dismissed, while
    // sourcePattern starts at 0. For source 2 the entry "Pattern 3" is left out, since a pattern
    // isn't pasted onto itself.
    for (int k = 1; k <= qv::numPatterns; ++k)
        if (k != sourcePattern + 1)
            targets.addItem (k, "Pattern " + juce::String (k));

    juce::PopupMenu menu;
    menu.addSubMenu ("Copy pattern " + juce::String (sourcePattern + 1) + " & paste it to", targets);

    const auto w = getWidth();
    auto options = juce::PopupMenu::Options()
                       .withTargetScreenArea (target != nullptr
                                                  ? target->getScreenBounds()
                                                  : juce::Rectangle<int>().withPosition (juce::Desktop::getMousePosition()))
                       .withTargetComponent (target)
                       .withParentComponent (this)
                       .withMinimumWidth (part (0.1f, w))
                       .withStandardItemHeight (part (0.02f, w))
                       .withMaximumNumColumns (8);

    // The menu may answer after the window has closed.
    popupMenuSeam->show (menu, options, [safeThis = juce::Component::SafePointer<QvtrenzoAudioProcessorEditor> (this),
                                         sourcePattern] (int result)
    {
        if (safeThis != nullptr)
            safeThis->pastePattern (sourcePattern, result);
    });
}

void QvtrenzoAudioProcessorEditor::pastePattern (int sourcePattern, int menuResult)
{
    if (menuResult <= 0)
        return;

    // Turns the menu's number back into an index: source 2 with menu result 5 copies pattern index
    // 2 to index 4.
    if (sourcePattern >= 0)
        audioProcessor.copyPattern (sourcePattern, menuResult - 1);
    audioProcessor.applyCopiedPatternSoon();
}

//==============================================================================
void QvtrenzoAudioProcessorEditor::openFileBrowser()
{
    // A new panel is built for each opening, so its width and scale follow the window's present
    // size.
    createFileBrowserPanel();
    fileBrowserPanel->showOrHide (true);
}

void QvtrenzoAudioProcessorEditor::createFileBrowserPanel()
{
    const auto previewVolume = audioProcessor.getPreviewVolume();

    // The old panel goes first: its browser must not outlive it in `fileBrowser`.
    fileBrowser = nullptr;
    // About a third of the window's width but never below 200: a window 1000 wide gives about 335,
    // and one 500 wide gives 200 instead of 167.
    fileBrowserPanel = std::make_unique<QvBrowserSidePanel> (juce::jmax (200, (int) (0.335f * (float) getWidth())),
                                                             (float) getHeight() / (float) baseH);
    auto& panel = *fileBrowserPanel;
    panel.setVisible (true);
    addChildComponent (panel);
    panel.toFront (false);
    panel.setColour (juce::SidePanel::dismissButtonOverColour, juce::Colour (0xff41a49e));
    panel.setName ("File Browser");

    auto browser = std::make_unique<QvFileBrowser> (previewVolume, audioProcessor.bookmarks,
                                                    juce::Value (audioProcessor.lastDirValue), audioProcessor.autoPreview);
    browser->setFolderChooserSeam (fileChooserSeam);
    browser->resized();
    browser->setAlwaysOnTop (true);
    // `fileBrowser` only observes. The panel becomes the owner through the `true` passed to
    // setContent(), and deletes the browser along with itself.
    fileBrowser = browser.get();
    panel.setContent (browser.release(), true);

    panel.onPanelMove = [this] { resized(); };
    // The logo and the side strip at the left give way while the panel is open. Once it is told to
    // hide, the whole window is repainted 300 ms later and the settings are saved.
    panel.onPanelShowHide = [this] (bool showing)
    {
        leftLogo.setVisible (! showing);
        leftStrip.setVisible (! showing);
        if (showing)
        {
            resized();
            return;
        }
        startTimer (repaintTimer, 300);
        saveSettings();
    };
}

void QvtrenzoAudioProcessorEditor::startPreview (const juce::String& filePath)
{
    // juce::File needs an absolute path, so a relative one is ignored.
    if (juce::File::isAbsolutePath (filePath))
        audioProcessor.preview.requestPreview (juce::File (filePath));
}

// The short methods from here on mostly forward to the processor, so that the panels can ask the
// editor without holding the processor themselves. Integer flags count as on for any value but 0.
void QvtrenzoAudioProcessorEditor::stopPreview()                    { audioProcessor.preview.stop(); }
void QvtrenzoAudioProcessorEditor::duplicateSteps (int count)       { audioProcessor.duplicateSteps (count); }
void QvtrenzoAudioProcessorEditor::rotateSteps (int mode)           { audioProcessor.rotateSteps (mode); }
// The step tool scales the value to the row's range itself (the sub-division row's 0..7 too).
void QvtrenzoAudioProcessorEditor::setAllSteps (int row, float value) { audioProcessor.setAllSteps (row, value); }
void QvtrenzoAudioProcessorEditor::randomiseStepRow (int row, int reset) { audioProcessor.randomiseStepRow (row, reset != 0); }
void QvtrenzoAudioProcessorEditor::randomiseSteps (int mode)        { audioProcessor.randomiseSteps (mode != 0); }
void QvtrenzoAudioProcessorEditor::setSlicesInOrder()               { audioProcessor.setSlicesInOrder(); }
void QvtrenzoAudioProcessorEditor::setParameterByIndex (int index, int plainValue)
{
    // The queued edits of the unit page arrive here, as plain values converted to float and not
    // scaled to 0..1.
    audioProcessor.setParameterByIndex (index, (float) plainValue);
}
void QvtrenzoAudioProcessorEditor::undoOrRedo (bool redo)           { redo ? audioProcessor.redo() : audioProcessor.undo(); }
std::vector<float> QvtrenzoAudioProcessorEditor::getVoicePositions() { return voicePositionSource(); }

void QvtrenzoAudioProcessorEditor::setStepCtrlProperty (const juce::String& name, float value)
{
    // Unlike its neighbours this goes to the main panel, and without a null check, so the panel
    // has to exist when it is called.
    mainPanel->setStepCtrlProperty (name, value);
}

void QvtrenzoAudioProcessorEditor::setDetectorSens (float sensitivity) { audioProcessor.setDetectorSens (sensitivity); }
void QvtrenzoAudioProcessorEditor::setDetectorOnOff (float on)      { audioProcessor.setDetectorOnOff (on); }
void QvtrenzoAudioProcessorEditor::setMidiTrigMode (float mode)     { audioProcessor.setMidiTrigMode (mode); }
void QvtrenzoAudioProcessorEditor::setMidiTrigOnOff (float on)      { audioProcessor.setMidiTrigOnOff (on); }
void QvtrenzoAudioProcessorEditor::setMonoMode (bool on)            { audioProcessor.setMonoMode (on); }
void QvtrenzoAudioProcessorEditor::setFxOrder (const juce::String& order) { audioProcessor.setFxOrder (order); }
void QvtrenzoAudioProcessorEditor::resetEffectChain()               { audioProcessor.requestEffectChainReset(); }
void QvtrenzoAudioProcessorEditor::saveSettings()                   { audioProcessor.saveSettings(); }
void QvtrenzoAudioProcessorEditor::setBrowseFolder (const juce::String& folder) { audioProcessor.setBrowseFolder (folder); }

void QvtrenzoAudioProcessorEditor::setPopupMenuSeam (std::shared_ptr<QvPopupMenuSeam> seam)
{
    // A null seam is ignored and the present one kept, since the menu code uses it without
    // checking.
    if (seam != nullptr)
        popupMenuSeam = std::move (seam);
}

void QvtrenzoAudioProcessorEditor::setDialogSeam (std::shared_ptr<QvDialogSeam> seam)
{
    if (seam != nullptr)
        dialogSeam = std::move (seam);
}

void QvtrenzoAudioProcessorEditor::setFileChooserSeam (std::shared_ptr<QvFolderChooserSeam> seam)
{
    // Reaches requests made from now on. A file browser that is already open was given the earlier
    // seam when it was built.
    if (seam != nullptr)
        fileChooserSeam = std::move (seam);
}

//==============================================================================
void QvtrenzoAudioProcessorEditor::handleMenuCommand (int commandId)
{
    // Fixed commands, window scales and preset numbers share one range of ids. The fixed ones
    // leave through this switch, then the scales are taken out, and what remains is treated as a
    // preset.
    switch (commandId)
    {
        case saveCommand:   savePreset (false); return;
        case saveAsCommand: savePreset (true); return;

        case initialiseCommand:
            // The reset, the name and the emptied preset path form a single undo step. With that
            // path empty, a later plain save has no file to overwrite and asks for a name.
            audioProcessor.applyAsOneUndoStep ([&p = audioProcessor]
            {
                p.resetAllParameters();
                p.setPresetName ("init*");
                p.setLastPresetFolder ({});
            });
            return;

        case setPresetFolderCommand: audioProcessor.choosePresetFolder (this); return;

        case openPresetFolderCommand:
        {
            const auto text = audioProcessor.presetFolderValue.toString();
            if (text.isEmpty())
                return;

            // Only a folder is opened: a setting naming a file must never launch it.
            if (juce::File::isAbsolutePath (text) && juce::File (text).isDirectory())
                folderOpener (juce::File (text));
            else
                dialogSeam->showMessage ({}, "Preset folder not found", "ok", this, {}, juce::MessageBoxIconType::NoIcon);
            return;
        }

        case visitMakerCommand:  openWebAddress (0); return;
        case manualPageCommand:  openWebAddress (1); return;
        case bugReportCommand:   openWebAddress (2); return;

        case aboutCommand:
            showMessageWindow (juce::String (qv::maker::aboutHeadline) + "\n "
                               + "\nVST is a trademark of Steinberg Media Technologies GmbH"
                               + "\nAudio Units is a trademark of Apple Inc");
            return;

        case resetWindowSizeCommand: resetWindowSize(); return;

        case copyToClipboardCommand:
            juce::SystemClipboard::copyTextToClipboard (audioProcessor.getStateAsXmlText());
            return;

        case pasteFromClipboardCommand:
            audioProcessor.loadStateFromXmlText (juce::SystemClipboard::getTextFromClipboard());
            // The cached controls re-read the state 60 ms after the load, whether or not the
            // clipboard held something usable.
            startTimer (refreshAttachmentsTimer, 60);
            return;

        case cornerResizerCommand:
            // The processor's setting is switched first, and the window then follows the stored
            // value. The layout is run by hand because the window's size may not have changed.
            audioProcessor.setResizeCorner (! audioProcessor.resizeRightCorner);
            setCornerResizerVisible (audioProcessor.resizeRightCorner);
            resized();
            return;

        default: break;
    }

    if (commandId >= firstResizeCommand && commandId <= lastResizeCommand)
    {
        resizeToScale (commandId);
        return;
    }

    // Negative ids and fixed ids that the switch doesn't handle end here, so they can't be
    // mistaken for preset numbers.
    if (commandId < 0 || (commandId >= firstCommand && commandId <= lastCommand))
        return;

    loadPresetFromMenu (commandId);
    // Loading reports no result, so both timers start even if the preset was refused. The controls
    // are refreshed after 70 ms and a missing sample is looked for after 350 ms.
    startTimer (refreshAttachmentsTimer, 70);
    startTimer (missingSampleTimer, 350);
}

void QvtrenzoAudioProcessorEditor::resizeToScale (int commandId)
{
    // Each menu entry is a tenth further: the first opens at 0.5 and the sixth, five ids later, at
    // 1.0.
    const auto scale = 0.5f + 0.1f * (float) (commandId - firstResizeCommand);
    const auto size = sizeAtScale (scale);
    setSize (size.x, size.y);

    // Stored here directly, because storeWindowSize() returns early while the corner resizer is
    // off and the chosen scale would be lost.
    if (! std::equal_to<float>() (scale, audioProcessor.scaleFactor))
        audioProcessor.setScaleFactor (scale);
}

void QvtrenzoAudioProcessorEditor::openPluginMenu (juce::Component* menuButton)
{
    showPluginMenu (*popupMenuSeam, getLocalBounds(), menuButton, audioProcessor.resizeRightCorner, this);

    // Set back by hand so the button isn't left looking pressed. A component that isn't a button
    // gives a null cast and is left alone.
    if (auto* button = dynamic_cast<juce::Button*> (menuButton))
        button->setState (juce::Button::buttonNormal);
}

//==============================================================================
bool QvtrenzoAudioProcessorEditor::writePresetArchive (const juce::File& archive, const juce::String& entryName,
                                                       const juce::String& presetName)
{
    // The archive carries the name it is saved under; the shown name changes only once it is written.
    auto state = audioProcessor.createStateXml();
    state.setAttribute ("presetName", presetName);

    if (QvPresetArchive::write (state, archive, entryName))
        return true;

    // The user is told here, so a caller that gets false only has to leave the preset's name and
    // path unchanged.
    dialogSeam->showMessage ({}, "The preset could not be saved", "ok", this, {});
    return false;
}

void QvtrenzoAudioProcessorEditor::savePreset (bool askForName)
{
    const auto current = audioProcessor.lastPresetFolder;

    // A plain save overwrites the current preset without asking. With "bass.zip" as the current
    // file, the archive stays "bass.zip", its entry is "bass.qvpreset" and the name is "bass".
    // Without an absolute path the method goes on as "save as".
    if (! askForName && juce::File::isAbsolutePath (current))
    {
        const juce::File currentFile (current);
        const auto entry = currentFile.withFileExtension (".qvpreset");
        const auto name = entry.getFileNameWithoutExtension();

        if (writePresetArchive (currentFile.withFileExtension (".zip"), entry.getFileName(), name))
            audioProcessor.setPresetName (name);
        return;
    }

    // Starts where the last "save as" ended, or else in the preset folder, which is created if
    // needed. A path that isn't absolute becomes an empty file, so no start folder is asked for.
    auto start = audioProcessor.lastSaveFolder;
    if (start.isEmpty())
    {
        start = audioProcessor.presetFolderValue.toString();
        QvPresetFolder::createIfMissing (start);
    }

    // The chosen name gets its extension only afterwards, so the question about replacing a file
    // comes from the result, where the archive's real name is known.
    const QvFolderChooserSeam::Request request {
        "Save preset as...", juce::File::isAbsolutePath (start) ? juce::File (start) : juce::File(),
        juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles };

    saveChooser = createSavePresetChooser (request.startFolder, false, false, this);
    // The request number is raised while the arguments are built, before launch() itself runs, so
    // even an immediate answer finds its own number current.
    fileChooserSeam->launch (*saveChooser, request,
                             [safeThis = juce::Component::SafePointer<QvtrenzoAudioProcessorEditor> (this),
                              thisRequest = ++saveChooserRequest] (const juce::File& chosen)
    {
        if (safeThis != nullptr && thisRequest == safeThis->saveChooserRequest)
            safeThis->saveAsChooserResult (chosen);
    });
}

std::unique_ptr<juce::FileChooser> QvtrenzoAudioProcessorEditor::createSavePresetChooser (const juce::File& startFolder,
                                                                                          bool useNativeDialog,
                                                                                          bool treatPackagesAsFolders,
                                                                                          juce::Component* parent)
{
    return std::make_unique<juce::FileChooser> ("Save preset as...", startFolder, "*.qvpreset; *.zip",
                                                useNativeDialog, treatPackagesAsFolders, parent);
}

void QvtrenzoAudioProcessorEditor::saveAsChooserResult (const juce::File& chosen)
{
    // An empty path means that the chooser was cancelled.
    if (chosen.getFullPathName().isEmpty())
        return;

    // Only the file name changes: a folder with ".zip" in its name stays as it is.
    auto entry = chosen.getFileExtension() == ".zip" ? chosen.withFileExtension ({}) : chosen;
    // The extension is appended, not swapped: "bass.v2" becomes "bass.v2.qvpreset" and its archive
    // "bass.v2.zip", where withFileExtension() would have lost the ".v2". A choice of "bass.zip"
    // arrives here as "bass" and ends up as "bass.zip" again.
    if (! entry.hasFileExtension ("qvpreset"))
        entry = entry.getSiblingFile (entry.getFileName() + ".qvpreset");

    const auto name = entry.getFileNameWithoutExtension();
    const auto archive = entry.withFileExtension (".zip");

    // A file called just ".qvpreset" has nothing before its extension, and so gives no preset
    // name.
    if (name.isEmpty())
        return;

    dialogSeam->askBeforeReplacing (archive, this,
                                    [safeThis = juce::Component::SafePointer<QvtrenzoAudioProcessorEditor> (this),
                                     entry, archive, name]
    {
        // Folder, name and current preset change only after the archive has been written. A failed
        // write leaves the earlier preset as the current one.
        if (safeThis == nullptr || ! safeThis->writePresetArchive (archive, entry.getFileName(), name))
            return;

        auto& p = safeThis->audioProcessor;
        // The folder is where the next "save as" opens, while the archive's full path, set last,
        // is what the next plain save overwrites.
        p.lastSaveFolder = entry.getParentDirectory().getFullPathName();
        p.setPresetName (name);
        p.setLastPresetFolder (archive.getFullPathName());
    });
}

void QvtrenzoAudioProcessorEditor::loadPresetFromMenu (int id)
{
    juce::String path;
    // The lookup also fills `path`, which is remembered as the current preset once the file has
    // been loaded. An unknown id gives an empty file and ends here.
    const auto file = presetFileForId (id, path);

    if (file == juce::File())
        return;

    // A foreign element is refused here, so that it doesn't become the current preset either.
    const auto element = QvPresetArchive::read (file);
    if (element == nullptr || ! element->hasTagName (audioProcessor.rootTag))
        return;

    // Loading and the new preset path are undone together. The lambda borrows `element` and `path`
    // from this method, so it has to run before the method returns.
    audioProcessor.applyAsOneUndoStep ([&]
    {
        audioProcessor.loadStateFromXml (element.get());
        audioProcessor.setLastPresetFolder (path);
    });
}

void QvtrenzoAudioProcessorEditor::stepPreset (bool next)
{
    const auto id = neighbourPresetId (next, audioProcessor.lastPresetFolder, audioProcessor.presetFolderValue.toString());

    // Preset ids start at 1, so the last valid one equals the number of files. Going through the
    // menu handler gives a step the same delayed refresh and missing-sample check as a choice from
    // the menu.
    if (id > 0 && id <= getPresetFiles().size())
        handleMenuCommand (id);
}

void QvtrenzoAudioProcessorEditor::showPresetMenu (juce::Button* presetNameButton)
{
    const auto folder = audioProcessor.presetFolderValue.toString();

    // The class name in front is needed, because the plain name would find this one-argument
    // method first. Without a preset folder no menu opens, but the button is still set back to
    // normal.
    if (folder.isNotEmpty())
        QvMainMenuHandler::showPresetMenu (*popupMenuSeam, getLocalBounds(), presetNameButton, folder,
                                           audioProcessor.lastPresetFolder, this);

    if (presetNameButton != nullptr)
        presetNameButton->setState (juce::Button::buttonNormal);
}

//==============================================================================
juce::AudioProcessorEditor* createQvTrenzoEditor (QvtrenzoAudioProcessor& processor)
{
    // The caller takes ownership of the new editor, as JUCE expects from a function that creates
    // one. The first meter feed serves the left channel and the second the right.
    return new QvtrenzoAudioProcessorEditor (processor, processor.meterFeeds[0], processor.meterFeeds[1], processor.onsetDetector,
                                             processor.editorRefreshValue);
}
