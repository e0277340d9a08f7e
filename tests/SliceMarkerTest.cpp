/*
 * Edits slice points with simulated mouse presses, drags and slicing calls, then reads the result
 * from three places: the slice-point tree, the markers on the overlay and the shifts asked of the
 * unit panel. One rig sets an overlay of 400 px under chosen parents, where a pixel is worth
 * 1/400; the other opens a full editor and feeds its processor saved states. Restores reach the
 * editor's markers later, by message, so the tests count reloads and wait for the next one before
 * comparing. A shared check expects rising starts without gaps and the end marker last.
 */
#include "core/QvUnitPanelServices.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "engine/QvTrenzo_MainEngine.h"
#include "grid/wave/QvSliceEditor.h"
#include "grid/wave/SlicePointsOverlay.h"
#include "grid/wave/SlicePointsState.h"
#include "harness/ComponentSnapshot.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/OpenedEditor.h"
#include "harness/SliceFixtures.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// The slice markers edited with the mouse and the slicing operations, read back from the slice-point
// tree they write and from the shifts they ask of the step grid's slice row.
namespace
{
using Mouse = qvtest::MouseEvents;
using Point = juce::Point<float>;
using Onset = OnsetDetector::Onset;

const auto rightButton = juce::ModifierKeys::rightButtonModifier;

/** A unit panel stand-in that records the shifts it is asked for. */
struct ShiftRecorder : juce::Component, QvUnitPanelServices
{
    void showArranger (bool) override {}
    void refreshArranger() override {}
    void queueParameterEdit (int, int) override {}
    void openPatternTools() override {}
    void setActiveRange (int, int) override {}
    void reloadSliceMarkers() override {}
    // `added` tells a new slice from a removed one and `from` is its index from 0: taking out
    // slice 3 gives { false, 2 }.
    void shiftSliceIndices (bool added, int from) override { shifts.push_back ({ added, from }); }

    std::vector<std::pair<bool, int>> shifts;
};

// The components above the overlay: markers take their width from the editor and shifts go to the
// unit panel, so leaving one out shows what the overlay does without it.
enum class Above { editorAndUnit, editorOnly, unitOnly };

/** Grabs a marker by its flag and moves it `dx` pixels in one drag event. */
void dragMarkerBy (SlicePointsOverlay& overlay, int index, float dx)
{
    auto& m = *overlay.getMarker (index);
    const Point grab { (float) (m.getWidth() / 2), 3.0f };
    // A neighbour's flag lying over this point would take the press instead. A failed ASSERT here
    // leaves only this helper, and the calling test goes on.
    ASSERT_EQ (overlay.getComponentAt (m.getBounds().getCentreX(), m.getY() + 3), &m) << "grabbed by its flag";
    Mouse::press (m, grab);
    Mouse::dragPath (m, { grab + Point (dx, 0.0f) });
    Mouse::release (m, grab + Point (dx, 0.0f));
}

/** The used starts of a slice-point tree, slice1 on, up to the first -1. */
std::vector<double> usedStarts (const juce::ValueTree& tree)
{
    std::vector<double> used;
    for (int n = 1; n <= SlicePointsState::numSlicePoints; ++n)
    {
        const auto start = (double) tree[SlicePointsState::sliceId (n)];
        // -1 marks an unused point. Stopping here means that { 0.1, -1, 0.5 } gives 0.1 alone, so
        // a match with a full list also proves there is no gap.
        if (start == -1.0)
            break;
        used.push_back (start);
    }
    return used;
}

/** An overlay 400 x 100 over a slice-point tree of its own, under a real editor (which sizes the
    markers by its width) and a recording unit panel, or under only one of them. */
struct OverlayRig
{
    explicit OverlayRig (const std::vector<double>& starts, double end = 1.0, int editorWidth = 705,
                         Above above = Above::editorAndUnit)
    {
        qvtest::SliceFixtures::write (points.tree, starts, end);
        overlay = std::make_unique<SlicePointsOverlay> (points, detector);

        if (above != Above::unitOnly)
        {
            editor = std::make_unique<qvtest::OpenedEditor> (processor);
            (*editor)->setSize (editorWidth, editorWidth * 442 / 705);
        }

        // The casts give both arms one type. The first star opens the unique_ptr, the second the
        // rig inside it, which yields the editor.
        auto& parent = above == Above::editorOnly ? (juce::Component&) **editor : (juce::Component&) unit;
        if (above == Above::editorAndUnit)
            (*editor)->addAndMakeVisible (unit);
        unit.setBounds (0, 0, 400, 100);
        parent.addAndMakeVisible (*overlay);
        overlay->setBounds (0, 0, 400, 100);
    }

    SliceMarker& marker (int index) { return *overlay->getMarker (index); }

    /** A point on a marker's flag, in the overlay. */
    Point flagOf (int index)
    {
        auto& m = marker (index);
        return { (float) m.getBounds().getCentreX(), (float) m.getY() + 3.0f };
    }

    /** A right press where the mouse would land, released unless the press removed its target. */
    void rightPressAt (Point p)
    {
        // The target is looked up as the mouse would find it: on a flag that is the marker, which
        // the press removes, on bare ground the overlay itself.
        auto* target = overlay->getComponentAt (p.toInt());
        ASSERT_NE (target, nullptr);
        // Both this pointer and the local point are taken before the press. A press on a flag
        // deletes the marker inside the call, which turns the SafePointer null, and `target` must
        // not be used after that.
        juce::Component::SafePointer<juce::Component> alive (target);
        const auto local = target->getLocalPoint (overlay.get(), p);
        Mouse::press (*target, local, rightButton);
        if (alive != nullptr)
            Mouse::release (*alive, local, rightButton);
    }

    void dragMarker (int index, float dx) { dragMarkerBy (*overlay, index, dx); }

