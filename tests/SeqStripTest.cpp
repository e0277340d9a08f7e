/*
 * Checks the sequencer strip from its pixel layout up to its effect on the grid and the engine.
 * Values travel two ways: a parameter set by automate reaches the widgets once
 * QvAttachmentPoller::pollNow runs, and a click or box choice reaches the parameters, in several
 * tests after the pending messages are dispatched. Start and size also go on to the unit panel as
 * one range, which is read from a recorder or from the real grid's rows. Mono takes another route,
 * from a property in the state tree to the engine, after a delay when an editor opens. Tests
 * therefore set up state first, bind or open second, and turn the poller or the message loop
 * before they read a result.
 */
#include "core/QvAttachmentPoller.h"
#include "core/QvUnitPanelServices.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvTrenzo_UnitPanel.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "engine/QvTrenzo_MainEngine.h"
#include "grid/SeqCtrlPanel.h"
#include "harness/ComponentSnapshot.h"
#include "harness/GestureCounter.h"
#include "harness/LoneUnitPanel.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/OpenedEditor.h"
#include "laf/QvCLAF_ArrangerOpenButton.h"
#include "laf/QvCLAF_MonoButton.h"
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvCLAF_SeqDirButton.h"
#include "laf/QvCLAF_StartSizeMenu.h"

#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <vector>

// The sequencer strip driven as a user and a host drive it: clicks handed to its buttons, box
// choices, parameters set as automation sets them, and the unit panel it calls standing in as a
// recorder or as the real one with its grid.
namespace
{
using Rect = juce::Rectangle<int>;
using Range = std::pair<int, int>;
constexpr int numSteps = qv::numSteps;

/** What the strip asks of the unit panel, written down. */
struct UnitRecorder : juce::Component, QvUnitPanelServices
{
    // Keeps the flag of each call in order, so a test sees both how often the panel was called and
    // what it was told.
    void showArranger (bool show) override { arranger.push_back (show); }
    void refreshArranger() override {}
    void queueParameterEdit (int, int) override {}
    void openPatternTools() override { ++toolsOpened; }
    // Stores the pair exactly as received, with no clamping or wrapping, so a size of -1 stays
    // visible to the tests.
    void setActiveRange (int start, int size) override { ranges.emplace_back (start, size); }
    void reloadSliceMarkers() override {}
    void shiftSliceIndices (bool, int) override {}

    // Start and size as the strip passes them, not start and end: steps 5 to 8 are recorded as (5,
    // 3).
    std::vector<Range> ranges;
    std::vector<bool> arranger;
    int toolsOpened = 0;
};

juce::RangedAudioParameter& parameterOf (QvtrenzoAudioProcessor& processor, const juce::String& id)
{
    // The result is dereferenced unchecked, so the id must be one the processor registered; an
    // unknown id yields a null pointer here.
    return *processor.getValueTreeState().getParameter (id);
}

float plainOf (QvtrenzoAudioProcessor& processor, const juce::String& id)
{
    // Parameters hold a value normalised to 0 .. 1; converting it back gives the units the tests
    // compare, such as 14 for a size.
    auto& p = parameterOf (processor, id);
    return p.convertFrom0to1 (p.getValue());
}

/** As a host's automation sets it; the widgets follow at the poller's next pass. */
void automate (QvtrenzoAudioProcessor& processor, const juce::String& id, float plainValue)
{
    auto& p = parameterOf (processor, id);
    // The plain value is normalised first, because setValueNotifyingHost expects 0 .. 1. Nothing
    // is polled or dispatched here, which lets a test look at the widgets before and after they
    // follow.
    p.setValueNotifyingHost (p.convertTo0to1 (plainValue));
}

/** A strip 1000 x 40 inside the recorder, over a processor's parameters, not yet bound. */
struct StripRig
{
    StripRig()
    {
        // Being a child of the recorder is the strip's sole link to it: attach passes the
        // parameter state and nothing about the unit panel.
        unit.addAndMakeVisible (strip);
        unit.setSize (1000, 40);
        strip.setSize (1000, 40);
    }

    // Kept apart from the constructor so that a test can set parameters first and see them picked
    // up by the binding, or can look at the widgets while still unbound.
    void attach() { strip.attach (processor.getValueTreeState()); }

