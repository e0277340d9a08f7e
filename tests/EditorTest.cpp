/*
 * Exercises the whole editor on a live processor: its opening size, layout, resizing and stored
 * scale, the pattern copy menu, the shared looks and fonts, the tooltip strip and the sample
 * preview. OpenEditor pairs a processor with its editor for the window and lifetime tests, while
 * PatternCopyFixture uses a ProcessorRig and a fake menu that the test answers when it likes.
 * Sizes pass from one opening to the next through the settings file, so the tests of the stored
 * size delete or write it before they open an editor. Delayed effects are awaited by pumping
 * messages. An editor is closed before its processor goes.
 */
#include "core/PluginSettingState.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "harness/OpenedEditor.h"
#include "harness/ComponentSnapshot.h"
#include "harness/FakeDialogSeam.h"
#include "harness/FakePopupMenuSeam.h"
#include "harness/HomeSandbox.h"
#include "harness/LookLifetime.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"
#include "laf/QvTypefaces.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace
{
using Rect = juce::Rectangle<int>;
using Editor = QvtrenzoAudioProcessorEditor;

// Writes the file by hand in the XML form of JUCE's PropertiesFile, so that a text such as "nan"
// reaches the reader as it stands. It must run before the processor is built, and it replaces any
// other settings.
void writeScaleSetting (const juce::String& scale)
{
    auto file = PluginSettingState::getSettingsFile();
    juce::XmlElement root ("PROPERTIES");
    auto* e = root.createNewChildElement ("VALUE");
    e->setAttribute ("name", "window_scalefactor");
    e->setAttribute ("val", scale);
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (root.writeTo (file));
}

/** A processor and its editor, opened as a host opens it (no window on the desktop). */
struct OpenEditor
{
    void close() { editor.close(); }

    // Declared before the editor, which is built from it: members are destroyed in reverse order,
    // so the editor goes first.
    std::unique_ptr<QvtrenzoAudioProcessor> processor = std::make_unique<QvtrenzoAudioProcessor>();
    qvtest::OpenedEditor editor { *processor };
};

juce::String snapshotFolder()
{
    return juce::SystemStats::getEnvironmentVariable ("QV_SNAPSHOT_DIR", {});
}

/** Writes the editor's picture when QV_SNAPSHOT_DIR names a folder, for a look by eye. */
void keepSnapshot (const qvtest::ComponentSnapshot& snapshot, const juce::String& name)
{
    if (snapshotFolder().isNotEmpty())
        snapshot.writePng (juce::File (snapshotFolder()).getChildFile (name + ".png"));
}

//==============================================================================
TEST (EditorWindow, OpensAtTheStoredScaleTimesTheBaseSize)
{
    struct Case { const char* stored; int width, height; };
    // The sizes are the base 1176 x 738 times the scale with the fraction dropped: 0.6 gives 705.6
    // x 442.8, so 705 x 442. The largest scale is 8, hence 9408 x 5904 for "9", and "nan" falls
    // back to the base size.
    const Case cases[] = {
        { nullptr, 1176, 738 },  // no settings file
        { "0.6", 705, 442 },
        { "2.0", 2352, 1476 },
        { "9", 9408, 5904 },     // read as the largest scale
        { "nan", 1176, 738 } };

    for (const auto& c : cases)
    {
        // Without this the nullptr case could open at a size left by an earlier test.
        PluginSettingState::getSettingsFile().deleteFile();
        if (c.stored != nullptr)
            writeScaleSetting (c.stored);

        OpenEditor open;
        ASSERT_NE (open.editor, nullptr);
        EXPECT_EQ (open.editor->getWidth(), c.width) << (c.stored ? c.stored : "no file");
        EXPECT_EQ (open.editor->getHeight(), c.height) << (c.stored ? c.stored : "no file");
        EXPECT_TRUE (open.editor->isOpaque());

        if (c.width == 2352 && snapshotFolder().isNotEmpty())
            keepSnapshot (qvtest::ComponentSnapshot (*open.editor), "editor-2352");
    }
}

TEST (EditorWindow, EveryChildTakesItsRectangleAtBothSizes)
{
    struct Sizes { int width, height; std::vector<std::pair<const char*, Rect>> rects; };
    // The parts tile the editor. Across, 8 + 1160 + 8 = 1176 and 4 + 697 + 4 = 705. Down, the main
    // panel starts one pixel below the top strip and runs to the footer, 29 + 609 = 638, then 638
    // + 75 = 713 and 713 + 25 = 738.
    const Sizes sizes[] = {
        { 1176, 738, { { "left strip", { 0, 0, 8, 738 } },     { "right strip", { 1168, 0, 8, 738 } },
                       { "top strip", { 8, 0, 1160, 28 } },    { "bottom strip", { 8, 713, 1160, 25 } },
                       { "footer", { 8, 638, 1160, 75 } },     { "main panel", { 8, 29, 1160, 609 } },
                       { "BROWSER", { 8, 0, 87, 28 } },        { "<", { 96, 0, 26, 28 } },
                       { ">", { 123, 0, 26, 28 } },            { "left logo", { 167, 0, 117, 28 } },
                       { "right logo", { 1063, 0, 94, 28 } },  { "preset bar", { 322, 4, 703, 20 } },
                       { "info icon", { 12, 718, 15, 15 } },   { "tooltip", { 34, 718, 717, 15 } },
                       { "sample name", { 823, 33, 317, 16 } } } },
        { 705, 442, { { "left strip", { 0, 0, 4, 442 } },      { "right strip", { 701, 0, 4, 442 } },
                      { "top strip", { 4, 0, 697, 16 } },      { "bottom strip", { 4, 428, 697, 14 } },
                      { "footer", { 4, 383, 697, 45 } },       { "main panel", { 4, 17, 697, 366 } },
                      { "BROWSER", { 4, 0, 52, 16 } },         { "<", { 57, 0, 15, 16 } },
                      { ">", { 73, 0, 15, 16 } },              { "left logo", { 97, 0, 70, 16 } },
                      { "right logo", { 639, 0, 56, 16 } },    { "preset bar", { 190, 2, 426, 12 } },
                      { "info icon", { 7, 430, 10, 10 } },     { "tooltip", { 22, 430, 430, 10 } },
                      { "sample name", { 493, 19, 190, 9 } } } } };

    OpenEditor open;
    auto& e = *open.editor;

    for (const auto& size : sizes)
    {
        // The editor opens at the first size; the second is reached by resizing the same editor,
        // so this also shows that the children are laid out again.
        if (size.width == qv::resetEditorWidth)
            e.resetWindowSize();
        ASSERT_EQ (e.getBounds().getWidth(), size.width);
        ASSERT_EQ (e.getBounds().getHeight(), size.height);

        // Built anew for each size, after the resize. The names must match those in the table
        // above, as at() throws for one it lacks.
        const std::map<juce::String, Rect> actual {
            { "left strip", e.getSideStrip (true).getBounds() },  { "right strip", e.getSideStrip (false).getBounds() },
            { "top strip", e.getTopStripArea() },                  { "bottom strip", e.getBottomStripArea() },
            { "footer", e.getFooter().getBounds() },               { "main panel", e.getMainPanel().getBounds() },
            { "BROWSER", e.getBrowserButton().getBounds() },       { "<", e.getStepButton (true).getBounds() },
            { ">", e.getStepButton (false).getBounds() },          { "left logo", e.getLogo (true).getBounds() },
            { "right logo", e.getLogo (false).getBounds() },       { "preset bar", e.getPresetBar().getBounds() },
            { "info icon", e.getInfoIcon().getBounds() },          { "tooltip", e.getTooltipReadout().getBounds() },
            { "sample name", e.getSampleNameLabel().getBounds() } };

        for (const auto& [name, expected] : size.rects)
            EXPECT_EQ (actual.at (name), expected) << name << " at " << size.width << " x " << size.height;

        // What shows where: the tabs' texts, the footer's page, the strips, the logos' text, the buttons.
        qvtest::ComponentSnapshot shot (e);
        keepSnapshot (shot, "editor-" + juce::String (size.width));
        const auto grey = juce::Colour (0xff626a6a);
        // Keeps the sampled area away from edges, where neighbouring colours may blend. It takes
        // at most 2 pixels a side and no more than a quarter of the length, so a strip 2 pixels
        // wide stays 2 wide instead of vanishing.
        const auto inner = [] (Rect r) { return r.reduced (juce::jmin (2, r.getWidth() / 4), juce::jmin (2, r.getHeight() / 4)); };
        auto& bar = e.getMainPanel().getTabs().getTabbedButtonBar();
        ASSERT_EQ (bar.getNumTabs(), 4);
        for (int i = 0; i < bar.getNumTabs(); ++i)
        {
            auto* tab = bar.getTabButton (i);
            EXPECT_TRUE (shot.hasDrawingIn (e.getLocalArea (tab, tab->getLocalBounds()).reduced (2)))
                << tab->getButtonText() << " shows its text at " << size.width;
        }
        EXPECT_TRUE (shot.hasDrawingIn (e.getFooter().getBounds()));
        // The page's bounds are relative to the footer, so the footer's position is added to reach
        // the snapshot's coordinates.
        const auto pageCorner = e.getFooter().getOutputPage().getBounds().getTopLeft() + e.getFooter().getPosition();
        EXPECT_TRUE (shot.isFilledWith (Rect (4, 4).withPosition (pageCorner + juce::Point<int> (2, 3)), grey))
            << "the output page's own fill in its corner";
        EXPECT_TRUE (shot.isFilledWith (inner (e.getSideStrip (true).getBounds().withTrimmedRight (2)), juce::Colour (0xff5c656a)));
        // The bare stretch between the ">" button and the left logo runs from 149 to 167 at the
        // base size and from 88 to 97 at the smaller one.
        const auto gapStart = e.getStepButton (false).getRight();
        EXPECT_TRUE (shot.isFilledWith (inner ({ gapStart, 0, e.getLogo (true).getX() - gapStart, e.getTopStripArea().getHeight() }),
                                        juce::Colour (0xff272725))) << "editor background between buttons and logo";
        for (auto* c : std::initializer_list<juce::Component*> { &e.getLogo (true), &e.getLogo (false), &e.getBrowserButton(),
                                                                  &e.getStepButton (true), &e.getStepButton (false),
                                                                  &e.getSampleNameLabel() })
            EXPECT_TRUE (shot.hasDrawingIn (c->getBounds())) << c->getName() << " shows its text at " << size.width;
    }
}

TEST (EditorWindow, TheCornerResizerKeepsTheAspectInsideTheLimits)
{
    OpenEditor open;
    auto& e = *open.editor;
    ASSERT_TRUE (e.isResizable());
    ASSERT_NE (e.getConstrainer(), nullptr);
    // The limits match the scales 0.4 and 8: 0.4 x 1176 = 470.4 and 0.4 x 738 = 295.2, fractions
    // dropped.
    EXPECT_EQ (e.getConstrainer()->getMinimumWidth(), 470);
    EXPECT_EQ (e.getConstrainer()->getMinimumHeight(), 295);
    EXPECT_EQ (e.getConstrainer()->getMaximumWidth(), 9408);
    EXPECT_EQ (e.getConstrainer()->getMaximumHeight(), 5904);
    EXPECT_NEAR (e.getConstrainer()->getFixedAspectRatio(), 1176.0 / 738.0, 1.0e-6);

    e.setBoundsConstrained ({ 0, 0, 100, 100 });
    EXPECT_EQ (e.getWidth(), 470);
    e.setBoundsConstrained ({ 0, 0, 20000, 20000 });
    EXPECT_EQ (e.getWidth(), 9408);

    e.setCornerResizerVisible (false);
    EXPECT_FALSE (e.isResizable());
    EXPECT_EQ (e.getConstrainer()->getMinimumWidth(), 470) << "the limits stay";
}

TEST (EditorWindow, ANewSizeIsStored300MsAfterTheLastResizeOnlyWithTheCornerResizerOn)
{
    // The run with the resizer off is the control: the same resize and wait must then change
    // nothing.
    for (bool corner : { true, false })
    {
        PluginSettingState::getSettingsFile().deleteFile();
        OpenEditor open;
        auto& p = *open.processor;
        p.setResizeCorner (corner);
        ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (300)); // past the opening's own store

        open.editor->resetWindowSize();
        EXPECT_FLOAT_EQ (p.scaleFactor, 1.0f) << "nothing at once, corner " << corner;

        if (corner)
        {
            EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return p.scaleFactor != 1.0f; }, qvtest::MessagePump::eventBoundMs));
            EXPECT_EQ (p.windowWidth, 705);
            EXPECT_EQ (p.windowHeight, 442);
            // Taken from the stored width: 705 / 1176 is about 0.5995, a little below 0.6.
            EXPECT_EQ (p.scaleFactor, 705.0f / 1176.0f);
        }
        else
        {
            // The store's turn, 300 ms after the resize, has passed.
            ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (300));
            EXPECT_FLOAT_EQ (p.scaleFactor, 1.0f);
            EXPECT_EQ (p.windowWidth, qv::resetEditorWidth) << "the default, untouched";
        }

        // Editor first, then processor, then a new processor: the last has nothing to go by but
        // the settings file, which shows that the scale was written and not just held in memory.
        open.close();
        open.processor.reset();
        QvtrenzoAudioProcessor reopened;
        EXPECT_EQ (reopened.scaleFactor, corner ? 705.0f / 1176.0f : 1.0f) << "saved, corner " << corner;
    }
}