    std::vector<double> starts() const
    {
        // Skips unused points and reads on, unlike usedStarts, so a start behind a gap is still
        // listed and the check below can find the gap.
        std::vector<double> used;
        for (int n = 1; n <= SlicePointsState::numSlicePoints; ++n)
            if (const auto s = (double) points.tree[SlicePointsState::sliceId (n)]; s != -1.0)
                used.push_back (s);
        return used;
    }

    double end() const { return (double) points.tree[SlicePointsState::sliceEndId]; }

    // Members are destroyed from the bottom up: the overlay goes first, while the state and
    // detector it was built on still exist, and the processor last, after the editor opened on it.
    QvtrenzoAudioProcessor processor;
    std::unique_ptr<qvtest::OpenedEditor> editor;
    ShiftRecorder unit;
    SlicePointsState points;
    OnsetDetector detector;
    std::unique_ptr<SlicePointsOverlay> overlay;
};

/** The tree's used starts are contiguous from slice1 and rise; the markers agree with the tree and
    are labelled 1, 2, ... and "E" in order of position. */
void expectTreeAndMarkersAgree (OverlayRig& rig)
{
    // starts() closes gaps, so they show only against the tree: { 0.1, -1, 0.5 } gives two
    // entries, and slice 2 read straight from the tree is -1.
    const auto starts = rig.starts();
    for (size_t i = 0; i < starts.size(); ++i)
    {
        EXPECT_NE ((double) rig.points.tree[SlicePointsState::sliceId ((int) i + 1)], -1.0) << "no gap before slice " << i + 1;
        if (i > 0)
        {
            EXPECT_LT (starts[i - 1], starts[i]) << "rising";
        }
    }
    if (! starts.empty())
    {
        EXPECT_LT (starts.back(), rig.end());
    }

    auto& overlay = *rig.overlay;
    // One marker more than there are starts, the last being the end. The ASSERT keeps the loop
    // below from indexing past the list.
    ASSERT_EQ (overlay.getNumMarkers(), (int) starts.size() + 1);
    for (int i = 0; i < overlay.getNumMarkers(); ++i)
    {
        const auto last = i == overlay.getNumMarkers() - 1;
        EXPECT_EQ (rig.marker (i).getLabel(), last ? juce::String ("E") : juce::String (i + 1));
        EXPECT_DOUBLE_EQ (rig.marker (i).getPosition(), last ? rig.end() : starts[(size_t) i]);
    }
}

void expectNear (const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], 1e-6) << "slice " << i + 1;
}
/** An editor at 705 x 442 on a processor of its own, whose state is restored with slice attributes
    of a test's choosing while the editor's markers still show the slices before. */
struct RestoreRig
{
    RestoreRig()
    {
        editor->setSize (705, 442);
    }

    using Attributes = std::vector<std::pair<const char*, const char*>>;

    /** The markers showing other slices, then a restore of `attributes`; false when the editor
        never refreshes its markers after it. */
    bool restoreOverOtherSlices (const Attributes& attributes)
    {
        // Four starts and an end unlike those of the cases, shown by the markers, so a leftover
        // would be seen.
        qvtest::SliceFixtures::write (processor.slicePoints.tree, { 0.05, 0.15, 0.25, 0.35 }, 0.95);
        view.reloadSliceMarkers();
        // Taken after the rig's own reload, so that only a reload caused by the restore lifts the
        // count past it.
        const auto reloads = view.getMarkerReloadCount();
        restore (attributes);
        return qvtest::MessagePump::pumpUntil ([&] { return view.getMarkerReloadCount() > reloads; }, qvtest::MessagePump::eventBoundMs);
    }

    /** The processor's own state, its slice attributes replaced by `attributes` (the rest missing). */
    void restore (const Attributes& attributes)
    {
        auto xml = processor.createStateXml();
        // Drops the numbered starts alone. Without a sliceEnd among the attributes the end of the
        // saved state stays, which is 0.95 after restoreOverOtherSlices.
        for (int n = 1; n <= SlicePointsState::numSlicePoints; ++n)
            xml.removeAttribute ("slice" + juce::String (n));
        for (const auto& [name, value] : attributes)
            xml.setAttribute (name, value);
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (xml, chunk);
        // The XML travels in the binary form a host hands back, so the whole path of a restore is
        // run.
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    }

    // The order matters: the editor is opened on the processor, and the two references point into
    // the editor.
    QvtrenzoAudioProcessor processor;
    qvtest::OpenedEditor editor { processor };
    QvSliceEditor& view { *editor->getMainPanel().getUnitPage()->getSampleView() };
    SlicePointsOverlay& overlay { view.getSliceOverlay() };
};
} // namespace