    // Declared before the strip, so it is destroyed after it: a bound strip must not outlive the
    // parameters it is attached to.
    QvtrenzoAudioProcessor processor;
    UnitRecorder unit;
    SeqCtrlPanel strip;
};

void clickCentre (juce::Component& target)
{
    // The point is in the target's own coordinates, so the helper works wherever the widget sits,
    // but the target must have been laid out first.
    qvtest::MouseEvents::click (target, target.getLocalBounds().toFloat().getCentre());
}

/** The enabled steps of a row, in step order. */
std::vector<int> enabledSteps (QvGridCompBase& row)
{
    std::vector<int> steps;
    // Walking the steps upwards leaves the list sorted, which is what makes it comparable with
    // window() element by element.
    for (int i = 0; i < numSteps; ++i)
        if (row.getStepWidget (i).isEnabled())
            steps.push_back (i);
    return steps;
}

/** Steps start .. start + size, wrapping. */
std::vector<int> window (int start, int size)
{
    // Size counts from zero, so size + 1 steps come out. With 16 steps, start 12 and size 5 give
    // 12, 13, 14, 15, 0, 1, sorted to 0, 1, 12, 13, 14, 15. Size must stay below numSteps, or a
    // step would appear twice.
    std::vector<int> steps;
    for (int i = 0; i <= size; ++i)
        steps.push_back ((start + i) % numSteps);
    std::sort (steps.begin(), steps.end());
    return steps;
}

int litDirection (SeqDirButton& selector)
{
    // Gives the index of the single lit button, -1 when none is lit and -2 when several are. Once
    // at -2 it stays there, as a further lit button no longer finds -1. Neither value can match an
    // expected index, so both faults fail a comparison.
    int lit = -1;
    for (int i = 0; i < SeqDirButton::numDirections; ++i)
        if (selector.getButton (i).getToggleState())
            lit = lit == -1 ? i : -2;
    return lit;
}
} // namespace

//==============================================================================
TEST (SeqStripLayout, AThousandByFortyStripPlacesEveryWidgetInItsArea)
{
    StripRig rig;
    auto& s = rig.strip;
    // Read from a strip that was never bound: the layout follows from the size alone.
    const auto a = s.getAreas();

    // Ten areas from left to right. The three boxes stand 7 pixels apart, for example 226 + 62 =
    // 288 and the next at 295, while the two cells of 150 fill the last 300 pixels.
    const struct
    {
        const char* name;
        Rect area, expected;
        // Null where the area alone is compared: the title names no widget, and the two cells hold
        // buttons whose bounds differ from the cell and are compared separately below.
        juce::Component* widget;
    } cases[] = {
        { "title", a.title, { 10, 4, 46, 32 }, nullptr },
        { "direction", a.direction, { 66, 5, 150, 31 }, &s.getDirectionSelector() },
        { "start", a.start, { 226, 5, 62, 31 }, &s.getStartBox() },
        { "size", a.size, { 295, 5, 62, 31 }, &s.getSizeBox() },
        { "speed", a.speed, { 364, 5, 62, 31 }, &s.getSpeedBox() },
        { "groove", a.groove, { 436, 7, 89, 27 }, &s.getGrooveSlider() },
        { "accent", a.accent, { 536, 7, 89, 27 }, &s.getAccentSlider() },
        { "mono", a.mono, { 636, 7, 54, 27 }, &s.getMonoButton() },
        { "arranger cell", a.arrangerCell, { 700, 0, 150, 40 }, nullptr },
        { "tools cell", a.toolsCell, { 850, 0, 150, 40 }, nullptr },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.area, c.expected) << c.name;
        if (c.widget != nullptr)
        {
            EXPECT_EQ (c.widget->getBounds(), c.expected) << c.name;
        }
    }

    // The two page buttons stand a pixel inside their cells.
    EXPECT_EQ (s.getArrangerButton().getBounds(), Rect (701, 0, 148, 40));
    // The inset is horizontal only: a cell 150 wide from 850 leaves 148 from 851, at the full
    // height of 40.
    EXPECT_EQ (s.getToolsButton().getBounds(), Rect (851, 0, 148, 40));

    // Six direction buttons of a sixth of the selector each.
    auto& selector = s.getDirectionSelector();
    // The selector is 150 wide, so 150 / 6 = 25 with no remainder, and the last button runs from
    // 125 to 150. Bounds are relative to the selector, hence x starts at 0.
    for (int i = 0; i < SeqDirButton::numDirections; ++i)
        EXPECT_EQ (selector.getButton (i).getBounds(), Rect (25 * i, 0, 25, 31)) << i;

    // The separators stand at the arranger cell's edges, in the dark slot brightened by 0.1.
    const juce::SharedResourcePointer<QvColourPalette> palette;
    const auto line = (*palette)[QvColourPalette::controlBackground].brighter (0.1f);
    // Pins the derived colour itself, so a change of palette shows up here and not as a puzzling
    // pixel difference below.
    EXPECT_EQ (line, juce::Colour (0xff535050));
    qvtest::ComponentSnapshot shot (s);
    // Compared by brightness within 0.1, not colour for colour, which leaves room for a line
    // blended with what lies beside it. Height 20 is the middle of the strip.
    for (const auto x : { 700, 850 })
        EXPECT_LT (std::abs (shot.at (x, 20).getBrightness() - line.getBrightness()), 0.1f) << x;
    // This pixel lies left of and above the title area, which starts at 10, 4, so it shows the
    // strip's plain background.
    EXPECT_EQ (shot.at (2, 2), (*palette)[QvColourPalette::light]);
}

