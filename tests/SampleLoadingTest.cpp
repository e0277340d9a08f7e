/*
 * Tests the ways a sample gets into the instrument through its editor: dropping files, stepping
 * through a folder, and replacing a sample that a host restore could not find. Most tests put a
 * known path and a placeholder name into the processor, act on the editor, then read both values
 * back to see whether a load happened. A missing sample raises a flag in the processor, the editor
 * shows its question in a window, and Select goes on to a file chooser that a fake usually
 * answers. The last tests close the editor in the middle of that exchange and check what stays
 * behind.
 */
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvSampleMissingWindow.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "harness/ComponentSnapshot.h"
#include "harness/FakeFolderChooserSeam.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"
#include "laf/QvColourPalette.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;
using Editor = QvtrenzoAudioProcessorEditor;

// Marks that nothing has been loaded since setCurrent. No test file may carry this name, or
// loadedSomething would miss its load.
const juce::String noName ("--------");

// Packs the path into the binary form a processor's state travels in and hands it over through
// setStateInformation, so the test takes the same route as a host opening a project.
void hostRestore (QvtrenzoAudioProcessor& processor, const juce::String& samplePath)
{
    juce::XmlElement element ("QVTRENZO");
    element.setAttribute ("samplepath", samplePath);
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (element, chunk);
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
}

/** An instrument with its editor open at the reset size; its file choosers answer through a fake. */
struct SampleLoadingFixture : public ::testing::Test
{
    void SetUp() override
    {
        rig = std::make_unique<qvtest::ProcessorRig>();
        openEditor();
    }

    // The editor has to go first because it refers to the processor that the rig owns.
    void TearDown() override
    {
        closeEditor();
        rig.reset();
    }

