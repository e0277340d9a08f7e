/*
 * Checks the effect page in two settings. The layout tests build it alone on a processor and
 * compare bounds, child order and pixels. The preset tests open it in an editor over a folder of
 * small preset files, click the preset bar, run the messages, and read the parameters, the names
 * and the request to clear the effects. That request is a flag raised on the message side and
 * taken by the next processed block, so its state is read before and after a block. Menus and the
 * folder opener are answered by fakes, and the last tests cover playback and closing.
 */
#include "PresetHandlerTestSupport.h"
#include "core/QvAttachmentPoller.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "fxpanels/QvFxPanel_Trenzo.h"
#include "harness/CallbackCounts.h"
#include "harness/ComponentSnapshot.h"
#include "harness/MessagePump.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"
#include "laf/QvColourPalette.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The effect page as a musician meets it: where its parts stand at any size, the preset bar that
// steps and chooses presets and clears the effects' tails, and the page closing mid-answer.
namespace
{
using Rect = juce::Rectangle<int>;

/** The page alone on a processor's state, as the main panel builds it. */
struct LonePage
{
    // The processor is declared first because the page is built on its state and order value and
    // has to be destroyed before them.
    QvtrenzoAudioProcessor processor;
    QvFxPanel_Trenzo page { processor.getValueTreeState(), processor.fxOrderValue, {} };
};

juce::Toolbar& stripOf (QvFxPanel_Trenzo& page)
{
    return page.orderToolbar.getToolbar();
}

/** Counts every move or resize of one component. */
struct MoveCounter : juce::ComponentListener
{
    // Listens from construction to destruction, so the watched component has to outlive the
    // counter. JUCE reports only real changes of position or size, so setting the same bounds
    // again does not count.
    explicit MoveCounter (juce::Component& c) : watched (c) { watched.addComponentListener (this); }
    ~MoveCounter() override { watched.removeComponentListener (this); }
    void componentMovedOrResized (juce::Component&, bool, bool) override { ++moves; }

    juce::Component& watched;
    int moves = 0;
};

/** The processor with its editor open on the effect tab; the page's seams answered by the test. */
struct OpenFxPage
{
    // The order matters: the page needs its tab, the opening timers must have run, and only then
    // are the fakes put in place and the test's own loads begun.
    explicit OpenFxPage (juce::AudioProcessor& p) : editor (p)
    {
        editor->getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::effectTab);
        // Shortly after opening, the page shows the stored preset name; on a slow machine that turn
        // could come after a test's own load and overwrite the name it shows.
        EXPECT_TRUE (qvtest::MessagePump::pumpPastTimers (300));
        fakes.attachTo (page());
        // Notes the folder and reports success in place of opening it. The lambda holds this, so
        // the object must stay where it was built; ThreePresetRig keeps it behind a pointer for
        // its whole life.
        page().setFolderOpener (QvFolderOpener ([this] (const juce::File& f) { opened.add (f); return true; }));
    }

    QvFxPanel_Trenzo& page() { return *editor->getMainPanel().getEffectPage(); }
    juce::String shownName() { return page().getPresetNameButton().getButtonText(); }

    qvtest::OpenedEditor editor;
    qvtest::HandlerFakes fakes;
    juce::Array<juce::File> opened;
};