TEST (SeqStripLayout, AVeryNarrowStripHasNoNegativeSizeAndKeepsItsGaps)
{
    // The product covers 24 sizes, nine of them with no area at all because one side is zero.
    for (const auto width : { 0, 1, 7, 30, 90, 200 })
        for (const auto height : { 0, 1, 12, 40 })
        {
            SCOPED_TRACE (juce::String (width) + " x " + juce::String (height));
            SeqCtrlPanel strip;
            strip.setSize (width, height);
            strip.resized(); // 0 x 0 is where a strip starts: setSize alone lays nothing out
            const auto a = strip.getAreas();

            for (const auto& r : { a.title, a.direction, a.start, a.size, a.speed, a.groove, a.accent, a.mono,
                                   a.arrangerCell, a.toolsCell })
                EXPECT_TRUE (r.getWidth() >= 0 && r.getHeight() >= 0) << r.toString();

            // Listed in order from left to right, since the check subtracts one's right edge from
            // the next one's left. The title and the two cells are left out, so their gaps carry
            // no promise here.
            const std::pair<Rect, Rect> neighbours[] = { { a.direction, a.start }, { a.start, a.size }, { a.size, a.speed },
                                                         { a.speed, a.groove }, { a.groove, a.accent }, { a.accent, a.mono } };
            // Six gaps of at least one pixel cannot fit in a strip 0 or 1 wide, so at such sizes
            // the areas may run past its edge; what must hold is that they neither overlap nor
            // touch.
            for (const auto& [left, right] : neighbours)
                EXPECT_GE (right.getX() - left.getRight(), 1) << left.toString() << " | " << right.toString();

            // A std::function and not an auto lambda, because the body calls itself by name. It
            // descends the whole tree, so the six direction buttons inside the selector are
            // covered as well.
            std::function<void (juce::Component&)> noNegativeChild = [&] (juce::Component& parent)
            {
                for (auto* child : parent.getChildren())
                {
                    EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0) << child->getName();
                    noNegativeChild (*child);
                }
            };
            noNegativeChild (strip);

            // An empty strip offers no image to draw into and is skipped. For the others the
            // snapshot is made but no pixel is read: what counts is that painting at such sizes
            // goes through.
            if (! strip.getLocalBounds().isEmpty())
                qvtest::ComponentSnapshot shot (strip);
        }
}

