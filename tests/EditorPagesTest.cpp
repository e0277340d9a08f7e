/*
 * Counts heap operations and locks in the audio callback twice, first with no editor and then with
 * one open whose pages are switched and painted, and compares the two. The same rig plays through
 * both counts, so a difference points to the editor. The baseline must therefore be taken before
 * OpenedEditor is built.
 */
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "harness/CallbackCounts.h"
#include "harness/ComponentSnapshot.h"
#include "harness/MessagePump.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>

// Every page of the editor shown and painted in turn while the host plays: what the audio
// callback does must not change with the page in front.
TEST (EditorPagesWhilePlaying, EveryPageShownInTurnAddsNoHeapOperationOrLockToTheAudioCallback)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (rig.load (fixtures.writeSine ("pages", 220.0, 1.0, 48000.0, 1, 0.9f)));
    rig.setSlices ({ 0.0, 0.25, 0.5, 0.75 });
    rig.playSliceOnEveryStep (1);
    rig.set ("fx_rev_onoff", 1.0f);
    rig.set ("fx_delay_onoff", 1.0f);
    rig.set ("ptrn_chn_onoff", 1.0f);
    rig.playHead().setPlaying (true);
    // Rendered before counting, so that what the start of playback does falls outside both counts.
    rig.host().render (4096);
    const auto without = qvtest::countQuietCallbacks (rig);

    qvtest::OpenedEditor open (rig.processor());
    auto& e = *open;
    e.setSize (1176, 738);
    auto& tabs = e.getMainPanel().getTabs();
    auto& unit = *e.getMainPanel().getUnitPage();
    auto& footer = e.getFooter();

    struct Shown
    {
        int tab;
        bool arranger;
        int footerPage;
    };
    const Shown pages[] = {
        { QvTrenzo_MainPanel::unitTab, false, QvTrenzo_FooterPanelMain::outputPage },
        { QvTrenzo_MainPanel::unitTab, true, QvTrenzo_FooterPanelMain::patternPage },
        { QvTrenzo_MainPanel::effectTab, false, QvTrenzo_FooterPanelMain::midiPage },
        { QvTrenzo_MainPanel::grooveTab, false, QvTrenzo_FooterPanelMain::outputPage },
        { QvTrenzo_MainPanel::tableTab, false, QvTrenzo_FooterPanelMain::patternPage },
        { QvTrenzo_MainPanel::unitTab, false, QvTrenzo_FooterPanelMain::midiPage },
    };

    size_t round = 0;
    juce::Array<int> tabsShown, footerPagesShown;
    const auto with = qvtest::countCallbacks (rig, [&]
    {
        // Because of the post-increment the first row sees round at 1, 7, 13 below and the sixth
        // at 6, 12, 18, so of the two grid rows the sixth is the one that opens the tools.
        const auto& page = pages[round++ % std::size (pages)];
        tabs.setCurrentTabIndex (page.tab);
        unit.showArranger (page.arranger);
        // Sent synchronously, so the footer has its new page before the messages are dispatched
        // and the picture is taken.
        footer.getPageButton (page.footerPage).setToggleState (true, juce::sendNotificationSync);
        // The pattern tools open over the grid every other time round.
        if (page.tab == QvTrenzo_MainPanel::unitTab && ! page.arranger && round % 2 == 0)
            unit.openPatternTools();
        qvtest::MessagePump::dispatchPending();
        qvtest::ComponentSnapshot shot (e);
        tabsShown.addIfNotAlreadyThere (tabs.getCurrentTabIndex());
        if (footer.getPatternPage().isVisible())
            footerPagesShown.addIfNotAlreadyThere (QvTrenzo_FooterPanelMain::patternPage);
        if (footer.getMidiPage().isVisible())
            footerPagesShown.addIfNotAlreadyThere (QvTrenzo_FooterPanelMain::midiPage);
        if (footer.getOutputPage().isVisible())
            footerPagesShown.addIfNotAlreadyThere (QvTrenzo_FooterPanelMain::outputPage);
    });

    // Read back from the editor, not from the table of pages: tableTab stands in the fifth row, so
    // at least five rounds have to run.
    EXPECT_EQ (tabsShown.size(), 4);
    EXPECT_EQ (footerPagesShown.size(), 3);
    EXPECT_EQ (without.heapOperations, 0u);
    EXPECT_EQ (with.heapOperations, 0u);
    // Locks are held against the baseline, heap operations against zero.
    EXPECT_EQ (with.locks, without.locks);
}