float valueOf (QvtrenzoAudioProcessor& processor, const juce::String& id)
{
    // An unknown id gives a null pointer here, so the id must name an existing parameter.
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

/** Three presets, each telling itself apart by its EQ low gain, all with the reverb and delay on. */
void writeThreePresets (const qvtest::PresetFolder& folder)
{
    // File "b.qvcorvix" gets the name "B" and the gain 0.2. The capital shows that a displayed
    // name was read from inside the preset and not made from the file name. Delay and reverb are
    // set high so that they go on sounding after playback stops.
    const char* const names[] { "a", "b", "c" };
    for (int i = 0; i < 3; ++i)
        folder.file (juce::String (names[i]) + ".qvcorvix",
                     "<corvix presetname=\"" + juce::String (names[i]).toUpperCase() + "\">"
                     "<eq fx_eq_logain=\"0." + juce::String (i + 1) + "\"/>"
                     "<delay fx_delay_onoff=\"1\" fx_delay_fb=\"0.9\" fx_delay_mix=\"0.8\"/>"
                     "<reverb fx_rev_onoff=\"1\" fx_rev_dec=\"0.95\" fx_rev_mix=\"0.9\"/></corvix>");
}

/** Three presets in the folder, a prepared processor and its editor open on the effect page. */
struct ThreePresetRig
{
    // The files exist and the folder is set before the page opens, so the page never sees another
    // folder.
    ThreePresetRig()
    {
        writeThreePresets (folder);
        processor.effectPresetFolder = folder.root.getFullPathName();
        processor.prepareToPlay (48000.0, 256);
        open = std::make_unique<OpenFxPage> (processor);
    }

    ~ThreePresetRig()
    {
        // Closes the editor while the processor is still prepared. Left to the members' own
        // destruction, the page would go only after releaseResources.
        open.reset();
        processor.releaseResources();
    }

    QvFxPanel_Trenzo& page() { return open->page(); }
    bool resetPending() { return processor.effectChainResetRequested.isRaised(); }
    // Processes the same buffer again each time, so its content is whatever the block before left.
    // The tests that use this look only at the flag and the parameters, not at the sound.
    void processBlock() { processor.processBlock (buffer, midi); }

    qvtest::PresetFolder folder;
    QvtrenzoAudioProcessor processor;
    std::unique_ptr<OpenFxPage> open;
    // Two channels of 256 samples, the block size given to prepareToPlay.
    juce::AudioBuffer<float> buffer { 2, 256 };
    juce::MidiBuffer midi;
};

/** A sine loaded through the engine, its first slice (up to `sliceEnd`) on every step. */
bool playFirstSliceOnEveryStep (qvtest::ProcessorRig& rig, const qvtest::WavFixtures& fixtures, double seconds, double sliceEnd)
{
    // The slices can only be set on a loaded sample, so a failed load returns at once. The two
    // positions are slice starts, which makes slice 0 run from 0.0 to sliceEnd.
    if (! rig.load (fixtures.writeSine ("fxpage", 220.0, seconds, 48000.0, 1, 0.9f)))
        return false;
    rig.setSlices ({ 0.0, sliceEnd });
    rig.playSliceOnEveryStep (0);
    return true;
}

// The largest absolute sample over all channels; a buffer without channels gives 0.
float peakOf (const juce::AudioBuffer<float>& buffer)
{
    float peak = 0.0f;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        peak = juce::jmax (peak, buffer.getMagnitude (ch, 0, buffer.getNumSamples()));
    return peak;
}
} // namespace

//==============================================================================
TEST (FxPageLayout, AtAThousandBySixHundredEveryPartStandsWhereTheLayoutPutsIt)
{
    // At this size the shares come out as round numbers, which makes the table easy to follow: the
    // strip's 700 pixels hold seven items of 100.
    LonePage lone;
    auto& page = lone.page;
    page.setSize (1000, 600);

    const struct
    {
        const char* what;
        juce::Component& part;
        Rect expected;
    } rows[] = {
        { "toolbar", page.orderToolbar, { 30, 13, 700, 30 } },
        { "EQ", page.eqPanel, { 20, 55, 255, 264 } },
        { "compressor", page.compPanel, { 280, 55, 255, 264 } },
        { "lo-fi", page.lofiPanel, { 540, 55, 255, 264 } },
        { "drive", page.drivePanel, { 800, 55, 180, 264 } },
        { "comb", page.modFxPanel, { 20, 330, 318, 264 } },
        { "delay", page.delayPanel, { 343, 330, 352, 264 } },
        { "reverb", page.reverbPanel, { 700, 330, 280, 264 } },
        { "<", page.presetButtons[0], { 758, 13, 24, 30 } },
        { "Preset", page.presetButtons[1], { 782, 13, 173, 30 } },
        { ">", page.presetButtons[2], { 955, 13, 24, 30 } },
    };

    for (const auto& row : rows)
        EXPECT_EQ (row.part.getBounds(), row.expected) << row.what;

    // The bar starts 0.04 of the strip's width past its end, 730 + 28 = 758, and reaches the right
    // margin at 1000 - 20 = 980. The buttons take 24 + 173 + 24 = 221 of its 222 pixels, the last
    // one being lost to rounding.
    EXPECT_EQ (page.getPresetBarArea(), Rect (758, 13, 222, 30));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (stripOf (page).getItemComponent (i)->getBounds(), Rect (100 * i, 0, 100, 30)) << "item " << i;
}