//==============================================================================
TEST (SeqStrip, WidgetsCarryTheTextsTheirLooksReadAndTheirTooltips)
{
    // Left unbound on purpose of the checks below: the boxes must still have no choice, and a
    // binding would select one.
    StripRig rig;
    auto& s = rig.strip;
    // The second argument is a typed null pointer that serves only to name the look's class. It is
    // never dereferenced; its type becomes the target of the dynamic_cast, which gives null when
    // the widget wears another look.
    auto isLook = [] (juce::Component& c, auto* lookType) { return dynamic_cast<decltype (lookType)> (&c.getLookAndFeel()) != nullptr; };

    // Texts and names choose what the looks draw.
    EXPECT_EQ (s.getArrangerButton().getName(), "arranger");
    EXPECT_EQ (s.getArrangerButton().getButtonText(), "arranger");
    EXPECT_EQ (s.getToolsButton().getName(), "rnd");
    EXPECT_EQ (s.getToolsButton().getButtonText(), "rnd");
    EXPECT_EQ (s.getMonoButton().getButtonText(), "Mono");
    EXPECT_EQ (s.getGrooveSlider().getName(), "Groove");
    EXPECT_EQ (s.getAccentSlider().getName(), "Acc");
    EXPECT_TRUE (isLook (s.getArrangerButton(), (QvCLAF_ArrangerOpenButton*) nullptr));
    EXPECT_TRUE (isLook (s.getToolsButton(), (QvCLAF_ArrangerOpenButton*) nullptr));
    EXPECT_TRUE (isLook (s.getMonoButton(), (QvCLAF_MonoButton*) nullptr));
    EXPECT_TRUE (isLook (s.getGrooveSlider(), (QvCLAF_NumbBoxSlider*) nullptr));
    EXPECT_TRUE (isLook (s.getSpeedBox(), (QvCLAF_StartSizeMenu*) nullptr));
    EXPECT_TRUE (isLook (s.getDirectionSelector().getButton (4), (QvCLAF_SeqDirButton*) nullptr));
    EXPECT_TRUE (s.getArrangerButton().getClickingTogglesState());
    EXPECT_FALSE (s.getToolsButton().getClickingTogglesState());
    EXPECT_TRUE (s.getMonoButton().getClickingTogglesState());
    EXPECT_FALSE (s.getArrangerButton().getToggleState() || s.getMonoButton().getToggleState()) << "both start off";

    const struct
    {
        juce::Component& widget;
        const char* tooltip;
    } tips[] = {
        { s.getDirectionSelector().getButton (0), "Direction  :  sets the running direction of the sequencer" },
        { s.getStartBox(), "Start Pos  :  sets the start postion of the step sequencer" },
        { s.getSizeBox(), "Step Size  :  sets the step size of the step sequencer" },
        { s.getSpeedBox(), "Seq Speed  :  sets the running speed of the step sequencer" },
        { s.getGrooveSlider(), "Groove Amount  :  sets the groove amount (0 to 150%)" },
        { s.getAccentSlider(), "Accent Amount  :  sets the accent amount (0 to 100%)" },
        { s.getMonoButton(), "Mono Voice Mode  :  turn on this, trenzo becomes mono voice mode" },
        { s.getArrangerButton(), "Step Slice Arranger  :  opens the step slice arranger panel" },
        { s.getToolsButton(), "Rnd/SetAll/Rot/Dup Control Panel  :  opens the Rnd/SetAll/Rot/Dup panel" },
    };
    // The cast is to a reference, so a widget that carries no settable tooltip throws and fails
    // the test instead of being passed over.
    for (const auto& t : tips)
        EXPECT_EQ (dynamic_cast<juce::SettableTooltipClient&> (t.widget).getTooltip(), t.tooltip);

    // The boxes read the step number, one based, over the parameter's plain value; none is chosen
    // before they are bound.
    const struct
    {
        QvComboBox& box;
        int items;
        const char* first;
        const char* last;
    } boxes[] = { { s.getStartBox(), 16, "Strt 1", "Strt 16" },
                  { s.getSizeBox(), 16, "Size 1", "Size 16" },
                  { s.getSpeedBox(), 4, "Spd /1", "Spd /4" } };
    for (const auto& b : boxes)
    {
        // An assertion that ends the test, because the lines below use the expected count to index
        // the items.
        ASSERT_EQ (b.box.getNumItems(), b.items) << b.first;
        EXPECT_EQ (b.box.getItemText (0), b.first);
        EXPECT_EQ (b.box.getItemText (b.items - 1), b.last);
        // Ids run one ahead of indices: the last of 16 items has index 15 and id 16. The index is
        // the parameter's plain value; id 0 is kept by JUCE for no selection.
        EXPECT_EQ (b.box.getItemId (b.items - 1), b.items);
        EXPECT_EQ (b.box.getSelectedItemIndex(), -1);
        EXPECT_FALSE (b.box.isTextEditable());
    }

    // The Mono switch's colours: teal when on, the ink a shade lighter than each fill.
    auto& mono = s.getMonoButton();
    EXPECT_EQ (mono.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff028989));
    EXPECT_EQ (mono.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff817f7f));
    EXPECT_EQ (mono.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffe6e6dc));
}