TEST (EditorWindow, EverySizeHoldsThroughTenReopenings)
{
    // A size that the store's own rounding turned into a smaller one would shrink at every opening.
    const auto reopenTenTimes = [] (juce::Point<int> expected, const juce::String& what)
    {
        // Each round reads the size stored by the one before, so an error of one pixel would add
        // up and show.
        for (int opening = 1; opening <= 10; ++opening)
        {
            OpenEditor open;
            ASSERT_NE (open.editor, nullptr);
            EXPECT_EQ (open.editor->getLocalBounds().getBottomRight(), expected) << what << ", opening " << opening;
            // Stores without waiting out the 300 ms, as the editor closes at the end of this
            // round.
            EXPECT_TRUE (open.editor->storePendingWindowSize()) << "each opening stores its size";
        }
    };

    const auto settings = PluginSettingState::getSettingsFile();

    // Every step of the Resize menu, chosen once.
    for (int id = QvMainMenuHandler::firstResizeCommand; id <= QvMainMenuHandler::lastResizeCommand; ++id)
    {
        // Without a settings file the editor opens at the base size, so no step builds on the one
        // before.
        settings.deleteFile();
        juce::Point<int> chosen;
        {
            OpenEditor open;
            open.editor->handleMenuCommand (id);
            chosen = open.editor->getLocalBounds().getBottomRight();
            open.editor->storePendingWindowSize();
        }
        // The ninth step is 50 + 10 x 8 = 130 %; 1.3 x 1176 = 1528.8 and 1.3 x 738 = 959.4,
        // fractions dropped.
        if (id == QvMainMenuHandler::firstResizeCommand + 8)
        {
            EXPECT_EQ (chosen, juce::Point<int> (1528, 959)) << "130 %";
        }
        reopenTenTimes (chosen, juce::String (50 + 10 * (id - QvMainMenuHandler::firstResizeCommand)) + " %");
    }

    // Sizes dragged with the corner: the width holds, and the height once one scale gives both.
    for (auto dragged : { juce::Point<int> (1527, 958), juce::Point<int> (1000, 628), juce::Point<int> (705, 442),
                          juce::Point<int> (470, 295), juce::Point<int> (9408, 5904) })
    {
        settings.deleteFile();
        {
            OpenEditor open;
            open.editor->setSize (dragged.x, dragged.y);
            // The width alone does not settle the scale: 1000 / 1176 gives a height of 627.55, cut
            // to 627, while 0.851 gives 1000.78 x 628.04 and so both sides of 1000 x 628.
            open.editor->storePendingWindowSize();
        }
        reopenTenTimes (dragged, "dragged to " + dragged.toString());
    }

    // Leaves no size behind for tests that expect the editor to open at the base size.
    settings.deleteFile();
}