// Item widths are whole pixels, so the strip is cut to seven times that width: 117 at a page width
// of 1176 gives 819. The last size is barely larger than the one before and must keep the items at
// 100.
TEST (FxPageLayout, TheStripIsTrimmedToWholeItemsAndTheSameSizeAgainMovesNothing)
{
    LonePage lone;
    auto& page = lone.page;

    const struct
    {
        int width, height, itemWidth;
    } sizes[] = { { 705, 442, 70 }, { 1176, 738, 117 }, { 2352, 1476, 235 }, { 1000, 600, 100 }, { 1003, 601, 100 } };

    for (const auto& size : sizes)
    {
        SCOPED_TRACE (juce::String (size.width) + " x " + juce::String (size.height));
        page.setSize (size.width, size.height);

        auto& strip = stripOf (page);
        const auto stripArea = page.orderToolbar.getBounds();
        EXPECT_EQ (stripArea, page.getToolbarArea());
        EXPECT_EQ (strip.getItemComponent (0)->getWidth(), size.itemWidth);
        EXPECT_EQ (stripArea.getWidth(), 7 * size.itemWidth);
        EXPECT_EQ (strip.getItemComponent (6)->getRight(), stripArea.getWidth()) << "ends at its last item";

        // The preset bar follows the trimmed strip and ends at the right margin.
        const auto margin = (int) (0.02f * (float) size.width);
        // At 705 wide the strip takes 7 * 70 = 490, the gap is 19.6 cut to 19 and the margin 14.1
        // cut to 14. The lower limit of 1 keeps a gap beside even a very narrow strip.
        const auto barStart = stripArea.getRight() + juce::jmax (1, (int) (0.04f * (float) stripArea.getWidth()));
        EXPECT_EQ (page.getPresetBarArea().getX(), barStart);
        EXPECT_EQ (page.getPresetBarArea().getRight(), size.width - margin);
        EXPECT_EQ (page.presetButtons[0].getX(), barStart);
        EXPECT_EQ (page.presetButtons[1].getX(), page.presetButtons[0].getRight());
        EXPECT_EQ (page.presetButtons[2].getX(), page.presetButtons[1].getRight());
        EXPECT_EQ (page.presetButtons[2].getWidth(), page.presetButtons[0].getWidth());
        // Not an equality, because rounding the three button widths down may leave a pixel free
        // before the margin.
        EXPECT_LE (page.presetButtons[2].getRight(), size.width - margin);

        // A second pass at the same size keeps the areas: the strip is not spread out and trimmed again.
        MoveCounter stripMoves (page.orderToolbar);
        // Called directly, because JUCE does not call resized when setSize brings the size a
        // component already has.
        page.resized();
        EXPECT_EQ (stripMoves.moves, 0);
        EXPECT_EQ (page.orderToolbar.getBounds(), stripArea);
    }
}