    void openEditor()
    {
        // createEditorIfNeeded hands over a plain pointer, and from here the unique_ptr owns the
        // editor. An editor of another type would make the cast null and fail the next check.
        editor.reset (dynamic_cast<Editor*> (processor().createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
        // Set before any test can press Select, so that requests land in the fake instead of
        // opening a dialog.
        editor->setFileChooserSeam (choosers);
        editor->setSize (705, 442);
    }

    // Does nothing without an editor, so a test may close its editor itself and still go through
    // TearDown. The processor has to be told before the deletion, since it keeps a pointer to its
    // active editor.
    void closeEditor()
    {
        if (editor != nullptr)
        {
            processor().editorBeingDeleted (editor.get());
            editor.reset();
        }
    }

    QvtrenzoAudioProcessor& processor() { return rig->processor(); }

    /** Sets the current sample without loading it and blanks the shown name, which only a load
        through the processor writes again. */
    void setCurrent (const juce::String& path)
    {
        processor().samplePathValue = path;
        processor().sampleNameValue = noName;
    }

    // Compares names rather than paths, so that loading the same file again also counts as a load.
    bool loadedSomething() { return processor().sampleNameValue.toString() != noName; }
    juce::String currentPath() { return processor().samplePathValue.toString(); }

    // Gives an empty string when the page or its sample view does not exist, so a comparison fails
    // instead of crashing.
    juce::String sampleViewPath()
    {
        auto* page = editor->getMainPanel().getUnitPage();
        return page != nullptr && page->getSampleView() != nullptr ? page->getSampleView()->getLoadedPath() : juce::String();
    }

    /** A host restore naming this sample: the processor raises its flag when the file isn't
        there, and tells the editor. */
    void restoreWithSample (const juce::String& storedPath)
    {
        hostRestore (processor(), storedPath);
    }

    bool waitForMissingWindow()
    {
        // The window turns up while messages are being handled, so the wait has to pump the loop.
        // False means that it did not come within the bound.
        return qvtest::MessagePump::pumpUntil ([&] { return editor->getSampleMissingWindow() != nullptr; }, qvtest::MessagePump::eventBoundMs);
    }

    std::unique_ptr<qvtest::ProcessorRig> rig;
    // Shared with the editor, so a test can still read requests and give answers after the editor
    // has gone.
    std::shared_ptr<qvtest::FakeFolderChooserSeam> choosers = std::make_shared<qvtest::FakeFolderChooserSeam>();
    std::unique_ptr<Editor> editor;
    qvtest::WavFixtures files;
};

void click (juce::Button& button)
{
    qvtest::MouseEvents::click (button, button.getLocalBounds().getCentre().toFloat());
}

//==============================================================================
TEST_F (SampleLoadingFixture, ADropLoadsItsFirstFileOnlyWithAnExactAudioExtension)
{
    const auto folder = files.getFolder();
    // The folder has a dot in its name and the file in it has none. Looking for the last dot in
    // the whole path would take "samples/kick" for an extension.
    const auto dotted = folder.getChildFile ("my.samples");
    ASSERT_TRUE (dotted.createDirectory());
    const auto extensionless = dotted.getChildFile ("kick");
    ASSERT_TRUE (extensionless.replaceWithText ("not audio"));

    const auto kick = files.writeSine ("kick.WAV", 100.0, 0.1, 44100.0).getFullPathName();
    const auto wav = files.writeSine ("loop.wav", 200.0, 0.1, 44100.0).getFullPathName();
    const auto png = files.writeNonAudio ("picture.png").getFullPathName();

    struct Case { const char* what; juce::StringArray dropped; juce::String loads; };
    // Several of these paths name files that are never created, such as a.aiff, so the choice
    // rests on the path's text alone. Case counts: .wav and .WAV pass, .Wav does not. Only the
    // first file decides: a picture followed by a wav loads nothing, even though the second file
    // would do.
    const Case cases[] = {
        { "upper-case .WAV", { kick }, kick },
        { "every accepted extension", { folder.getChildFile ("a.aiff").getFullPathName() }, folder.getChildFile ("a.aiff").getFullPathName() },
        { "mixed case", { folder.getChildFile ("kick.Wav").getFullPathName() }, {} },
        { "upper-case .MP3", { folder.getChildFile ("beat.MP3").getFullPathName() }, {} },
        { "upper-case .AIFF", { folder.getChildFile ("pad.AIFF").getFullPathName() }, {} },
        { "a dot only in the folder's name", { extensionless.getFullPathName() }, {} },
        { "a Windows folder's dot", { "C:\\my.samples\\kick" }, {} },
        { "a picture first", { png, wav }, {} },
        { "the audio file first", { wav, png }, wav },
        { "nothing", {}, {} } };

    for (const auto& c : cases)
    {
        // Starts from an empty path, so a refused drop leaves exactly the empty string that its
        // case expects.
        setCurrent ({});
        editor->filesDropped (c.dropped, 10, 10);
        EXPECT_EQ (currentPath(), c.loads) << c.what;
        EXPECT_EQ (loadedSomething(), c.loads.isNotEmpty()) << c.what;
    }

    for (const auto* ext : { ".wav", ".aif", ".mp3", ".flac", ".ogg" })
    {
        setCurrent ({});
        const auto path = folder.getChildFile (juce::String ("x") + ext).getFullPathName();
        editor->filesDropped ({ path }, 0, 0);
        EXPECT_EQ (currentPath(), path) << ext;
    }
}

TEST_F (SampleLoadingFixture, ALoadedFileShowsInTheSampleViewAndReachesTheEngine)
{
    // The editor agrees to any drag, even a text file. The choice by extension comes only at the
    // drop.
    EXPECT_TRUE (editor->isInterestedInFileDrag ({ "/any/thing.txt" }));

    const auto file = files.writeSine ("dropped.wav", 220.0, 0.5, 44100.0);
    editor->filesDropped ({ file.getFullPathName() }, 100, 100);
    // The view's path and the name value are read straight after the drop, without a wait, so the
    // drop has to set them before it returns. The label is read only once the engine is ready.
    EXPECT_EQ (sampleViewPath(), file.getFullPathName());
    EXPECT_EQ (processor().sampleNameValue.toString(), "dropped.wav");
    EXPECT_TRUE (rig->waitUntilReady());
    EXPECT_EQ (editor->getSampleNameLabel().getText(), "dropped.wav");
}

//==============================================================================
TEST_F (SampleLoadingFixture, TheStepButtonsWalkTheFolderInPathOrderIgnoringCase)
{
    const auto folder = files.getFolder();
    // Case matters to the order here: a plain character sort gives B, a, c, while ignoring case
    // gives a, B, c.
    for (const auto* name : { "a.wav", "B.wav", "c.wav" })
        files.writeSilence (name, 0.05, 44100.0);
    files.writeNonAudio ("notes.txt");
    // Sorts after c.wav, so a step forward from there would land on it if folders were counted.
    ASSERT_TRUE (folder.getChildFile ("folder.wav").createDirectory()) << "a folder is not an audio file";

    // Files in a subfolder must not join the walk either: from c.wav the next step is a.wav, not
    // upper/x.wav. The content is only the word "any", so stepping cannot depend on the file being
    // decodable.
    const auto other = folder.getChildFile ("upper");
    ASSERT_TRUE (other.createDirectory());
    for (const auto* name : { "x.wav", "Y.WAV" })
        ASSERT_TRUE (other.getChildFile (name).replaceWithText ("any"));

    const auto path = [&] (const char* name) { return folder.getChildFile (name).getFullPathName(); };
    struct Case { juce::String from; bool previous; juce::String to; };
    const Case cases[] = {
        { path ("a.wav"), false, path ("B.wav") },
        { path ("B.wav"), false, path ("c.wav") },
        { path ("B.wav"), true, path ("a.wav") },
        { path ("c.wav"), false, path ("a.wav") },   // wraps at the end
        { path ("a.wav"), true, path ("c.wav") },    // and at the start
        { other.getChildFile ("x.wav").getFullPathName(), false, other.getChildFile ("Y.WAV").getFullPathName() } };

    for (const auto& c : cases)
    {
        setCurrent (c.from);
        editor->stepSampleFile (c.previous);
        EXPECT_EQ (currentPath(), c.to) << c.from << (c.previous ? " <" : " >");
        EXPECT_TRUE (loadedSomething());
    }

    // The buttons themselves.
    setCurrent (path ("B.wav"));
    click (editor->getStepButton (false));
    EXPECT_EQ (currentPath(), path ("c.wav"));
    click (editor->getStepButton (true));
    EXPECT_EQ (currentPath(), path ("B.wav"));
}

TEST_F (SampleLoadingFixture, AStepWithNowhereToGoDoesNothingAndALoneFileReloadsItself)
{
    // With a single file, wrapping around leads back to it in both directions. The path cannot
    // show that, so the blanked name has to.
    const auto folder = files.getFolder();
    const auto lone = folder.getChildFile ("lone");
    ASSERT_TRUE (lone.createDirectory());
    ASSERT_TRUE (lone.getChildFile ("only.wav").replaceWithText ("any"));
    for (const auto previous : { true, false })
    {
        setCurrent (lone.getChildFile ("only.wav").getFullPathName());
        editor->stepSampleFile (previous);
        EXPECT_TRUE (loadedSomething()) << "the same file again";
        EXPECT_EQ (currentPath(), lone.getChildFile ("only.wav").getFullPathName());
    }

    for (const auto* name : { "a.wav", "b.wav" })
        files.writeSilence (name, 0.05, 44100.0);
    // Moving the file does not change this File object: it still holds the path of b.wav, which no
    // longer exists.
    const auto renamed = folder.getChildFile ("b.wav");
    ASSERT_TRUE (renamed.moveFileTo (folder.getChildFile ("b2.wav")));
    const auto vanished = folder.getChildFile ("gone");
    ASSERT_TRUE (vanished.createDirectory());
    ASSERT_TRUE (vanished.getChildFile ("x.wav").replaceWithText ("any"));
    // The path is taken while the file exists and the folder is deleted afterwards, which leaves a
    // well-formed path with no folder to list.
    const auto vanishedFile = vanished.getChildFile ("x.wav").getFullPathName();
    ASSERT_TRUE (vanished.deleteRecursively());

    // A step needs the current file to be found in its folder by its exact name. Sorting ignores
    // case but this lookup does not, so A.wav is not taken for a.wav.
    const juce::String cases[] = {
        {},
        renamed.getFullPathName(),                       // renamed away
        folder.getChildFile ("A.wav").getFullPathName(), // differs in case only
        vanishedFile,                                    // its folder is gone
        "relative/a.wav",
        "C:\\Samples\\a.wav" };

    for (const auto& from : cases)
        for (const auto previous : { true, false })
        {
            setCurrent (from);
            editor->stepSampleFile (previous);
            EXPECT_FALSE (loadedSomething()) << from;
            EXPECT_EQ (currentPath(), from);
        }
}

//==============================================================================
TEST_F (SampleLoadingFixture, ARestoredSampleThatIsMissingIsAskedForInsideTheEditor)
{
    // Both separators have to work on any platform: either path must be cut down to kick.wav for
    // the message.
    for (const auto* stored : { "/nowhere/at/all/kick.wav", "C:\\Samples\\kick.wav" })
    {
        restoreWithSample (stored);
        ASSERT_TRUE (waitForMissingWindow()) << stored;

        auto* window = editor->getSampleMissingWindow();
        EXPECT_EQ (window->getMessage(), "kick.wav is missing. Please select it manually.");
        EXPECT_TRUE (window->isVisible());
        // The window covers the whole editor, so a click beside its box still lands on the window
        // and not on the controls beneath.
        EXPECT_EQ (window->getBounds(), editor->getLocalBounds());
        EXPECT_TRUE (processor().sampleMissingFlag.load()) << "only an answer clears it";

        // Clicks outside the buttons change nothing.
        qvtest::MouseEvents::click (*window, { 300.0f, 180.0f });
        qvtest::MouseEvents::click (*window, { 5.0f, 5.0f });
        // Compares the pointer, so a window that was closed and built anew would fail too.
        EXPECT_EQ (editor->getSampleMissingWindow(), window);
        EXPECT_TRUE (window->isVisible());
        EXPECT_TRUE (choosers->requests.empty());

        // The window pointer must not be used after this click. The checks that follow ask the
        // editor again.
        click (window->getCancelButton());
        EXPECT_EQ (editor->getSampleMissingWindow(), nullptr);
        EXPECT_FALSE (processor().sampleMissingFlag.load());
        EXPECT_TRUE (choosers->requests.empty());

        // Not back while the flag stays clear: the editor's look for it would have had its turn.
        ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (350));
        EXPECT_EQ (editor->getSampleMissingWindow(), nullptr);
    }
}

TEST_F (SampleLoadingFixture, SelectOpensAChooserWhoseAnswerLoadsOnlyAFile)
{
    const auto replacement = files.writeSine ("replacement.wav", 330.0, 0.2, 44100.0);

    // An empty File is what a cancelled chooser gives back. The other refused answers are real
    // paths that do not name an existing file, so the answer has to be checked on disk before it
    // is loaded.
    struct Case { const char* what; juce::File answer; bool loads; };
    const Case cases[] = {
        { "cancelled", juce::File(), false },
        { "a folder", files.getFolder(), false },
        { "a file that has gone", files.getFolder().getChildFile ("gone.wav"), false },
        { "a file", replacement, true } };

    for (const auto& c : cases)
    {
        restoreWithSample ("/nowhere/at/all/kick.wav");
        ASSERT_TRUE (waitForMissingWindow()) << c.what;
        // The fake keeps the requests of earlier rounds, so the test looks for one more rather
        // than for exactly one.
        const auto requestsBefore = choosers->requests.size();

        click (editor->getSampleMissingWindow()->getSelectButton());
        // The click alone closes the window and clears the flag, before the chooser has an answer.
        // Cancelling the chooser therefore does not bring the question back.
        EXPECT_EQ (editor->getSampleMissingWindow(), nullptr) << c.what;
        EXPECT_FALSE (processor().sampleMissingFlag.load());
        ASSERT_EQ (choosers->requests.size(), requestsBefore + 1);

        const auto& request = choosers->requests.back();
        // The chooser's title puts the name in quotes, unlike the message in the window.
        EXPECT_EQ (request.title, "\"kick.wav\" is missing. Please select it manually.");
        EXPECT_EQ (request.startFolder, juce::File::getCurrentWorkingDirectory());
        EXPECT_EQ (request.flags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);

        // Blanked only now, after the restore and the click, so that a changed name can come from
        // nothing but the answer.
        processor().sampleNameValue = noName;
        const auto pathBefore = currentPath();
        ASSERT_TRUE (choosers->answer (c.answer));
        EXPECT_EQ (loadedSomething(), c.loads) << c.what;
        // A refused answer keeps the restored path, although that file is missing.
        EXPECT_EQ (currentPath(), c.loads ? replacement.getFullPathName() : pathBefore) << c.what;
        EXPECT_EQ (editor->getSampleMissingWindow(), nullptr);
        EXPECT_FALSE (processor().sampleMissingFlag.load());
    }
}

TEST_F (SampleLoadingFixture, AnEditorOpenedWhileTheSampleIsMissingShowsTheQuestionAtOnce)
{
    // No editor exists during the restore, so the flag and the name have to wait in the processor
    // for the next editor to pick up.
    closeEditor();
    restoreWithSample ("/nowhere/at/all/snare.wav");
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return processor().sampleMissingFlag.load(); }, qvtest::MessagePump::eventBoundMs));

    openEditor();
    // Nothing is pumped after opening, so the window has to come from creating the editor and not
    // from a later message.
    auto* window = editor->getSampleMissingWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getMessage(), "snare.wav is missing. Please select it manually.");

    // With no name there is nothing to ask for.
    closeEditor();
    // Closing the editor did not clear the flag, so the empty name alone has to keep the window
    // away.
    processor().missingSampleName = {};
    openEditor();
    EXPECT_EQ (editor->getSampleMissingWindow(), nullptr);
}