TEST (EditorWindow, ARefreshToggleReReadsTheCachedStateOnce)
{
    OpenEditor open;
    // Past the processor's own refresh after construction.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&]
    {
        // Both must hold: the refresh timer has stopped and a pass over the queue found nothing.
        // Otherwise a refresh still on its way would be counted as the toggle's.
        return ! open.processor->juce::MultiTimer::isTimerRunning (QvtrenzoAudioProcessor::refreshEditor)
               && qvtest::MessagePump::dispatchPending() == 0;
    }, qvtest::MessagePump::eventBoundMs));
    const auto before = open.editor->getRefreshCount();

    auto& refresh = open.processor->editorRefreshValue;
    // A juce::Value tells its listeners of changes, so the number is flipped to differ from the
    // present one, whichever that is.
    refresh = (int) refresh.getValue() != 0 ? 0 : 1;
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return open.editor->getRefreshCount() == before + 1; },
                                                 qvtest::MessagePump::eventBoundMs));
    // A second re-read would come with what the first one started.
    ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (250));
    EXPECT_EQ (open.editor->getRefreshCount(), before + 1);
}

//==============================================================================
struct PatternCopyFixture : public ::testing::Test
{
    void SetUp() override
    {
        rig = std::make_unique<qvtest::ProcessorRig>();
        editor.reset (dynamic_cast<Editor*> (rig->processor().createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
        // Shared with the fixture, so the fake outlives the editor and can still deliver an answer
        // after closing.
        editor->setPopupMenuSeam (menus);
        button.setBounds (10, 10, 30, 20);
        // The editor shows the button without owning it; the fixture's member stays valid after
        // the editor is deleted.
        editor->addAndMakeVisible (button);
    }

    void TearDown() override
    {
        // The editor goes first, since closing it needs the rig's processor.
        closeEditor();
        rig.reset();
    }

    void closeEditor()
    {
        // A test may have closed the editor itself, in which case TearDown finds null here and has
        // nothing left to close.
        if (editor != nullptr)
        {
            // The processor keeps a pointer to its active editor and has to drop it before the
            // editor is deleted.
            rig->processor().editorBeingDeleted (editor.get());
            editor.reset();
        }
    }

    std::unique_ptr<qvtest::ProcessorRig> rig;
    std::shared_ptr<qvtest::FakePopupMenuSeam> menus = std::make_shared<qvtest::FakePopupMenuSeam>();
    std::unique_ptr<Editor> editor;
    juce::TextButton button { "pattern" };
};

TEST_F (PatternCopyFixture, TheMenuListsEveryOtherPatternUnderItsTitle)
{
    // These are the two ends of the bank. Sources count from 0 and menu ids from 1, so source 0
    // offers 2 to 24 and source 23 offers 1 to 23.
    for (int source : { 0, 23 })
    {
        editor->showPatternCopyMenu (source, &button);
        ASSERT_FALSE (menus->shown.empty());
        const auto& shown = menus->shown.back();

        juce::PopupMenu::MenuItemIterator top (shown.menu);
        ASSERT_TRUE (top.next());
        const auto& title = top.getItem();
        EXPECT_EQ (title.text, "Copy pattern " + juce::String (source + 1) + " & paste it to");
        ASSERT_NE (title.subMenu, nullptr);
        EXPECT_FALSE (top.next()) << "the sub-menu stands alone";

        std::vector<int> ids;
        for (juce::PopupMenu::MenuItemIterator it (*title.subMenu); it.next();)
        {
            const auto& item = it.getItem();
            EXPECT_EQ (item.text, "Pattern " + juce::String (item.itemID));
            EXPECT_TRUE (item.isEnabled);
            EXPECT_FALSE (item.isTicked);
            ids.push_back (item.itemID);
        }
        std::vector<int> expected;
        for (int k = 1; k <= 24; ++k)
            if (k != source + 1)
                expected.push_back (k);
        EXPECT_EQ (ids, expected) << "source " << source;

        const auto& options = shown.options;
        EXPECT_EQ (options.getTargetComponent(), &button);
        EXPECT_EQ (options.getParentComponent(), editor.get());
        EXPECT_EQ (options.getMinimumWidth(), 117);
        EXPECT_EQ (options.getStandardItemHeight(), 23);
        EXPECT_EQ (options.getMaximumNumColumns(), 8);
        // Answers with 0, a dismissal, so that this menu is done with before the next is shown.
        menus->choose (0);
    }

    // Without a button the menu opens at the mouse.
    editor->showPatternCopyMenu (5, nullptr);
    ASSERT_EQ (menus->shown.size(), 3u);
    EXPECT_EQ (menus->shown.back().options.getTargetComponent(), nullptr);
    EXPECT_EQ (menus->shown.back().options.getTargetScreenArea().getWidth(), 0);
}

TEST_F (PatternCopyFixture, AChoiceCopiesTheSourceAndReappliesTheCurrentPattern)
{
    auto& bank = rig->bank();
    // Steps count from 0 here, so step 3 is the parameter grid_slicestep4 read below. The changed
    // value makes the first pattern differ from the fifth, without which a copy could not be seen.
    rig->setStep ("grid_slicestep", 3, 7.0f);
    ASSERT_FALSE (bank.getPatternTree (4).isEquivalentTo (bank.getPatternTree (0)));

    editor->showPatternCopyMenu (0, &button);
    menus->choose (0);
    EXPECT_FALSE (bank.getPatternTree (4).isEquivalentTo (bank.getPatternTree (0))) << "dismissed: no copy";

    editor->showPatternCopyMenu (0, &button);
    // Id 5 stands for the pattern at index 4 in the bank; index 5 is checked as well, so that an
    // id taken for an index would show.
    menus->choose (5);
    EXPECT_TRUE (bank.getPatternTree (4).isEquivalentTo (bank.getPatternTree (0)));
    EXPECT_FALSE (bank.getPatternTree (5).isEquivalentTo (bank.getPatternTree (0))) << "one copy only";

    // Copying onto the current pattern: 50 ms later the parameters take the copied values.
    auto* stepParameter = rig->processor().getValueTreeState().getParameter ("grid_slicestep4");
    ASSERT_NE (stepParameter, nullptr);
    // Not at its default yet, so arriving there below proves that the copied values were applied.
    ASSERT_NE (stepParameter->getValue(), stepParameter->getDefaultValue());
    // Source 23 still holds the default for this step, and id 1 is the pattern at index 0, the
    // current one.
    editor->showPatternCopyMenu (23, &button);
    menus->choose (1);
    EXPECT_TRUE (bank.getPatternTree (0).isEquivalentTo (bank.getPatternTree (23)));
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return stepParameter->getValue() == stepParameter->getDefaultValue(); }, qvtest::MessagePump::eventBoundMs));
}