TEST (FxPageLayout, ChildrenInOrderWithTheGateUnplacedAndNoConvolutionPanel)
{
    LonePage lone;
    auto& page = lone.page;
    page.setSize (1176, 738);

    // Child order is also the order of painting from back to front, so a changed order could alter
    // what covers what.
    const std::vector<juce::Component*> expected { &page.orderToolbar, &page.gatePanel, &page.eqPanel, &page.compPanel,
                                                   &page.lofiPanel, &page.drivePanel, &page.modFxPanel, &page.delayPanel,
                                                   &page.reverbPanel, &page.presetButtons[0], &page.presetButtons[1],
                                                   &page.presetButtons[2] };
    const auto& children = page.getChildren();
    ASSERT_EQ ((size_t) children.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (children[(int) i], expected[i]) << "child " << i;

    // The gate is a child but is given no room, while the convolution panel is not added to the
    // page at all.
    EXPECT_TRUE (page.gatePanel.getBounds().isEmpty());
    EXPECT_EQ (page.convoPanel.getParentComponent(), nullptr);
    EXPECT_TRUE (page.isOpaque());

    const struct
    {
        const char* text;
        // An edge is marked as connected where a neighbour touches it, so the three buttons are
        // drawn as one bar with rounded ends only on the outside.
        int edges;
    } buttons[] = { { "<", juce::Button::ConnectedOnRight },
                    { "Preset", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
                    { ">", juce::Button::ConnectedOnLeft } };
    for (size_t i = 0; i < 3; ++i)
    {
        auto& button = page.presetButtons[i];
        EXPECT_EQ (button.getName(), buttons[i].text);
        EXPECT_EQ (button.getButtonText(), buttons[i].text);
        EXPECT_EQ (button.getConnectedEdgeFlags(), buttons[i].edges) << buttons[i].text;
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff484848));
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffcccccc));
        EXPECT_TRUE (button.isVisible());
    }

    // Every bound panel follows its parameter: the page attached them all.
    auto* eqOn = lone.processor.getValueTreeState().getParameter ("fx_eq_onoff");
    eqOn->setValueNotifyingHost (1.0f);
    // Runs the poller's pass by hand, so the button follows the parameter without waiting for a
    // timer.
    QvAttachmentPoller::pollNow();
    EXPECT_TRUE (page.eqPanel.getOnOffButton().getToggleState());
}

TEST (FxPageLayout, TheDarkBandShowsAboveAndBelowTheStrip)
{
    LonePage lone;
    auto& page = lone.page;
    page.setSize (1000, 600);
    const qvtest::ComponentSnapshot shot (page);
    const juce::SharedResourcePointer<QvColourPalette> palette;
    const auto light = (*palette)[QvColourPalette::light];
    const juce::Colour band (0xff303030);

    // The strip stands at (30, 13, 700, 30); the band around it is (29, 11) to (731, 45).
    const struct
    {
        // The probes sit in pairs on both sides of an edge. The band's end is exclusive, so row 44
        // is its last and row 45 is light again; on the left the change is between 28 and 29. The
        // upper panels end at 55 + 264 = 319 and the lower start at 330, so row 325 lies in the
        // gap.
        const char* what;
        int x, y;
        juce::Colour expected;
    } probes[] = {
        { "above the band", 380, 10, light },   { "band's top", 380, 11, band },     { "band above the strip", 380, 12, band },
        { "band below the strip", 380, 43, band }, { "band's bottom", 380, 44, band }, { "below the band", 380, 45, light },
        { "band left of the strip", 29, 28, band }, { "left of the band", 28, 28, light }, { "between the rows", 500, 325, light },
    };

    for (const auto& probe : probes)
        EXPECT_EQ (shot.at (probe.x, probe.y), probe.expected) << probe.what;
    // Only a difference is asked for, since the strip's items bring their own colours.
    EXPECT_NE (shot.at (380, 28), light) << "the strip itself";
}