TEST_F (SampleLoadingFixture, TheMissingWindowCentresItsButtonsUnderTheText)
{
    restoreWithSample ("/nowhere/at/all/kick.wav");
    ASSERT_TRUE (waitForMissingWindow());
    auto* window = editor->getSampleMissingWindow();

    // The box keeps 154 pixels free on each side of the 705 by 442 editor: 154 + 397 + 154 = 705
    // and 154 + 134 + 154 = 442. The text is 20 pixels narrower than the box at either side.
    EXPECT_EQ (window->getBoxBounds(), Rect (154, 154, 397, 134));
    EXPECT_EQ (window->getTextBounds(), Rect (174, 155, 357, 85)) << "raised to the top of the box";
    const auto select = window->getSelectButton().getBounds();
    const auto cancel = window->getCancelButton().getBounds();
    EXPECT_EQ (select, Rect (228, 242, 89, 25));
    EXPECT_EQ (cancel, Rect (388, 242, 89, 25));
    // Both buttons sit 54 pixels in from the text's edges: 228 - 174 on the left, and 531 - 477 on
    // the right.
    EXPECT_EQ (select.getX() - window->getTextBounds().getX(), window->getTextBounds().getRight() - cancel.getRight());

    // The button's background takes the colour of the dialog's text, so the two have to change
    // together.
    const auto textColour = (*juce::SharedResourcePointer<QvColourPalette>())[QvColourPalette::dialogText];
    auto& button = window->getSelectButton();
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), textColour);
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff504f48));

    // Squeezed narrower than its margins: black only, buttons included.
    window->setSize (300, 442);
    qvtest::ComponentSnapshot shot (*window);
    EXPECT_TRUE (shot.isFilledWith ({ 0, 0, 300, 442 }, juce::Colour (0xff000000)));
}