TEST (SeqStrip, BoundWidgetsShowAndWriteTheirParameters)
{
    StripRig rig;
    auto& p = rig.processor;
    // Set before the binding, so the first block of checks proves that attach itself brings the
    // widgets up to date, without a poll.
    automate (p, "seq_spd", 2.0f);
    automate (p, "groove_amt", 1.2f);
    automate (p, "acc_amt", 0.35f);
    rig.attach();

    EXPECT_EQ (rig.strip.getSpeedBox().getSelectedItemIndex(), 2);
    // A small tolerance, since the value passes through a normalised float on its way from the
    // parameter to the slider.
    EXPECT_NEAR (rig.strip.getGrooveSlider().getValue(), 1.2, 1e-4);
    EXPECT_NEAR (rig.strip.getGrooveSlider().getMaximum(), 1.5, 1e-6) << "the parameter's range";
    EXPECT_NEAR (rig.strip.getAccentSlider().getValue(), 0.35, 1e-4);

    // A choice and a knob turn reach the parameters; automation reaches the widgets.
    qvtest::GestureCounter gestures (p);
    // A box may report its choice asynchronously, so the pending messages are run before the
    // parameter and the gesture count are read.
    rig.strip.getSpeedBox().setSelectedItemIndex (3);
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (plainOf (p, "seq_spd"), 3.0f);
    EXPECT_EQ (gestures.getBegins (parameterOf (p, "seq_spd").getParameterIndex()), 1);

    auto& knob = rig.strip.getAccentSlider();
    const auto c = knob.getLocalBounds().getCentre().toFloat();
    // Two moves of 10 pixels upwards from the centre; y falls towards the top, and going up must
    // raise the value. The exact gain is left open, but knob and parameter have to agree on it.
    qvtest::MouseEvents::drag (knob, { c, c.translated (0.0f, -10.0f), c.translated (0.0f, -20.0f) });
    EXPECT_GT (plainOf (p, "acc_amt"), 0.35f);
    EXPECT_NEAR (plainOf (p, "acc_amt"), knob.getValue(), 1e-4);

    // The wheel steps the boxes.
    auto& size = rig.strip.getSizeBox();
    qvtest::MouseEvents::wheel (size, size.getLocalBounds().getCentre().toFloat(), 0.3f);
    qvtest::MessagePump::dispatchPending();
    // Nothing in this test set the size beforehand, so 14 rests on the parameter's default as well
    // as on the one wheel step.
    EXPECT_EQ (plainOf (p, "seq_size"), 14.0f);

    automate (p, "seq_spd", 0.0f);
    automate (p, "groove_amt", 0.0f);
    // Runs the poller's pass at once, so that the test need not wait for its timer.
    QvAttachmentPoller::pollNow();
    EXPECT_EQ (rig.strip.getSpeedBox().getSelectedItemIndex(), 0);
    EXPECT_EQ (rig.strip.getGrooveSlider().getValue(), 0.0);
}

//==============================================================================
TEST (SeqStripDirection, HostChangesLightTheirButtonALoopTurnLaterAndClicksWriteOneGesture)
{
    StripRig rig;
    auto& p = rig.processor;
    automate (p, "seq_dir", 3.0f);
    rig.attach();
    auto& selector = rig.strip.getDirectionSelector();
    EXPECT_EQ (litDirection (selector), 3) << "lit as bound";

    // Created after the binding, so whatever attach does is not counted.
    qvtest::GestureCounter gestures (p);
    const auto index = parameterOf (p, "seq_dir").getParameterIndex();
    // The steps form one sequence and each starts from where the last one ended. "Click the lit <"
    // relies on the click before it, and the final click on a change made by the host.
    const struct
    {
        const char* what;
        std::function<void()> act;
        int lit;
        // Selects the extra check that the light has not yet moved; a click gets no such check.
        bool fromHost;
        int gestures; // begun and ended around the change
        int changes;  // the host's own change counts; nothing may be written back after it
    } steps[] = {
        { "host 4", [&] { automate (p, "seq_dir", 4.0f); }, 4, true, 0, 1 },
        { "click <", [&] { clickCentre (selector.getButton (1)); }, 1, false, 1, 1 },
        { "click the lit <", [&] { clickCentre (selector.getButton (1)); }, 1, false, 0, 0 },
        { "click R2", [&] { clickCentre (selector.getButton (5)); }, 5, false, 1, 1 },
        { "host 0", [&] { automate (p, "seq_dir", 0.0f); }, 0, true, 0, 1 },
        { "click ><2", [&] { clickCentre (selector.getButton (3)); }, 3, false, 1, 1 },
        { "host 4 again", [&] { automate (p, "seq_dir", 4.0f); }, 4, true, 0, 1 },
        { "click R1, lit by the host", [&] { clickCentre (selector.getButton (4)); }, 4, false, 0, 0 },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        const auto before = litDirection (selector);
        // Cleared just before the action, so the counts below belong to this step alone.
        gestures.reset();
        step.act();
        QvAttachmentPoller::pollNow();
        if (step.fromHost)
        {
            // The poller has already run, yet the light must still be the old one: at "host 4" it
            // stays on 3 until the messages are dispatched.
            EXPECT_EQ (litDirection (selector), before) << "not before the loop turns";
        }
        qvtest::MessagePump::dispatchPending();

        EXPECT_EQ (litDirection (selector), step.lit);
        EXPECT_EQ (selector.getDirectionIndex(), step.lit);
        EXPECT_EQ (plainOf (p, "seq_dir"), (float) step.lit);
        EXPECT_EQ (gestures.getBegins (index), step.gestures);
        EXPECT_EQ (gestures.getEnds (index), step.gestures);
        // Counted after the loop has turned. A host change must leave exactly 1, its own; if
        // lighting the button wrote the value back, a second would appear.
        EXPECT_EQ (gestures.getChanges (index), step.changes);
        EXPECT_LE (gestures.getAllBegins().size(), 1u) << "no other parameter";
    }
}