//==============================================================================
TEST (FxPagePresets, TheArrowsWrapThroughTheFolderAndEachLoadHasTheNextBlockClearTheEffects)
{
    ThreePresetRig rig;
    auto& page = rig.page();

    const struct
    {
        // With the files at 0, 1 and 2, stepping forward from 2 gives 0 and stepping back from 0
        // gives 2. With nothing loaded both arrows go to the first file.
        const char* from; // empty: nothing loaded yet
        // An index into presetButtons: 0 is "<" and 2 is ">"; the button between them opens the
        // menu.
        int arrow;
        const char* to;
        float logain;
    } steps[] = {
        { "", 0, "A", 0.1f },  { "", 2, "A", 0.1f },  { "c", 2, "A", 0.1f }, { "a", 0, "C", 0.3f },
        { "a", 2, "B", 0.2f }, { "b", 0, "A", 0.1f }, { "b", 2, "C", 0.3f },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.from) + (step.arrow == 0 ? " <" : " >"));
        page.currentPresetFile = juce::String (step.from).isEmpty()
                                     ? juce::String()
                                     : rig.folder.root.getChildFile (juce::String (step.from) + ".qvcorvix").getFullPathName();
        // The first three steps all end at "A". Without a neutral name set before each, the wait
        // below would be satisfied by the name the previous step left.
        rig.processor.fxPresetName = "before";
        page.getPresetNameButton().setButtonText ("before");

        // triggerClick only posts the click, so nothing has been loaded until the messages run.
        page.presetButtons[(size_t) step.arrow].triggerClick();
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.open->shownName() == step.to; }, qvtest::MessagePump::eventBoundMs));
        EXPECT_NEAR (valueOf (rig.processor, "fx_eq_logain"), step.logain, 1e-6f);
        EXPECT_EQ (rig.processor.fxPresetName, step.to);
        EXPECT_TRUE (rig.resetPending());

        // The flag is up until a block runs and down after it, which shows that the clearing is
        // left to the audio side.
        rig.processBlock();
        EXPECT_FALSE (rig.resetPending()) << "taken by the next block";
    }
}

TEST (FxPagePresets, AStepStopsTheDelayAndReverbTailsThatWereSounding)
{
    qvtest::WavFixtures fixtures;
    qvtest::PresetFolder folder;
    writeThreePresets (folder);
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (playFirstSliceOnEveryStep (rig, fixtures, 0.5, 0.1));
    rig.processor().effectPresetFolder = folder.root.getFullPathName();
    OpenFxPage open (rig.processor());

    // Load "a" (delay and reverb on), play, then stop: only the effects keep sounding.
    open.page().presetButtons[2].triggerClick();
    qvtest::MessagePump::dispatchPending();
    ASSERT_EQ (open.shownName(), "A");
    // The first samples take up the clearing that loading "A" asked for, so it does not cut into
    // the sound played next.
    rig.play (512);
    rig.playHead().setPlaying (true);
    rig.play (48000);
    rig.playHead().setPlaying (false);
    // Half a second at 48 kHz passes after the stop, long enough for what was playing to end, so
    // the level measured next comes from the effects alone.
    rig.play (24000);
    ASSERT_GT (peakOf (rig.play (512)), 0.001f) << "a tail to stop";

    open.page().presetButtons[2].triggerClick();
    qvtest::MessagePump::dispatchPending();
    ASSERT_EQ (open.shownName(), "B");
    // Only the output stage's 1 ms look-ahead still holds what had left the effects.
    const auto next = rig.play (512);
    // 48 samples are 1 ms at 48 kHz. They are left out of the first block and the other 464 are
    // checked.
    const auto heldBack = 48;
    float after = 0.0f;
    for (int ch = 0; ch < next.getNumChannels(); ++ch)
        after = juce::jmax (after, next.getMagnitude (ch, heldBack, next.getNumSamples() - heldBack));
    // Compared with exact zero, because a tail that only faded quickly would still leave small
    // values.
    EXPECT_EQ (after, 0.0f) << "the tails are gone with the next block";
    // A further tenth of a second is checked, so a delayed repeat that comes back later would be
    // found too.
    EXPECT_EQ (peakOf (rig.play (4800)), 0.0f);
}