//==============================================================================
TEST (EditorLifetime, ClosingWhileTheMissingSampleChooserIsOpenIgnoresItsLateAnswer)
{
    qvtest::WavFixtures files;
    const auto replacement = files.writeSine ("late.wav", 330.0, 0.2, 44100.0);
    auto choosers = std::make_shared<qvtest::FakeFolderChooserSeam>();
    qvtest::ProcessorRig rig;
    auto& processor = rig.processor();

    std::unique_ptr<Editor> editor (dynamic_cast<Editor*> (processor.createEditorIfNeeded()));
    ASSERT_NE (editor, nullptr);
    editor->setFileChooserSeam (choosers);
    editor->setSize (705, 442);
    // Puts a second notice on the editor, so that closing has to take down more than the
    // missing-sample question.
    editor->showMessageWindow ("About");

    hostRestore (processor, "/nowhere/at/all/kick.wav");
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return editor->getSampleMissingWindow() != nullptr; }, qvtest::MessagePump::eventBoundMs));

    // The button's own click deletes the window that holds it.
    click (editor->getSampleMissingWindow()->getSelectButton());
    ASSERT_EQ (choosers->requests.size(), 1u);

    // The editor goes while the chooser's request is still open, so the callback kept by the fake
    // now outlives the editor it was made for.
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    // The temporary pointer in this line holds one reference itself, so a count of 1 means that
    // nobody else holds any.
    EXPECT_EQ (juce::SharedResourcePointer<QvCLAF_GrooveCtrlButton>().getReferenceCount(), 1) << "the window's look went with it";

    // True shows that there was a request to answer. The unchanged path then shows that its
    // callback did nothing.
    EXPECT_TRUE (choosers->answer (replacement));
    EXPECT_EQ (processor.samplePathValue.toString(), "/nowhere/at/all/kick.wav") << "no editor: the answer is dropped";

    // A fresh editor still asks nothing: the flag went with the answer that opened the chooser.
    std::unique_ptr<Editor> again (dynamic_cast<Editor*> (processor.createEditorIfNeeded()));
    EXPECT_EQ (again->getSampleMissingWindow(), nullptr);
    processor.editorBeingDeleted (again.get());
}