TEST (SliceMarkers, MouseEditsWriteTheTreeAndShiftTheStepSlices)
{
    using Shifts = std::vector<std::pair<bool, int>>;
    struct Row
    {
        const char* what;
        std::vector<double> starts;
        double end;
        // 705 gives markers 11 px wide and 687 gives 10. A dragged marker's position is its left
        // edge plus half its width, so the odd width leaves results on half pixels.
        int editorWidth;
        Above above;
        std::function<void (OverlayRig&)> act;
        // A press at x counts as x / 400: 100 gives 0.25, 198 gives 0.495 and 203 gives 0.5075.
        std::vector<double> expectedStarts;
        double expectedEnd;
        // An added or removed start moves the numbers the steps refer to, so the panel is told.
        // Drags expect no shift even where they change the order, and neither does a press right
        // of E, which turns the old end into the last start.
        Shifts expectedShifts;
    };

    // A drag worked through at 705: the marker at 0.25 has its left edge at 100 - 5 = 95, and 200
    // px more plus 5.5 make 300.5, so 300.5 / 400 = 0.75125. Moved by 100 it would reach 200.5, a
    // column the marker at 0.5 holds, and so it steps back one pixel to 199.5, which is 0.49875.
    // Coming from the right it steps the other way: the end marker sent onto 0.5 stops at 201.5,
    // or 0.50375.
    const Row rows[] = {
        { "a first slice at W/4", {}, 1.0, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.rightPressAt ({ 100.0f, 80.0f }); }, { 0.25 }, 1.0, { { true, 0 } } },
        { "left of 1 becomes 1", { 0.5, 0.75 }, 1.0, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.rightPressAt ({ 100.0f, 80.0f }); }, { 0.25, 0.5, 0.75 }, 1.0, { { true, 0 } } },
        { "just left of 1, within half a marker of its line", { 0.5 }, 1.0, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.rightPressAt ({ 198.0f, 80.0f }); }, { 0.495, 0.5 }, 1.0, { { true, 0 } } },
        { "right of E becomes the end", { 0.25 }, 0.5, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.rightPressAt ({ 300.0f, 80.0f }); }, { 0.25, 0.5 }, 0.75, {} },
        { "below a flag, beside its line, adds", { 0.5 }, 1.0, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.rightPressAt ({ 203.0f, 80.0f }); }, { 0.5, 0.5075 }, 1.0, { { true, 1 } } },
        { "on a marker's own line adds no second start there", { 0.5 }, 1.0, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.rightPressAt ({ 200.0f, 80.0f }); }, { 0.5 }, 1.0, {} },
        { "33 markers refuse another", qvtest::SliceFixtures::equal (32), 1.0, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.rightPressAt ({ 399.0f, 80.0f }); }, qvtest::SliceFixtures::equal (32), 1.0, {} },
        { "remove 3 of five", { 0.1, 0.2, 0.3, 0.4, 0.5 }, 0.9, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.rightPressAt (r.flagOf (2)); }, { 0.1, 0.2, 0.4, 0.5 }, 0.9, { { false, 2 } } },
        { "a right click on E removes nothing", { 0.25 }, 0.5, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.rightPressAt (r.flagOf (1)); }, { 0.25 }, 0.5, {} },
        { "a drag past a neighbour renumbers", { 0.25, 0.5 }, 1.0, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.dragMarker (0, 200.0f); }, { 0.5, 0.75125 }, 1.0, {} },
        // Let go on another marker's pixel, a marker lands on the nearest free pixel beside it,
        // on the side it came from: no two slices start at one point.
        { "onto a neighbour from the left", { 0.25, 0.5 }, 1.0, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.dragMarker (0, 100.0f); }, { 0.49875, 0.5 }, 1.0, {} },
        { "onto a neighbour from the right", { 0.25, 0.5 }, 1.0, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.dragMarker (1, -100.0f); }, { 0.25, 0.25375 }, 1.0, {} },
        { "onto a pair side by side: past both", { 0.25, 0.4975, 0.5 }, 1.0, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.dragMarker (0, 100.0f); }, { 0.49625, 0.4975, 0.5 }, 1.0, {} },
        { "onto the end marker", { 0.25 }, 0.5, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.dragMarker (0, 100.0f); }, { 0.49875 }, 0.5, {} },
        { "the end marker onto a slice", { 0.25, 0.5 }, 0.75, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.dragMarker (2, -100.0f); }, { 0.25, 0.5 }, 0.50375, {} },
        { "onto the end at the right edge: back inside", { 0.25 }, 1.0, 687, Above::editorAndUnit,
          [] (OverlayRig& r) { r.dragMarker (0, 500.0f); }, { 0.9975 }, 1.0, {} },
        { "onto the first marker at the left edge: the next free pixel", { 0.0, 0.5 }, 1.0, 687, Above::editorAndUnit,
          [] (OverlayRig& r) { r.dragMarker (1, -300.0f); }, { 0.0, 0.005 }, 1.0, {} },
        { "2 a little right, then 1 onto it", { 0.25, 0.5, 0.75 }, 1.0, 705, Above::editorAndUnit,
          [] (OverlayRig& r) { r.dragMarker (1, 10.0f); r.dragMarker (0, 110.0f); }, { 0.52375, 0.52625, 0.75 }, 1.0, {} },
        { "a drag past the left edge stops at 0", { 0.25 }, 1.0, 687, Above::editorAndUnit,
          [] (OverlayRig& r) { r.dragMarker (0, -300.0f); }, { 0.0 }, 1.0, {} },
        { "a drag past the right edge stops at 1", { 0.25 }, 0.5, 687, Above::editorAndUnit,
          [] (OverlayRig& r) { r.dragMarker (0, 500.0f); }, { 0.5 }, 1.0, {} },
        { "no unit panel: no shift", { 0.5 }, 1.0, 705, Above::editorOnly,
          [] (OverlayRig& r) { r.rightPressAt ({ 100.0f, 80.0f }); }, { 0.25, 0.5 }, 1.0, {} },
        { "no editor: the tree is written all the same", { 0.5 }, 1.0, 705, Above::unitOnly,
          [] (OverlayRig& r)
          {
              // Given straight to the overlay's mouseDown: without an editor the markers have
              // empty bounds, so there are no flags to hit. The second press lands behind 0.25 and
              // 0.5 and becomes slice 3, hence its shift from 2.
              r.overlay->mouseDown (Mouse::make (*r.overlay, { 100.0f, 80.0f }, rightButton));
              r.overlay->mouseDown (Mouse::make (*r.overlay, { 300.0f, 80.0f }, rightButton));
          },
          { 0.25, 0.5, 0.75 }, 1.0, { { true, 0 }, { true, 2 } } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        OverlayRig rig (row.starts, row.end, row.editorWidth, row.above);
        row.act (rig);

        expectNear (rig.starts(), row.expectedStarts);
        EXPECT_NEAR (rig.end(), row.expectedEnd, 1e-6);
        EXPECT_EQ (rig.unit.shifts, row.expectedShifts);
        expectTreeAndMarkersAgree (rig);

        // Placed under an editor, each marker's centre stands at its place; without one, unplaced.
        for (int i = 0; i < rig.overlay->getNumMarkers(); ++i)
        {
            // Columns are cut, not rounded: a position of 0.75125 is 300.5 px and so column 300,
            // and with the integer half of 11 being 5 the left edge stands at 295.
            auto& m = rig.marker (i);
            if (row.above == Above::unitOnly)
                EXPECT_TRUE (m.getBounds().isEmpty());
            else
                EXPECT_EQ (m.getX() + m.getWidth() / 2, (int) (400.0 * m.getPosition())) << m.getLabel();
        }
    }
}