//==============================================================================
// Lifetime: answers arriving after the editor has gone, and the shared looks and palette.
using qvtest::noLookOrPaletteAlive;

TEST_F (PatternCopyFixture, ClosingWithAMenuOpenIgnoresItsLateAnswer)
{
    auto& bank = rig->bank();
    rig->setStep ("grid_slicestep", 3, 7.0f);
    editor->showPatternCopyMenu (0, &button);
    // Deletes the editor but leaves the rig and the fake menu, so the answer can still be given
    // and the bank examined.
    closeEditor();

    EXPECT_TRUE (menus->choose (5));
    EXPECT_FALSE (bank.getPatternTree (4).isEquivalentTo (bank.getPatternTree (0)));
    EXPECT_TRUE (noLookOrPaletteAlive());
    EXPECT_EQ (dynamic_cast<QvCLAF_TrenzoMain*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST (EditorDisplay, ClosingWithAToolkitMenuOpenLeavesNothingBehind)
{
    // JUCE's own menu, shown inside the editor (its parent); a menu needs a display.
    OpenEditor open;
    juce::TextButton button ("pattern");
    open.editor->addAndMakeVisible (button);
    // The menu joins the editor as a child, so a rise above this count tells that it is open.
    const auto children = open.editor->getNumChildComponents();
    open.editor->showPatternCopyMenu (3, &button);
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return open.editor->getNumChildComponents() > children; },
                                                 qvtest::MessagePump::eventBoundMs)) << "the menu is open";
    open.close();
    // Awaited, since the toolkit may let go of the menu, and of the look it uses, in later
    // messages.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([] { return noLookOrPaletteAlive(); }, qvtest::MessagePump::eventBoundMs));
}