TEST (EditorDisplay, TheMissingSampleChooserIsJucesOwnDialogInsideTheEditorAndGoesWithIt)
{
    qvtest::ProcessorRig rig;
    auto& processor = rig.processor();
    // Sets the name and flag directly instead of restoring a state, which leaves the sample path
    // empty for the last check. No fake chooser is installed here, so Select opens the real one.
    processor.missingSampleName = "kick.wav";
    processor.sampleMissingFlag = true;

    std::unique_ptr<Editor> editor (dynamic_cast<Editor*> (processor.createEditorIfNeeded()));
    ASSERT_NE (editor->getSampleMissingWindow(), nullptr);
    click (editor->getSampleMissingWindow()->getSelectButton());

    juce::FileChooserDialogBox* dialog = nullptr;
    // The dialog may appear only after some messages have been handled, so the editor's children
    // are searched again on each turn of the pump.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&]
    {
        for (auto* child : editor->getChildren())
            if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (child))
                dialog = box;
        return dialog != nullptr;
    }, qvtest::MessagePump::eventBoundMs));
    ASSERT_NE (dialog, nullptr) << "not the system's dialog: one of the editor's children";
    EXPECT_EQ (dialog->getName(), "\"kick.wav\" is missing. Please select it manually.");
    EXPECT_TRUE (dialog->isCurrentlyModal());

    processor.editorBeingDeleted (editor.get());
    editor.reset();
    // Modal components are taken off the manager's list through the message loop, so the count may
    // reach zero only some time after the editor has gone.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; },
                                                 qvtest::MessagePump::eventBoundMs));
    EXPECT_EQ (processor.samplePathValue.toString(), juce::String());
}