TEST (SliceMarkers, MarkerWidthFollowsTheEditorWidth)
{
    // An editor of 400 px gives the same 10 px as one of 687, so the width stops following the
    // editor at the small end.
    struct Case { int editorWidth, markerWidth; };
    for (const auto& c : { Case { 705, 11 }, Case { 687, 10 }, Case { 400, 10 }, Case { 1176, 18 } })
    {
        OverlayRig rig ({ 0.5 }, 1.0, c.editorWidth);
        EXPECT_EQ (rig.marker (0).getWidth(), c.markerWidth) << c.editorWidth;
        EXPECT_EQ (rig.marker (0).getBounds().getY(), 2);
        EXPECT_EQ (rig.marker (0).getHeight(), 98);
    }
}

TEST (SliceMarkers, SlicingOperations)
{
    // Strongest first, as the detector lists them; 1000 samples analysed.
    const std::vector<Onset> five { { 0.9f, 700 }, { 0.8f, 100 }, { 0.7f, 500 }, { 0.6f, 300 }, { 0.5f, 900 } };
    // Forty onsets with falling strength at scattered samples. 37 and 1000 share no factor, so (i
    // x 37) % 1000 repeats no sample among them; i = 28 gives 36.
    std::vector<Onset> forty;
    for (int i = 0; i < 40; ++i)
        forty.push_back ({ 1.0f - (float) i * 0.01f, (i * 37) % 1000 });
    // The first 31 are the strongest because the strengths fall with i. Starts are stored in time
    // order, so the list is sorted before comparing.
    std::vector<double> strongest31;
    for (int i = 0; i < 31; ++i)
        strongest31.push_back ((double) ((i * 37) % 1000) / 1000.0);
    std::sort (strongest31.begin(), strongest31.end());

    struct Row
    {
        const char* what;
        std::vector<double> starts;
        double end;
        std::vector<Onset> onsets;
        std::function<void (SlicePointsOverlay&)> act;
        // The counts in the table fit sensitivity times one less than the number of onsets: 1 x 4
        // = 4, 0.5 x 4 = 2, and 0 for a lone onset. With forty onsets the number is held to 31.
        std::vector<double> expectedStarts;
        // Goes to 1.0 when onsets give slices, and stays put when they give none.
        double expectedEnd;
    };

    // Equal slices divide the stretch from 0 to the end: 0.8 / 4 puts them 0.2 apart. An end of
    // 0.004 is raised to 0.01 first, so the step is 0.0025 and the raised end is stored as well.
    const Row rows[] = {
        { "4 equal slices up to the end", { 0.3 }, 0.8, {}, [] (auto& o) { o.autoSlice (4); }, { 0.0, 0.2, 0.4, 0.6 }, 0.8 },
        { "an end near 0 is taken as 0.01", {}, 0.004, {}, [] (auto& o) { o.autoSlice (4); }, { 0.0, 0.0025, 0.005, 0.0075 }, 0.01 },
        { "a count of 0 changes nothing", { 0.3 }, 0.8, {}, [] (auto& o) { o.autoSlice (0); }, { 0.3 }, 0.8 },
        { "sensitivity 1: the 4 strongest of 5 in time order", { 0.3 }, 0.8, five, [] (auto& o) { o.buildFromOnsets (1.0f); },
          { 0.1, 0.3, 0.5, 0.7 }, 1.0 },
        { "sensitivity 0.5: 2 of 5", { 0.3 }, 0.8, five, [] (auto& o) { o.buildFromOnsets (0.5f); }, { 0.1, 0.7 }, 1.0 },
        { "sensitivity 0: only the end, where it was", { 0.2, 0.4 }, 0.6, five, [] (auto& o) { o.buildFromOnsets (0.0f); }, {}, 0.6 },
        { "one onset: only the end", { 0.2 }, 0.6, { { 1.0f, 500 } }, [] (auto& o) { o.buildFromOnsets (1.0f); }, {}, 0.6 },
        { "no onsets change nothing", { 0.2 }, 0.6, {}, [] (auto& o) { o.buildFromOnsets (1.0f); }, { 0.2 }, 0.6 },
        { "more than 32 onsets: the 31 strongest", {}, 1.0, forty, [] (auto& o) { o.buildFromOnsets (1.0f); }, strongest31, 1.0 },
        { "delete all keeps the end", { 0.2, 0.4 }, 0.6, {}, [] (auto& o) { o.deleteAll(); }, {}, 0.6 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        OverlayRig rig (row.starts, row.end);
        // Replaces the detector's reading. An onset's sample over 1000 is its position, so sample
        // 700 becomes 0.7. The lambda refers to `row`, which outlives the rig.
        rig.overlay->setOnsetSource ([&] { return SlicePointsOverlay::OnsetReading { row.onsets, 1000.0 }; });
        row.act (*rig.overlay);

        expectNear (rig.starts(), row.expectedStarts);
        EXPECT_NEAR (rig.end(), row.expectedEnd, 1e-9);
        expectTreeAndMarkersAgree (rig);
        EXPECT_TRUE (rig.unit.shifts.empty()) << "slicing anew leaves the steps' choices alone";
    }
}

//==============================================================================
TEST (SliceMarkerClicks, OnlyARealDragMovesASlicePoint)
{
    // Detected onsets lie between pixels: a click must not round them to one.
    const std::vector<double> starts { 0.1234567, 0.4567891 };
    // None of the three lies on a whole pixel: 0.1234567 x 400 is 49.38, so a click that wrote the
    // pixel back would show.
    const auto end = 0.8765432;

    OverlayRig rig (starts, end);
    auto& first = rig.marker (0);
    const Point onFlag { (float) (first.getWidth() / 2), 3.0f };

    Mouse::click (first, onFlag);
    rig.rightPressAt (rig.flagOf (2));
    EXPECT_EQ (rig.starts(), starts) << "a click, and a right click on E";
    EXPECT_EQ (rig.end(), end);

    // The left edge before the drag: column 49 less 5 gives 44, and one pixel on with half of 11
    // px it is 50.5 / 400 = 0.12625.
    const auto x = first.getX();
    Mouse::press (first, onFlag);
    Mouse::dragPath (first, { onFlag + Point (1.0f, 0.0f) });
    Mouse::release (first, onFlag + Point (1.0f, 0.0f));
    // Worked in float and widened at the end, because a sum done in double could differ by more
    // than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ (rig.starts()[0], (double) (((float) x + 1.0f + (float) first.getWidth() * 0.5f) / 400.0f))
        << "a one-pixel drag";
    // The other points keep their exact values: a drag must not round its neighbours to pixels.
    EXPECT_EQ (rig.starts()[1], starts[1]);
    EXPECT_EQ (rig.end(), end);
}

TEST (SliceMarkerClicks, ALoneRightPressRemovesItsMarker)
{
    OverlayRig rig ({ 0.2, 0.4, 0.6 }, 0.8);
    auto* target = rig.overlay->getComponentAt (rig.flagOf (1).toInt());
    ASSERT_EQ (target, &rig.marker (1));

    // The marker is gone when its press returns: nothing may reach it afterwards.
    Mouse::press (*target, { (float) target->getWidth() * 0.5f, 3.0f }, rightButton);
    expectNear (rig.starts(), { 0.2, 0.6 });
    EXPECT_EQ (rig.unit.shifts, (std::vector<std::pair<bool, int>> { { false, 1 } }));
    expectTreeAndMarkersAgree (rig);

    // Two starts remain, so index 2 is the end marker; -1, 3 and 99 name no marker.
    for (int index : { -1, 2, 3, 99 })
        rig.overlay->removeMarker (index);
    expectNear (rig.starts(), { 0.2, 0.6 });
    EXPECT_EQ (rig.overlay->getNumMarkers(), 3) << "out of range or the end marker: nothing";
}

TEST (SliceMarkerRestore, RestoredSlicePointsGiveRisingMarkersInsideTheSample)
{
    // Attributes are text, as in a saved state, so a case can hold words, nan or inf.
    struct Case { const char* what; std::vector<std::pair<const char*, const char*>> attributes; };
    const Case cases[] = {
        { "a start of 5.0", { { "slice1", "0.2" }, { "slice2", "5.0" }, { "slice3", "0.7" }, { "sliceEnd", "0.9" } } },
        { "falling", { { "slice1", "0.5" }, { "slice2", "0.2" }, { "slice3", "0.7" } } },
        { "text", { { "slice1", "abc" }, { "slice2", "0.3" }, { "sliceEnd", "end" } } },
        { "a gap", { { "slice1", "0.1" }, { "slice2", "-1" }, { "slice3", "0.5" } } },
        { "the end below the last start", { { "slice1", "0.2" }, { "slice2", "0.6" }, { "sliceEnd", "0.4" } } },
        { "not a number", { { "slice1", "0.1" }, { "slice2", "nan" }, { "sliceEnd", "inf" } } },
    };

    RestoreRig rig;
    auto& processor = rig.processor;
    auto& overlay = rig.overlay;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (rig.restoreOverOtherSlices (c.attributes)) << "the editor refreshes after a restore";

        const auto used = processor.getEngine()->getUsedSliceCount();
        ASSERT_EQ (overlay.getNumMarkers(), used + 1);
        // Below 0, so a first marker at 0.0 passes the strict comparison. The end marker is part
        // of the loop and so must lie right of the last start.
        auto previous = -1.0;
        for (int i = 0; i < overlay.getNumMarkers(); ++i)
        {
            const auto p = overlay.getMarker (i)->getPosition();
            EXPECT_GE (p, 0.0);
            EXPECT_LE (p, 1.0);
            EXPECT_GT (p, previous) << "marker " << i;
            previous = p;
        }
        EXPECT_TRUE (overlay.getMarker (used)->isEndMarker());
    }
}