//==============================================================================
TEST (SeqStripRange, TheStartAndSizeChoicesReachEveryRowOfTheGrid)
{
    qvtest::LoneUnitPanel lone;
    auto& processor = lone.processor;
    auto& unit = lone.panel;
    // Binds the whole unit panel rather than the strip alone, so the range passes through the real
    // panel to the grid.
    unit.attachAll (processor.getValueTreeState());
    auto& strip = unit.getStrip();
    auto& grid = *unit.getGrid();

    // Cases run on one panel without a reset, so each also checks that the steps enabled by the
    // previous case were cleared.
    const struct
    {
        bool byHost;
        int start, size;
    } cases[] = {
        { false, 12, 5 },  // wraps round the end
        { false, 15, 15 }, // every step, from the last
        { false, 3, 0 },   // the first size item: one step
        { true, 0, 15 },
        { true, 10, 9 },
        { true, 15, 0 },
        { false, 0, 7 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.byHost ? "host " : "choice ") + juce::String (c.start) + "/" + juce::String (c.size));
        if (c.byHost)
        {
            automate (processor, "seq_strt", (float) c.start);
            // Both parameters are set before the single poll, so the panel has to settle on the
            // new pair although start and size change together.
            automate (processor, "seq_size", (float) c.size);
            QvAttachmentPoller::pollNow();
        }
        else
        {
            strip.getStartBox().setSelectedItemIndex (c.start);
            strip.getSizeBox().setSelectedItemIndex (c.size);
            qvtest::MessagePump::dispatchPending();
        }

        EXPECT_EQ (plainOf (processor, "seq_strt"), (float) c.start);
        EXPECT_EQ (plainOf (processor, "seq_size"), (float) c.size);
        EXPECT_EQ (strip.getStartBox().getSelectedItemIndex(), c.start);
        EXPECT_EQ (strip.getSizeBox().getSelectedItemIndex(), c.size);
        // The range is kept unwrapped and its end is the last step, not one past it: 12 and 5 give
        // 12 .. 17, while the rows wrap that to 12 .. 15 and 0 .. 1. With size 0 the range has no
        // length, yet one step is enabled.
        EXPECT_EQ (grid.getActiveRange(), juce::Range<int> (c.start, c.start + c.size));
        // Each row is compared against the full list, so a step wrongly left on fails as surely as
        // one missing.
        for (auto* row : grid.getRows())
            EXPECT_EQ (enabledSteps (*row), window (c.start, c.size)) << row->getRowKey();
    }
}