TEST (EditorLifetime, ClosingWithBothNoticesShownLeavesNothingBehind)
{
    qvtest::ProcessorRig rig;
    auto& processor = rig.processor();
    processor.missingSampleName = "kick.wav";
    processor.sampleMissingFlag = true;

    {
        // The inner scope ends the editor's life before the counts below are taken, while the
        // processor lives on.
        std::unique_ptr<Editor> editor (dynamic_cast<Editor*> (processor.createEditorIfNeeded()));
        ASSERT_NE (editor->getSampleMissingWindow(), nullptr);
        editor->showMessageWindow ("About");
        qvtest::MouseEvents::click (*editor->getMessageWindow(), { 1.0f, 1.0f });
        // Asks again while the first window is still up, so the old one has to be released as well
        // for the count below to come out at 1.
        editor->showSampleMissingWindow(); // replaces the first
        processor.editorBeingDeleted (editor.get());
    }

    EXPECT_EQ (juce::SharedResourcePointer<QvCLAF_GrooveCtrlButton>().getReferenceCount(), 1);
    EXPECT_EQ (juce::SharedResourcePointer<QvColourPalette>().getReferenceCount(), 1);
    EXPECT_TRUE (processor.sampleMissingFlag.load()) << "closing is no answer";
}
} // namespace