TEST (SliceMarkerRestore, AResizeOrAZoomBeforeTheRefreshKeepsTheRestoredSlices)
{
    RestoreRig rig;
    auto& processor = rig.processor;
    auto& editor = rig.editor;
    auto& overlay = rig.overlay;
    auto* view = &rig.view;

    qvtest::SliceFixtures::write (processor.slicePoints.tree, { 0.05, 0.15, 0.25, 0.35 }, 0.95);
    view->reloadSliceMarkers();
    ASSERT_EQ (overlay.getNumMarkers(), 5);

    const auto reloads = view->getMarkerReloadCount();
    rig.restore ({ { "slice1", "0.3" }, { "slice2", "0.6" }, { "sliceEnd", "0.8" } });
    const std::vector<double> restored { 0.3, 0.6 };
    // Reads past unused points, so that a stale start left behind a gap would show as a surplus.
    const auto treeStarts = [&]
    {
        std::vector<double> used;
        for (int n = 1; n <= SlicePointsState::numSlicePoints; ++n)
            if (const auto start = (double) processor.slicePoints.tree[SlicePointsState::sliceId (n)]; start != -1.0)
                used.push_back (start);
        return used;
    };

    // The old markers are still up until the editor refreshes; laying them out writes nothing.
    editor->setSize (1176, 738);
    // Zoomed in and back, so the markers are laid out again at another scale and at the first.
    view->zoomIn();
    view->resetZoom();
    // Had the refresh come already, the checks that follow would say nothing about the old
    // markers.
    ASSERT_EQ (view->getMarkerReloadCount(), reloads) << "the refresh comes later";
    EXPECT_EQ (overlay.getNumMarkers(), 5);
    EXPECT_EQ (treeStarts(), restored);
    EXPECT_EQ ((double) processor.slicePoints.tree[SlicePointsState::sliceEndId], 0.8);

    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return view->getMarkerReloadCount() > reloads; }, qvtest::MessagePump::eventBoundMs));
    ASSERT_EQ (overlay.getNumMarkers(), 3);
    EXPECT_EQ (overlay.getMarker (0)->getPosition(), 0.3);
    EXPECT_EQ (overlay.getMarker (1)->getPosition(), 0.6);
    EXPECT_TRUE (overlay.getMarker (2)->isEndMarker());
    EXPECT_EQ (treeStarts(), restored);
    EXPECT_EQ (processor.getEngine()->getUsedSliceCount(), 2);
}