TEST (EditorLifetime, TwoEditorsShareTheLooksAndTheLastOneTakesThemAway)
{
    OpenEditor first, second;
    const auto* mainLook = &juce::LookAndFeel::getDefaultLookAndFeel();
    ASSERT_NE (dynamic_cast<const QvCLAF_TrenzoMain*> (mainLook), nullptr);
    // Two editors and the temporary pointer made in this line: 2 + 1 = 3.
    EXPECT_EQ (juce::SharedResourcePointer<QvCLAF_TrenzoMain>().getReferenceCount(), 3);

    first.close();
    // Compared by address, so a look rebuilt for the second editor would not pass.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), mainLook) << "the other editor keeps its look";
    qvtest::ComponentSnapshot shot (*second.editor);
    EXPECT_TRUE (shot.hasDrawingIn (second.editor->getFooter().getBounds()));
    EXPECT_TRUE (shot.hasDrawingIn (second.editor->getLogo (true).getBounds()));

    second.close();
    EXPECT_TRUE (noLookOrPaletteAlive());
    EXPECT_EQ (dynamic_cast<QvCLAF_TrenzoMain*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    // And in turn: a new editor builds them afresh.
    OpenEditor third;
    EXPECT_NE (dynamic_cast<QvCLAF_TrenzoMain*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    third.close();
    EXPECT_TRUE (noLookOrPaletteAlive());
}

TEST (EditorLifetime, TextTakesTheEmbeddedFacesWhileAnEditorIsOpenEachTime)
{
    // Looks a font up by the name "Bold" and compares typefaces by pointer, so a system font that
    // merely looks alike does not pass.
    const auto resolvesToSairaBold = []
    { return juce::Font ("Bold", 20.0f, juce::Font::plain).getTypefacePtr() == QvTypefaces::sairaBold(); };

    {
        OpenEditor open;
        EXPECT_TRUE (resolvesToSairaBold());
    }
    EXPECT_FALSE (resolvesToSairaBold()) << "JUCE's own look is back, without a stale face";
    {
        OpenEditor again;
        EXPECT_TRUE (resolvesToSairaBold()) << "a reopened editor maps the names again";
    }
    EXPECT_TRUE (noLookOrPaletteAlive());
}

TEST (EditorDisplay, TheTooltipStripFollowsTheMouse)
{
    OpenEditor open;
    auto& e = *open.editor;
    // JUCE counts a component as showing only inside a desktop window, so the editor gets one here
    // and gives it up again at the end.
    e.addToDesktop (0);
    e.setVisible (true);
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return e.isShowing(); }, qvtest::MessagePump::eventBoundMs));

    // The real pointer of the X server can also enter the window and move JUCE's mouse source, so
    // the fake move is repeated until the strip, which polls, has read it.
    const auto showsOver = [&] (juce::Component& target, const juce::String& text)
    {
        return qvtest::MessagePump::pumpUntil ([&]
        {
            qvtest::MouseEvents::moveOver (target);
            return e.getTooltipReadout().getText() == text;
        }, qvtest::MessagePump::eventBoundMs);
    };

    EXPECT_TRUE (showsOver (e.getBrowserButton(), e.getBrowserButton().getTooltip())) << e.getTooltipReadout().getText();
    // The middle of the main panel lies over the step rows, which carry tooltips; the sample view has none.
    auto* sampleView = e.getMainPanel().getUnitPage()->getSampleView();
    ASSERT_NE (sampleView, nullptr);
    // The strip holds the button's text from the step before, so an empty text here shows that it
    // was cleared.
    EXPECT_TRUE (showsOver (*sampleView, {})) << "no tooltip over the sample view";
    EXPECT_TRUE (showsOver (e.getBrowserButton(), e.getBrowserButton().getTooltip()));

    e.removeFromDesktop();
}