TEST (FxPagePresets, AnEmptyFolderStepsNowhereAndResetsNothing)
{
    qvtest::PresetFolder folder;
    // The folder does hold a file, but not one with the presets' extension, so it has to count as
    // empty.
    folder.file ("notes.txt", "not a preset");
    QvtrenzoAudioProcessor processor;
    processor.effectPresetFolder = folder.root.getFullPathName();
    OpenFxPage open (processor);
    auto& page = open.page();
    const auto before = valueOf (processor, "fx_eq_logain");

    for (auto arrow : { 0, 2 })
    {
        page.presetButtons[(size_t) arrow].triggerClick();
        qvtest::MessagePump::dispatchPending();
        // "Preset" is the text the button starts with, so a step without a target leaves it as it
        // was.
        EXPECT_EQ (open.shownName(), "Preset");
        EXPECT_TRUE (page.currentPresetFile.isEmpty());
        EXPECT_EQ (valueOf (processor, "fx_eq_logain"), before);
        EXPECT_FALSE (processor.effectChainResetRequested.isRaised());
    }
}

TEST (FxPagePresets, EveryChosenMenuItemClearsTheEffectsAndADismissedMenuNothing)
{
    ThreePresetRig rig;
    auto& open = *rig.open;

    // Saving, opening and choosing the folder touch no effect, yet clear the tails all the same.
    const struct
    {
        const char* what;
        // JUCE reports a menu closed without a choice as 0. The presets are numbered from
        // firstPresetId in folder order, so adding 1 picks the second file, "b".
        int id;
        bool reset;
    } choices[] = {
        { "dismissed", 0, false },
        { "Save", QvPresetMenuHandler::saveId, true },
        { "Save as...", QvPresetMenuHandler::saveAsId, true },
        { "Open Preset Folder", QvPresetMenuHandler::openFolderId, true },
        { "Set Preset Folder", QvPresetMenuHandler::setFolderId, true },
        { "preset b", QvPresetMenuHandler::firstPresetId + 1, true },
    };

    for (const auto& choice : choices)
    {
        SCOPED_TRACE (choice.what);
        // The fake keeps every menu it was asked to show, so the wait is for one more than before
        // this click and not merely for any.
        const auto shownBefore = open.fakes.menus->shown.size();
        rig.page().getPresetNameButton().triggerClick();
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return open.fakes.menus->shown.size() > shownBefore; }, qvtest::MessagePump::eventBoundMs));
        ASSERT_TRUE (open.fakes.menus->choose (choice.id));
        // Read straight after the answer with no messages run between, so the request has to be
        // raised while the choice is being handled.
        EXPECT_EQ (rig.resetPending(), choice.reset);
        // A block runs after the dismissed menu as well, so each choice starts with the flag down.
        rig.processBlock();
        EXPECT_FALSE (rig.resetPending());
    }

    // One entry in the list shows that only opening the folder goes through the opener; setting
    // the folder does not.
    ASSERT_EQ (open.opened.size(), 1);
    EXPECT_EQ (open.opened[0], rig.folder.root);
    EXPECT_EQ (open.shownName(), "B");
}

TEST (FxPagePresets, AnEmptyOrMissingNameEmptiesTheButtonAndKeepsTheStoredName)
{
    const struct
    {
        const char* what;
        const char* text;
    } files[] = {
        { "empty name", "<corvix presetname=\"\"><eq fx_eq_logain=\"0.7\"/></corvix>" },
        { "no name", "<corvix><eq fx_eq_logain=\"0.7\"/></corvix>" },
    };

    for (const auto& file : files)
    {
        SCOPED_TRACE (file.what);
        qvtest::PresetFolder folder;
        folder.file ("nameless.qvcorvix", file.text);
        QvtrenzoAudioProcessor processor;
        processor.effectPresetFolder = folder.root.getFullPathName();
        // Stored before the page opens, and the button is given the same text afterwards. Button
        // and stored name thus start equal, and the load must empty one and leave the other.
        processor.fxPresetName = "Kept";
        OpenFxPage open (processor);
        open.page().getPresetNameButton().setButtonText ("Kept");

        open.page().presetButtons[2].triggerClick();
        qvtest::MessagePump::dispatchPending();
        // Proves that the file was read, so the empty button is a result of the load and not of a
        // step that did nothing.
        EXPECT_NEAR (valueOf (processor, "fx_eq_logain"), 0.7f, 1e-6f) << "loaded";
        EXPECT_EQ (open.shownName(), "");
        EXPECT_EQ (processor.fxPresetName, "Kept");
    }
}