TEST (SeqStripRange, BindingGivesStartThenSizeAndAPatternSwitchMovesBoth)
{
    StripRig rig;
    auto& p = rig.processor;
    automate (p, "seq_strt", 5.0f);
    automate (p, "seq_size", 3.0f);
    rig.attach();
    // Start is bound first, while the size box still has no choice and reads -1; binding the size
    // then completes the pair. The exact list also fixes that no third call follows.
    EXPECT_EQ (rig.unit.ranges, (std::vector<Range> { { 5, -1 }, { 5, 3 } }));

    // Pattern 2 runs 9 .. 11; pattern 0 keeps 5 .. 8.
    auto switchTo = [&] (int pattern)
    {
        // Setting the parameter only asks for the switch, so the loop is pumped until the
        // processor reports the pattern. The result is false when the time limit passes first.
        automate (p, "ptrn_snap", (float) pattern);
        return qvtest::MessagePump::pumpUntil ([&] { return p.getCurrentPattern() == pattern; }, qvtest::MessagePump::eventBoundMs);
    };
    ASSERT_TRUE (switchTo (2));
    // Written after the switch has completed; any earlier, the values would go into pattern 0 and
    // spoil its 5 and 3.
    automate (p, "seq_strt", 9.0f);
    automate (p, "seq_size", 2.0f);
    ASSERT_TRUE (switchTo (0));
    // The pattern number can change before the parameters carry its values, so these are awaited
    // separately, and the poll comes after them.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return plainOf (p, "seq_strt") == 5.0f && plainOf (p, "seq_size") == 3.0f; }, qvtest::MessagePump::eventBoundMs));
    QvAttachmentPoller::pollNow();
    ASSERT_EQ (rig.unit.ranges.back(), Range (5, 3));

    // Emptied so that the last entry can only come from the switch that follows, not from the
    // setup.
    rig.unit.ranges.clear();
    ASSERT_TRUE (switchTo (2));
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return plainOf (p, "seq_strt") == 9.0f && plainOf (p, "seq_size") == 2.0f; }, qvtest::MessagePump::eventBoundMs));
    QvAttachmentPoller::pollNow();
    EXPECT_EQ (rig.strip.getStartBox().getText(), "Strt 10");
    // The texts count from one while the parameters count from zero: 9 reads "Strt 10" and 2 reads
    // "Size 3".
    EXPECT_EQ (rig.strip.getSizeBox().getText(), "Size 3");
    ASSERT_FALSE (rig.unit.ranges.empty());
    // Only the final pair is fixed. Start and size may arrive in separate calls, so a mixed pair
    // on the way is allowed.
    EXPECT_EQ (rig.unit.ranges.back(), Range (9, 2));
}

TEST (SeqStrip, ThePageButtonsCallTheUnitPanelAndAloneNothingIsReached)
{
    StripRig rig;
    rig.attach();
    auto& s = rig.strip;
    clickCentre (s.getArrangerButton());
    clickCentre (s.getToolsButton());
    clickCentre (s.getArrangerButton());
    // The arranger button is a toggle, so its two clicks report true and then false; the tools
    // click between them must not disturb that.
    EXPECT_EQ (rig.unit.arranger, (std::vector<bool> { true, false }));
    EXPECT_EQ (rig.unit.toolsOpened, 1);

    // A strip with no unit panel and no editor above it: clicks and choices reach nothing but the
    // parameters the widgets are bound to.
    QvtrenzoAudioProcessor processor;
    SeqCtrlPanel alone;
    alone.setSize (1000, 40);
    alone.attach (processor.getValueTreeState());
    // Remembered rather than assumed, so the check below holds whichever mode the engine starts
    // in.
    const auto mono = processor.getEngine()->getSequencer().monoMode.load();
    // The list names the base class because the buttons need not share one type.
    for (auto* button : std::initializer_list<juce::Button*> { &alone.getArrangerButton(), &alone.getToolsButton(), &alone.getMonoButton() })
        clickCentre (*button);
    alone.getSizeBox().setSelectedItemIndex (4);
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (plainOf (processor, "seq_size"), 4.0f);
    EXPECT_EQ (processor.getEngine()->getSequencer().monoMode.load(), mono);
    // A marked preset would end in an asterisk, as "Kit*" does further down, so the bare name
    // shows that the Mono click left no mark.
    EXPECT_EQ (processor.presetNameValue.toString(), "Preset");
}

//==============================================================================
namespace
{
/** A processor whose state says Mono is `stored` while its engine runs the other way, as after a
    restore the engine has not followed, under the preset name "Kit". */
void storeMonoAgainstTheEngine (QvtrenzoAudioProcessor& processor, bool stored)
{
    // The tree returned by name shares its data with the state, so writing to it changes the state
    // itself. The null pointer means that no undo step is recorded.
    processor.getValueTreeState().state.getChildWithName ("uistate").setProperty ("monomode", stored ? 1.0 : 0.0, nullptr);
    // Always the opposite of the stored value, so a test can tell whether the engine was set at
    // all: had they agreed, a missing call would go unnoticed.
    processor.getEngine()->getSequencer().monoMode = ! stored;
    processor.presetNameValue = "Kit";
}

bool engineMono (QvtrenzoAudioProcessor& processor)
{
    return processor.getEngine()->getSequencer().monoMode.load();
}
} // namespace