TEST (SliceMarkerRestore, EveryStoredStartFromZeroToTheEndSurvivesRestoreReloadAndSave)
{
    struct Case { const char* what; RestoreRig::Attributes attributes; std::vector<double> starts; double end; };
    // A restore keeps the numbers from 0 to the end, the end included, sorts them and closes gaps;
    // equal starts stay double. So 0.95 under an end of 0.9 is dropped, 0.6 on an end of 0.6
    // stays, and 0.5, 0.2, 0.8, 0.1 come back rising.
    const Case cases[] = {
        { "well-formed", { { "slice1", "0.1" }, { "slice2", "0.4" }, { "slice3", "0.7" }, { "sliceEnd", "0.9" } },
          { 0.1, 0.4, 0.7 }, 0.9 },
        { "a gap", { { "slice1", "0.1" }, { "slice2", "0.3" }, { "slice3", "-1" }, { "slice4", "0.5" }, { "sliceEnd", "1" } },
          { 0.1, 0.3, 0.5 }, 1.0 },
        { "equal starts", { { "slice1", "0.2" }, { "slice2", "0.5" }, { "slice3", "0.5" }, { "slice4", "0.8" }, { "sliceEnd", "0.9" } },
          { 0.2, 0.5, 0.5, 0.8 }, 0.9 },
        { "out of order", { { "slice1", "0.5" }, { "slice2", "0.2" }, { "slice3", "0.8" }, { "slice4", "0.1" }, { "sliceEnd", "1" } },
          { 0.1, 0.2, 0.5, 0.8 }, 1.0 },
        { "not a number", { { "slice1", "0.1" }, { "slice2", "nan" }, { "slice3", "0.6" }, { "slice4", "abc" }, { "sliceEnd", "0.9" } },
          { 0.1, 0.6 }, 0.9 },
        { "below 0", { { "slice1", "0.1" }, { "slice2", "-0.25" }, { "slice3", "0.6" }, { "sliceEnd", "0.9" } },
          { 0.1, 0.6 }, 0.9 },
        { "above the end", { { "slice1", "0.1" }, { "slice2", "0.95" }, { "slice3", "0.6" }, { "sliceEnd", "0.9" } },
          { 0.1, 0.6 }, 0.9 },
        { "a start on the end", { { "slice1", "0.3" }, { "slice2", "0.6" }, { "sliceEnd", "0.6" } },
          { 0.3, 0.6 }, 0.6 },
    };

    RestoreRig rig;
    auto& processor = rig.processor;
    auto& overlay = rig.overlay;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (rig.restoreOverOtherSlices (c.attributes));
        EXPECT_EQ (usedStarts (processor.slicePoints.tree), c.starts) << "restored";
        EXPECT_EQ ((double) processor.slicePoints.tree[SlicePointsState::sliceEndId], c.end);
        EXPECT_EQ (processor.getEngine()->getUsedSliceCount(), (int) c.starts.size());

        ASSERT_EQ (overlay.getNumMarkers(), (int) c.starts.size() + 1) << "reloaded";
        for (size_t i = 0; i < c.starts.size(); ++i)
            EXPECT_EQ (overlay.getMarker ((int) i)->getPosition(), c.starts[i]);
        EXPECT_TRUE (overlay.getMarker ((int) c.starts.size())->isEndMarker());

        // The markers' full write, as every edit ends, keeps them all.
        overlay.applyEdit();
        EXPECT_EQ (usedStarts (processor.slicePoints.tree), c.starts) << "written by the markers";
        EXPECT_EQ ((double) processor.slicePoints.tree[SlicePointsState::sliceEndId], c.end);

        const auto saved = processor.createStateXml();
        // Runs over all the points: those past the count must be saved as -1, or an older start
        // could come back on the next load.
        for (int n = 1; n <= SlicePointsState::numSlicePoints; ++n)
            EXPECT_EQ (saved.getDoubleAttribute ("slice" + juce::String (n)),
                       n <= (int) c.starts.size() ? c.starts[(size_t) n - 1] : -1.0) << "saved slice" << n;
        EXPECT_EQ (saved.getDoubleAttribute ("sliceEnd"), c.end);
    }
}