//==============================================================================
TEST (FxPageWhilePlaying, SteppingPresetsAddsNoHeapOperationOrLockToTheAudioCallback)
{
    qvtest::WavFixtures fixtures;
    qvtest::PresetFolder folder;
    writeThreePresets (folder);
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (playFirstSliceOnEveryStep (rig, fixtures, 1.0, 0.5));
    rig.set ("fx_rev_onoff", 1.0f);
    rig.set ("fx_delay_onoff", 1.0f);
    rig.playHead().setPlaying (true);
    // Renders a stretch first, so that the start of playback and the switching on of the effects
    // are over before the quiet run is counted.
    rig.host().render (4096);
    const auto without = qvtest::countQuietCallbacks (rig);

    rig.processor().effectPresetFolder = folder.root.getFullPathName();
    OpenFxPage open (rig.processor());
    auto& page = open.page();

    int steps = 0;
    const auto with = qvtest::countCallbacks (rig, [&]
    {
        // When every click is counted, the sequence from the unloaded state is A, B, C, B, C, A,
        // so loads go both ways and wrap around the end.
        page.presetButtons[steps % 3 == 0 ? 0 : 2].triggerClick();
        qvtest::MessagePump::dispatchPending();
        // A request already taken by a block is not counted, so steps may be lower than the number
        // of loads. The test needs only one to know that loading happened during the measurement.
        if (rig.processor().effectChainResetRequested.isRaised())
            ++steps;
        qvtest::ComponentSnapshot shot (*open.editor);
    });

    EXPECT_GT (steps, 0);
    EXPECT_EQ (without.heapOperations, 0u);
    EXPECT_EQ (with.heapOperations, 0u);
    // The quiet run may take locks of its own; stepping presets must not add to them.
    EXPECT_EQ (with.locks, without.locks);
}

//==============================================================================
TEST (FxPageLifetime, ClosingWithTheMenuOpenOrAResetPendingLeavesNothingBehind)
{
    for (const bool menuOpen : { true, false })
    {
        SCOPED_TRACE (menuOpen ? "menu open" : "reset pending");
        ThreePresetRig rig;
        // Copied before the page closes, because the menu's answer is given below when the page
        // and its fakes are gone.
        const auto menus = rig.open->fakes.menus;

        if (menuOpen)
            rig.page().getPresetNameButton().triggerClick();
        else
            rig.page().presetButtons[2].triggerClick();
        qvtest::MessagePump::dispatchPending();
        // Opening the menu asks for nothing yet, while a step has already raised the request.
        EXPECT_EQ (rig.resetPending(), ! menuOpen);

        // Closes the page and its editor only; the processor lives on in the rig and can still
        // process.
        rig.open.reset();

        if (menuOpen)
        {
            // The late answer finds no page: nothing loads and nothing is reset.
            ASSERT_TRUE (menus->choose (QvPresetMenuHandler::firstPresetId));
            EXPECT_FALSE (rig.resetPending());
            EXPECT_TRUE (rig.processor.fxPresetName.isEmpty());
        }

        // The flag belongs to the processor, so a request raised before closing is still taken by
        // a block that runs without the page.
        rig.processBlock();
        EXPECT_FALSE (rig.resetPending());
        // Runs whatever the closed page may have left in the queue while the processor still
        // exists.
        qvtest::MessagePump::dispatchPending();
    }
}