TEST (SeqStripMono, OpeningTheEditorSetsTheEngineFromTheStateAndLeavesThePresetUnmarked)
{
    for (const auto stored : { false, true })
    {
        SCOPED_TRACE (stored ? "stored on" : "stored off");
        // A new processor for each round, so the second does not inherit the engine mode or preset
        // name left by the first.
        QvtrenzoAudioProcessor processor;
        storeMonoAgainstTheEngine (processor, stored);

        qvtest::OpenedEditor editor (processor);
        auto& strip = editor->getMainPanel().getUnitPage()->getStrip();
        EXPECT_EQ (strip.getMonoButton().getToggleState(), stored) << "the switch at once";
        // Still the old mode, as no message loop turn has been asked for since the editor opened.
        // This separates the delayed call from a direct one.
        EXPECT_EQ (engineMono (processor), ! stored) << "the engine a little later";

        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return engineMono (processor) == stored; }, qvtest::MessagePump::eventBoundMs));

        // The mark would come 300 ms after the engine changed: its turn has passed.
        ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (300));
        // Read only after the waiting time, since a name checked at once would be unmarked even if
        // a mark were on its way.
        EXPECT_EQ (processor.presetNameValue.toString(), "Kit");
        EXPECT_EQ (processor.createStateXml().getStringAttribute ("presetName"), "Kit") << "the name saved with the state";
        // Shows that the value flows from state to engine: the stored property must come through
        // unchanged, not be overwritten by the engine's old mode.
        EXPECT_EQ ((double) processor.getValueTreeState().state.getChildWithName ("uistate")["monomode"], stored ? 1.0 : 0.0);
        EXPECT_EQ (strip.getMonoButton().getToggleState(), stored);
    }
}

TEST (SeqStripMono, AClickSetsTheModeAndMarksThePreset)
{
    QvtrenzoAudioProcessor processor;
    storeMonoAgainstTheEngine (processor, true);
    qvtest::OpenedEditor editor (processor);
    auto& mono = editor->getMainPanel().getUnitPage()->getStrip().getMonoButton();
    // Waits until the opening call has switched the engine on. Without it the engine would still
    // be off from the setup, and the check after the click would pass with no effect from the
    // click.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return engineMono (processor); }, qvtest::MessagePump::eventBoundMs));

    clickCentre (mono);
    EXPECT_FALSE (mono.getToggleState());
    // No loop turn lies between the click and this line, so a click sets the engine directly,
    // unlike the opening of an editor.
    EXPECT_FALSE (engineMono (processor)) << "at once";
    EXPECT_EQ ((double) processor.getValueTreeState().state.getChildWithName ("uistate")["monomode"], 0.0);
    // The mark comes with a delay and is therefore awaited. It follows a user's click, whereas the
    // same engine change on opening leaves the name alone.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return processor.presetNameValue.toString() == "Kit*"; }, qvtest::MessagePump::eventBoundMs));
}

TEST (SeqStripLifetime, AnEditorClosedBeforeTheMonoCallLeavesTheEngineAlone)
{
    QvtrenzoAudioProcessor processor;
    // Stored off while the engine runs on, so a call from one of the closed editors would show as
    // the engine turning off.
    storeMonoAgainstTheEngine (processor, false);
    // Closed before the message loop turns: the strip's delay can't have run, however slowly the
    // editor was built (a loop turn in between would race its timer on a slow build).
    for (int round = 0; round < 3; ++round)
        qvtest::OpenedEditor editor (processor);

    // The closed strips' calls would have had their turn, and the mark 300 ms after them.
    ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (SeqCtrlPanel::monoSyncDelayMs));
    ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (300));
    // Still on, against the stored value: none of the three closed editors reached the engine.
    EXPECT_TRUE (engineMono (processor));
    EXPECT_EQ (processor.presetNameValue.toString(), "Kit");

    // A strip that outlives its delay still makes its call.
    qvtest::OpenedEditor editor (processor);
    // The counterpart that gives the check above its meaning: with the same state and an editor
    // kept open, the engine does turn off.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return ! engineMono (processor); }, qvtest::MessagePump::eventBoundMs));
}