TEST (SliceMarkerRestore, AMarkerDroppedOnAnotherKeepsEveryStartThroughASaveAndARestore)
{
    RestoreRig rig;
    qvtest::SliceFixtures::write (rig.processor.slicePoints.tree, { 0.25, 0.5, 0.75 }, 1.0);
    rig.view.reloadSliceMarkers();
    ASSERT_EQ (rig.overlay.getNumMarkers(), 4);

    // Marker 2 a little to the right, then marker 1 onto it.
    dragMarkerBy (rig.overlay, 1, 10.0f);
    // The distance is read after the first drag, so marker 1 is sent to the very column marker 2
    // now holds.
    dragMarkerBy (rig.overlay, 0, (float) (rig.overlay.getMarker (1)->getX() - rig.overlay.getMarker (0)->getX()));

    const auto starts = usedStarts (rig.processor.slicePoints.tree);
    ASSERT_EQ (starts.size(), 3u);
    EXPECT_LT (starts[0], starts[1]) << "two distinct starts";
    EXPECT_LT (starts[1], starts[2]);
    EXPECT_NE (rig.overlay.getMarker (0)->getX(), rig.overlay.getMarker (1)->getX()) << "both flags in reach";

    juce::MemoryBlock chunk;
    rig.processor.getStateInformation (chunk);
    QvtrenzoAudioProcessor restored;
    restored.setStateInformation (chunk.getData(), (int) chunk.getSize());
    // Exact equality after a save and a load: the stored form may not lose digits of a start.
    EXPECT_EQ (usedStarts (restored.slicePoints.tree), starts);
    EXPECT_EQ (restored.getEngine()->getUsedSliceCount(), 3);
}

namespace
{
/** A right press where the mouse would land on `overlay`, released unless it removed its target. */
void rightPressOn (SlicePointsOverlay& overlay, Point p)
{
    auto* target = overlay.getComponentAt (p.toInt());
    ASSERT_NE (target, nullptr);
    juce::Component::SafePointer<juce::Component> alive (target);
    const auto local = target->getLocalPoint (&overlay, p);
    Mouse::press (*target, local, rightButton);
    if (alive != nullptr)
        Mouse::release (*alive, local, rightButton);
}

/** The pixel column a marker's line stands on. */
int pixelOfMarker (const SlicePointsOverlay& overlay, int index)
{
    // Cuts to the column as the markers' layout does, so two positions inside one pixel give the
    // same number.
    return (int) ((double) overlay.getWidth() * overlay.getMarker (index)->getPosition());
}
} // namespace