//==============================================================================
TEST (EditorWhilePlaying, NoHeapOperationInsideTheAudioCallback)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (rig.startPlaying (fixtures.writeSine ("editor", 220.0, 1.0, 48000.0)));

    std::unique_ptr<juce::AudioProcessorEditor> editor (rig.processor().createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    auto* qvEditor = dynamic_cast<Editor*> (editor.get());
    ASSERT_NE (qvEditor, nullptr);

    auto& host = rig.host();
    // Counting starts with the editor already open, so what building it allocates is left out; 20
    // rounds of 4800 samples follow, 96000 in all.
    host.resetAllocationCounts();
    host.setCountAllocations (true);
    for (int round = 0; round < 20; ++round)
    {
        host.render (4800);
        // What the open editor does between blocks: polls, repaints, reads the voices.
        qvtest::MessagePump::dispatchPending();
        qvtest::ComponentSnapshot shot (*editor);
        EXPECT_LE (qvEditor->getVoicePositions().size(), 8u);
    }
    host.setCountAllocations (false);
    // Frees weigh as much as allocations: neither may happen in the callback.
    EXPECT_EQ (host.getAllocationCount() + host.getDeallocationCount(), 0u);
    EXPECT_EQ (qvEditor->getVoicePositions().size(), 8u) << "a sample is loaded: eight voices";

    rig.processor().editorBeingDeleted (editor.get());
}

TEST (EditorApi, PreviewRequestsAndStopsReachTheProcessor)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    std::unique_ptr<juce::AudioProcessorEditor> editor (rig.processor().createEditorIfNeeded());
    auto* e = dynamic_cast<Editor*> (editor.get());
    ASSERT_NE (e, nullptr);
    EXPECT_TRUE (e->getVoicePositions().empty()) << "no sample: no voices";

    // The flag is read straight after the call, with no message dispatched in between, so the path
    // has to be turned down by the call itself.
    e->startPreview ("relative/preview.wav");
    EXPECT_FALSE (rig.processor().preview.isLoadRequested()) << "not a full path: nothing to load";

    e->startPreview (fixtures.writeSine ("preview", 440.0, 0.5, 48000.0).getFullPathName());
    // The preview need not play at once, so each poll renders another block and asks again until
    // it does.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { rig.host().render (512); return rig.processor().preview.isPlaying(); }, qvtest::MessagePump::eventBoundMs));
    e->stopPreview();
    // No block is rendered in between, so the stop has to take effect in the call itself.
    EXPECT_FALSE (rig.processor().preview.isPlaying());

    rig.processor().editorBeingDeleted (editor.get());
}
} // namespace