TEST (SliceMarkerRestore, RightPressesNeverAddAStartOnAPixelAMarkerHolds)
{
    // A layout one pixel apart or between pixels, as a restore, a reload of the markers or equal
    // slicing brings it; then right presses on a marker's line (below the flags), beside it and on
    // a flag that two markers share.
    enum class Arrives { restored, reloaded, equalSlices };
    enum class Press { onLineOf, rightOfLine, onFlagOf };
    struct Row
    {
        const char* what;
        Arrives arrives;
        std::function<std::vector<double> (double w)> starts; // from the overlay's width
        Press press;
        int marker;
        // 3 means that nothing was added, 4 that one start was; 15 and 2 are one fewer than
        // arrived.
        int expectedStarts;
        juce::String expectedRemovedLabel {}; // the label the top flag showed, for a press on a flag
    };

    // An offset of 0 puts starts at the left edge of their pixels; 0.4 puts pixel 150 at 150.4 /
    // w, still the same column once cut. The pixels are captured by value and live on in the
    // returned function.
    const auto onPixels = [] (std::vector<double> pixels, double offset)
    {
        return [pixels, offset] (double w)
        {
            std::vector<double> starts;
            for (auto p : pixels)
                starts.push_back ((p + offset) / w);
            return starts;
        };
    };
    // Fifteen starts halved into the left half and a sixteenth at floor(0.75 w) - 1, one pixel
    // before the end, which the restored and reloaded branches put at floor(0.75 w).
    const auto sixteenBesideTheEnd = [] (double w)
    {
        auto starts = qvtest::SliceFixtures::equal (16);
        starts.resize (15);
        for (auto& s : starts)
            s *= 0.5;
        starts.push_back ((std::floor (w * 0.75) - 1.0) / w);
        return starts;
    };

    // The equal-slices rows leave `starts` empty, as that branch does not call it; calling an
    // empty std::function throws. The flag rows show which marker lies on top: 16 over E, and 1
    // over 2.
    const Row rows[] = {
        { "restored one pixel apart: the second's line", Arrives::restored, onPixels ({ 100, 101, 200 }, 0.0), Press::onLineOf, 1, 3 },
        { "restored one pixel apart: the first's line", Arrives::restored, onPixels ({ 100, 101, 200 }, 0.0), Press::onLineOf, 0, 3 },
        { "restored between pixels: its line", Arrives::restored, onPixels ({ 100, 150, 200 }, 0.4), Press::onLineOf, 1, 3 },
        { "restored between pixels: a pixel right of its line adds", Arrives::restored, onPixels ({ 100, 150, 200 }, 0.4), Press::rightOfLine, 1, 4 },
        { "reloaded one pixel apart: the second's line", Arrives::reloaded, onPixels ({ 100, 101, 200 }, 0.0), Press::onLineOf, 1, 3 },
        { "reloaded between pixels: its line", Arrives::reloaded, onPixels ({ 100, 150, 200 }, 0.7), Press::onLineOf, 2, 3 },
        { "reloaded one pixel apart: right of the pair adds", Arrives::reloaded, onPixels ({ 100, 101, 200 }, 0.0), Press::rightOfLine, 1, 4 },
        { "equal slices: the third's line", Arrives::equalSlices, {}, Press::onLineOf, 2, 3 },
        { "equal slices: the second's line", Arrives::equalSlices, {}, Press::onLineOf, 1, 3 },
        { "restored 16 a pixel before E: the shared flag removes 16", Arrives::restored, sixteenBesideTheEnd, Press::onFlagOf, 15, 15, "16" },
        { "reloaded 16 a pixel before E: the shared flag removes 16", Arrives::reloaded, sixteenBesideTheEnd, Press::onFlagOf, 15, 15, "16" },
        { "restored 1 and 2 a pixel apart: the shared flag removes 1", Arrives::restored, onPixels ({ 100, 101, 200 }, 0.0), Press::onFlagOf, 1, 2, "1" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        RestoreRig rig;
        auto& overlay = rig.overlay;
        const auto w = (double) overlay.getWidth();
        // The end at three quarters of the width then lies beyond 225, right of the highest pixel
        // the rows use, 200.
        ASSERT_GT (w, 300.0);

        switch (row.arrives)
        {
            case Arrives::restored:
            {
                RestoreRig::Attributes attributes;
                std::vector<juce::String> texts; // kept alive for the attribute pointers
                std::vector<juce::String> names;
                const auto starts = row.starts (w);
                // `names` and `texts` own the characters; the attributes made in the second loop
                // just point to them until the restore has read them.
                for (size_t i = 0; i < starts.size(); ++i)
                {
                    names.push_back ("slice" + juce::String ((int) i + 1));
                    // Seventeen decimals, so the text does not push a start into the next column.
                    texts.push_back (juce::String (starts[i], 17));
                }
                names.push_back ("sliceEnd");
                texts.push_back (juce::String (std::floor (w * 0.75) / w, 17));
                for (size_t i = 0; i < names.size(); ++i)
                    attributes.push_back ({ names[i].toRawUTF8(), texts[i].toRawUTF8() });
                ASSERT_TRUE (rig.restoreOverOtherSlices (attributes));
                break;
            }
            case Arrives::reloaded:
                qvtest::SliceFixtures::write (rig.processor.slicePoints.tree, row.starts (w), std::floor (w * 0.75) / w);
                rig.view.reloadSliceMarkers();
                break;
            case Arrives::equalSlices:
                overlay.autoSlice (3);
                break;
        }

        const auto before = usedStarts (rig.processor.slicePoints.tree);
        ASSERT_EQ (overlay.getNumMarkers(), (int) before.size() + 1);

        const auto pixel = pixelOfMarker (overlay, row.marker);
        // Four fifths down, so the press meets the line and not a flag.
        const auto belowFlags = (float) overlay.getHeight() * 0.8f;
        switch (row.press)
        {
            case Press::onLineOf:
                // The line's pixel, and the half pixels either side that round to it.
                for (auto dx : { 0.0f, 0.4f, -0.4f })
                    rightPressOn (overlay, { (float) pixel + dx, belowFlags });
                break;
            case Press::rightOfLine:
                // Two columns on is free in the rows that use it: 103 beside the pair 100 and 101,
                // 152 beside 150.
                rightPressOn (overlay, { (float) pixel + 2.0f, belowFlags });
                break;
            case Press::onFlagOf:
            {
                const Point flag { (float) pixel, (float) overlay.getMarker (row.marker)->getY() + 3.0f };
                // The topmost component there; the cast gives null if that is the overlay and not
                // a marker.
                auto* top = dynamic_cast<SliceMarker*> (overlay.getComponentAt (flag.toInt()));
                ASSERT_NE (top, nullptr);
                EXPECT_EQ (top->getLabel(), row.expectedRemovedLabel) << "the marker on top";
                EXPECT_FALSE (top->isLabelCovered()) << "the top flag shows its label";
                // Each flag's box, inside its edges: the label's ink, or only the flag's fill.
                const auto inkInFlag = [] (SliceMarker& m)
                {
                    // Draws the marker by itself, so a flag lying over it can neither hide nor add
                    // ink.
                    const qvtest::ComponentSnapshot shot (m);
                    const auto box = m.getLabelArea().reduced (1).withTrimmedBottom (m.getLabelArea().getHeight() / 3);
                    return shot.countDiffering (box, m.getMarkerColour(), 40);
                };
                EXPECT_GT (inkInFlag (*top), 0) << "the top flag writes its label";
                qvtest::ComponentSnapshot (rig.view, 3.0f).keep ("slice-markers-sharing-a-flag-" + top->getLabel());
                // Markers that touch the top one's box have to give up their label, or two labels
                // would be drawn over each other.
                for (int i = 0; i < overlay.getNumMarkers(); ++i)
                    if (auto* m = overlay.getMarker (i); m != top && m->getBounds().intersects (top->getBounds()))
                    {
                        EXPECT_TRUE (m->isLabelCovered()) << m->getLabel() << " under " << top->getLabel();
                        EXPECT_EQ (inkInFlag (*m), 0) << m->getLabel() << " draws no label under " << top->getLabel();
                    }
                // Stays last in this branch, since the press deletes the marker `top` points to.
                rightPressOn (overlay, flag);
                break;
            }
        }

        const auto after = usedStarts (rig.processor.slicePoints.tree);
        EXPECT_EQ ((int) after.size(), row.expectedStarts);
        ASSERT_EQ (overlay.getNumMarkers(), (int) after.size() + 1);
        // Strictly rising columns: no two markers may share a pixel after the press, whichever way
        // they arrived.
        for (int i = 1; i < overlay.getNumMarkers(); ++i)
            EXPECT_LT (pixelOfMarker (overlay, i - 1), pixelOfMarker (overlay, i)) << "markers " << i << " and " << i + 1;
        EXPECT_EQ (rig.processor.getEngine()->getUsedSliceCount(), row.expectedStarts);

        if (row.press == Press::onFlagOf)
        {
            // The label counts from 1, so 16 names index 15. The rest must match exactly, as a
            // removal may not round the starts that stay.
            auto expected = before;
            expected.erase (expected.begin() + row.expectedRemovedLabel.getIntValue() - 1);
            EXPECT_EQ (after, expected) << "the others stay";
        }
    }
}
