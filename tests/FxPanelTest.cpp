/*
 * Builds effect panels on their own, binds them to a real processor's parameters and checks what
 * they show, save, load and draw. A table of expectations drives the tests shared by the bound
 * panels, and special behaviour gets tests of its own. Control runs both ways: mouse and preset
 * input must reach the parameters, and parameter changes must come back to the widgets. The way
 * back is stepped by hand: QvAttachmentPoller::pollNow() brings changed parameters to the widgets,
 * and MessagePump::dispatchPending() runs what was posted for a later loop turn. Checks marked
 * "not yet" stand before such a step.
 */
#include "core/QvAttachmentPoller.h"
#include "core/QvParamClamp.h"
#include "core/QvParamTable.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "fxpanels/QvFxPanel_Comp.h"
#include "fxpanels/QvFxPanel_Convo.h"
#include "fxpanels/QvFxPanel_Delay.h"
#include "fxpanels/QvFxPanel_Drive.h"
#include "fxpanels/QvFxPanel_EQ.h"
#include "fxpanels/QvFxPanel_Gate.h"
#include "fxpanels/QvFxPanel_Lofi.h"
#include "fxpanels/QvFxPanel_ModFX.h"
#include "fxpanels/QvFxPanel_Reverb.h"
#include "PresetHandlerTestSupport.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "harness/CallbackCounts.h"
#include "harness/ComponentSnapshot.h"
#include "harness/GestureCounter.h"
#include "harness/KitLookAsDefault.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/TextRecorder.h"
#include "harness/WavFixtures.h"
#include "laf/QvCLAF_FxOnOffButton.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// The effect panels built alone over a processor's parameters, driven as a user, a host and the
// effect-chain presets drive them.
namespace
{
using Rect = juce::Rectangle<int>;
using Panel = QvFxPanelBase;

// One expected rotary knob. Its position in PanelSpec::knobs has to equal the order in which the
// panel adds its sliders, since the tests pair the two lists by index. Captions could not serve as
// a key: the EQ has three knobs called FREQ.
struct Knob
{
    const char* caption;
    const char* tooltip; // empty: any tooltip of the family's form
    const char* parameterId;
    // Decides several expectations together. A bipolar knob must be a SnapSlider_Center with the
    // QvCLAF_FxKnobBi look and catch 0.5 under the mouse; the others must have the QvCLAF_FxKnob
    // look and turn freely through the centre.
    bool bipolar;
    // Index into the panel's getCellAreas(), counted row by row from the top left. It is kept
    // apart from the knob order because cells can be skipped: the reverb's knobs sit in 0, 2, 3, 4
    // and 5, while cell 1 holds its nested squares.
    int cell;
};

// Plain data about a bound panel, without its C++ class, so that a table entry can be written as a
// braced list. Entry 0 of the tree has to be the on/off property, because the tests start their
// loops at 1 to leave the switch out.
struct PanelSpec
{
    // Serves three purposes: it is the panel's expected tag, the type of the tree it saves and
    // loads, and the key that boundPanel() searches for.
    const char* name;
    const char* title;
    const char* onOffId;
    int accentSlot;
    juce::Point<int> size; // as the effect page places it
    std::vector<Knob> knobs; // in the order the panel sets them up
    /** The tree's properties in order, each with the parameter of the widget that fills it; none
        for the lo-fi mode, which is stored as its button's index. */
    std::vector<std::pair<const char*, const char*>> tree;
};

// Adds to the description the two operations that need the panel's real class. They are stored as
// functions so that panels of different classes fit in one vector.
struct BoundPanel : PanelSpec
{
    std::function<std::unique_ptr<Panel>()> make;
    std::function<void (Panel&, juce::AudioProcessorValueTreeState&)> attach;
};

// Hides the class P behind make and attach. The cast in attach is unchecked, so it may be given
// only a panel that came from make of the same entry; BoundRig keeps to this by taking both from
// one spec.
template <typename P>
BoundPanel bound (PanelSpec spec)
{
    BoundPanel panel;
    // Fills just the PanelSpec part of the object; the two functions below do not depend on it.
    static_cast<PanelSpec&> (panel) = std::move (spec);
    panel.make = [] { return std::make_unique<P>(); };
    panel.attach = [] (Panel& p, juce::AudioProcessorValueTreeState& s) { static_cast<P&> (p).attachParameters (s); };
    return panel;
}

// The table is built on the first call and then handed out by reference, so BoundRig can hold a
// reference to an entry for its whole life. The order matters too: some tests take the comb by
// index 3 and the reverb by index 4.
const std::vector<BoundPanel>& boundPanels()
{
    static const std::vector<BoundPanel> panels {
        bound<QvFxPanel_EQ> ({ "eq", "3 BAND EQ", "fx_eq_onoff", QvColourPalette::fxEq, { 255, 264 },
            { { "LOW", "Low Gain  :  sets the gain of lo band", "fx_eq_logain", true, 0 },
              { "MID", "Mid Gain  :  ", "fx_eq_midgain", true, 1 },
              { "HIGH", "High Gain  :  ", "fx_eq_higain", true, 2 },
              { "FREQ", "Low Freq  :  ", "fx_eq_lofreq", false, 3 },
              { "FREQ", "Mid Freq  :  ", "fx_eq_midfreq", false, 4 },
              { "FREQ", "High Freq  :  ", "fx_eq_hifreq", false, 5 } },
            { { "fx_eq_onoff", "fx_eq_onoff" }, { "fx_eq_logain", "fx_eq_logain" }, { "fx_eq_midgain", "fx_eq_midgain" },
              { "fx_eq_higain", "fx_eq_higain" }, { "fx_eq_lofreq", "fx_eq_lofreq" }, { "fx_eq_midfreq", "fx_eq_midfreq" },
              { "fx_eq_hifreq", "fx_eq_hifreq" } } }),
        bound<QvFxPanel_Comp> ({ "comp", "COMPRESSOR", "fx_comp_onoff", QvColourPalette::fxComp, { 255, 264 },
            { { "THRESH", "Thresh  :  sets the threshold level", "fx_comp_thresh", false, 0 },
              { "RATIO", "Ratio  :  sets the compression ratio", "fx_comp_ratio", false, 1 },
              { "GAIN", "Gain  :  sets the output gain level", "fx_comp_gain", false, 2 },
              { "ATTACK", "Attack  :  sets the attack time", "fx_comp_atk", false, 3 },
              { "RELEASE", "Release  :  sets the release time", "fx_comp_rel", false, 4 },
              { "DRY/WET", "Dry/Wet  :  sets the dry/wet balance", "fx_comp_dw", true, 5 } },
            { { "fx_comp_onoff", "fx_comp_onoff" }, { "fx_comp_thresh", "fx_comp_thresh" }, { "fx_comp_ratio", "fx_comp_ratio" },
              { "fx_comp_gain", "fx_comp_gain" }, { "fx_comp_atk", "fx_comp_atk" }, { "fx_comp_rel", "fx_comp_rel" },
              { "fx_comp_dw", "fx_comp_dw" } } }),
        bound<QvFxPanel_Drive> ({ "drive", "DRIVE", "fx_drive_onoff", QvColourPalette::fxDrive, { 180, 264 },
            { { "DRIVE", "", "fx_drive_drive", false, 0 },
              { "DRY/WET", "Dry/Wet  :  sets the dry/wet balance", "fx_drive_dw", true, 1 },
              { "HP", "", "fx_drive_hp", false, 2 },
              { "LP", "", "fx_drive_lp", false, 3 } },
            // Names and knobs paired in member order (DRIVE, HP, LP, DRY/WET), as stored presets hold them.
            { { "fx_drive_onoff", "fx_drive_onoff" }, { "fx_drive_drive", "fx_drive_drive" }, { "fx_drive_dw", "fx_drive_hp" },
              { "fx_drive_hp", "fx_drive_lp" }, { "fx_drive_lp", "fx_drive_dw" } } }),
        bound<QvFxPanel_ModFX> ({ "comb", "COMB", "fx_comb_onoff", QvColourPalette::fxModFx, { 318, 264 },
            { { "RATE", "Rate  :  sets the modulation speed", "fx_comb_rate", false, 0 },
              { "DEPTH", "Depth  :  sets the modulation depth", "fx_comb_dep", false, 1 },
              { "DELAY", "Delay  :  sets the delay time", "fx_comb_del", false, 2 },
              { "FB", "Feedback  :  sets the feedback level", "fx_comb_fb", false, 3 } },
            { { "fx_comb_onoff", "fx_comb_onoff" }, { "fx_comb_rate", "fx_comb_rate" }, { "fx_comb_dep", "fx_comb_dep" },
              { "fx_comb_del", "fx_comb_del" }, { "fx_comb_fb", "fx_comb_fb" }, { "fx_comb_wave", "fx_comb_wave" },
              { "fx_comb_wid", "fx_comb_wid" }, { "fx_comb_fbp", "fx_comb_fbp" }, { "fx_comb_dw", "fx_comb_dw" } } }),
        bound<QvFxPanel_Reverb> ({ "reverb", "REVERB", "fx_rev_onoff", QvColourPalette::fxReverb, { 280, 264 },
            { { "PRE", "Pre Delay  :  sets the pre delay time", "fx_rev_pre", false, 0 },
              { "DECAY", "Decay  :  ", "fx_rev_dec", false, 2 },
              { "HIDAMP", "HiDump  :  ", "fx_rev_damp", false, 3 },
              { "GAIN", "Gain  :  sets the gain level of wet signal", "fx_rev_gain", false, 4 },
              { "DRY/WET", "Dry/Wet  :  sets the dry/wet balance", "fx_rev_mix", true, 5 } },
            { { "fx_rev_onoff", "fx_rev_onoff" }, { "fx_rev_pre", "fx_rev_pre" }, { "fx_rev_dec", "fx_rev_dec" },
              { "fx_rev_damp", "fx_rev_damp" }, { "fx_rev_gain", "fx_rev_gain" }, { "fx_rev_mix", "fx_rev_mix" } } }),
        bound<QvFxPanel_Lofi> ({ "lofi", "LOFI", "fx_lofi_onoff", QvColourPalette::fxLofi, { 255, 264 },
            { { "BIT", "Bit Depth  :  sets the bit depth", "fx_lofi_bit", false, 1 },
              { "GAIN", "Gain :  sets the gain level of wet signal", "fx_lofi_gain", false, 2 },
              { "HP", "HP  :  sets the cutoff freq of highpass filter", "fx_lofi_hp", false, 3 },
              { "LP", "LP  :  sets the cutoff freq of lowpass filter", "fx_lofi_lp", false, 4 },
              { "DRY/WET", "Dry/Wet  :  sets the dry/wet balance", "fx_lofi_dw", true, 5 } },
            { { "fx_lofi_onoff", "fx_lofi_onoff" }, { "fx_lofi_mode", nullptr }, { "fx_lofi_bit", "fx_lofi_bit" },
              { "fx_lofi_gain", "fx_lofi_gain" }, { "fx_lofi_hp", "fx_lofi_hp" }, { "fx_lofi_lp", "fx_lofi_lp" },
              { "fx_lofi_dw", "fx_lofi_dw" } } }),
        bound<QvFxPanel_Delay> ({ "delay", "DELAY", "fx_delay_onoff", QvColourPalette::fxDelay, { 352, 264 },
            { { "TIME L", "Time Left  :  sets the delay time of left tap", "fx_delay_timel", false, 1 },
              { "TIME R", "Time Right  :  sets the delay time of right tap", "fx_delay_timer", false, 2 },
              { "FB", "Feedback  :  sets the feedback level", "fx_delay_fb", false, 3 },
              { "HP", "HP  :  sets the cutoff frequency of highpass filter", "fx_delay_hp", false, 4 },
              { "LP", "LP  :  sets the cutoff frequency of lowpass filter", "fx_delay_lp", false, 5 },
              { "GAIN", "Gain  :  sets the gain level of wet signal", "fx_delay_gain", false, 6 },
              { "DRY/WET", "Dry/Wet  :  sets the dry/wet balance", "fx_delay_mix", true, 7 } },
            { { "fx_delay_onoff", "fx_delay_onoff" }, { "fx_delay_timel", "fx_delay_timel" }, { "fx_delay_timer", "fx_delay_timer" },
              { "fx_delay_fb", "fx_delay_fb" }, { "fx_delay_hp", "fx_delay_hp" }, { "fx_delay_lp", "fx_delay_lp" },
              { "fx_delay_gain", "fx_delay_gain" }, { "fx_delay_timelsync", "fx_delay_timelsync" },
              { "fx_delay_timersync", "fx_delay_timersync" }, { "fx_delay_fbx", "fx_delay_fbx" }, { "fx_delay_mix", "fx_delay_mix" } } }),
    };
    return panels;
}

// The name has to be one of the table's, because the search result is dereferenced directly.
const BoundPanel& boundPanel (const juce::String& name)
{
    return *std::find_if (boundPanels().begin(), boundPanels().end(), [&] (const BoundPanel& p) { return name == p.name; });
}

/** The panel's rotary knobs in the order it added them. */
std::vector<juce::Slider*> knobsOf (juce::Component& panel)
{
    // The rotary test keeps the comb's linear dry/wet slider out of the list, so the indices here
    // match PanelSpec::knobs. Only direct children are looked at.
    std::vector<juce::Slider*> knobs;
    for (auto* child : panel.getChildren())
        if (auto* slider = dynamic_cast<juce::Slider*> (child); slider != nullptr && slider->isRotary())
            knobs.push_back (slider);
    return knobs;
}

// Gives the first direct child that has both the type and the name, or null. It suits names that
// are unique in a panel; the delay's two "timesync" buttons need delayOptionButtons() instead.
template <typename Widget>
Widget* childNamed (juce::Component& panel, const juce::String& name)
{
    for (auto* child : panel.getChildren())
        if (auto* widget = dynamic_cast<Widget*> (child); widget != nullptr && child->getName() == name)
            return widget;
    return nullptr;
}

// Finds the slider by its style because it has no name to search for. A panel whose sliders are
// all rotary gives null.
juce::Slider* dryWetSliderOf (juce::Component& panel)
{
    for (auto* child : panel.getChildren())
        if (auto* slider = dynamic_cast<juce::Slider*> (child); slider != nullptr && ! slider->isRotary())
            return slider;
    return nullptr;
}

/** A processor's parameters with one panel bound to them. */
struct BoundRig
{
    // Sizes the panel as the effect page would before binding it, so that mouse events land on
    // widgets with real bounds and the attachments start on a laid-out panel.
    explicit BoundRig (const BoundPanel& s) : spec (s), panel (s.make())
    {
        panel->setSize (spec.size.x, spec.size.y);
        spec.attach (*panel, state());
    }

    juce::AudioProcessorValueTreeState& state() { return processor.getValueTreeState(); }

    // Takes the value in the parameter's own units and converts it to the 0 to 1 form that JUCE
    // expects. It writes the parameter alone: the widgets still show the old value until the
    // poller runs, and several tests rely on that gap.
    void set (const juce::String& id, float plainValue)
    {
        auto* parameter = state().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    // The raw value is in the same units as the argument of set(), so the two can be compared
    // directly.
    float get (const juce::String& id) { return state().getRawParameterValue (id)->load(); }

    // JUCE keeps the default in its 0 to 1 form; converting it back makes it comparable with
    // get().
    float defaultOf (const juce::String& id)
    {
        auto* parameter = state().getParameter (id);
        return parameter->convertFrom0to1 (parameter->getDefaultValue());
    }

    /** As a host sets it: from a thread of its own; the widgets follow on the message thread. */
    void automate (const juce::String& id, float plainValue)
    {
        // The join makes sure that the parameter holds the new value on return and keeps the
        // captured references valid. The calling thread is the message thread and is blocked
        // meanwhile, so it handles no widget update until the test polls or pumps.
        std::thread host ([&] { set (id, plainValue); });
        host.join();
    }

    std::vector<juce::Slider*> knobs() { return knobsOf (*panel); }

    // The wanted state is an argument because a negated answer would not do: with some knobs
    // enabled and some not, both knobsEnabled(true) and knobsEnabled(false) are false.
    bool knobsEnabled (bool enabled)
    {
        for (auto* knob : knobs())
            if (knob->isEnabled() != enabled)
                return false;
        return true;
    }

    // The members are built in this order and destroyed in reverse. The processor therefore exists
    // before the panel is made and is still there when the panel and its attachments go.
    const BoundPanel& spec;
    QvtrenzoAudioProcessor processor;
    std::unique_ptr<Panel> panel;
};

// Values may be numbers or text. The tests use both 1 and "1", since a tree read from an XML
// preset carries its properties as text.
juce::ValueTree treeOf (const char* type, std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    juce::ValueTree tree (type);
    for (const auto& [name, value] : properties)
        tree.setProperty (name, value, nullptr);
    return tree;
}

// A knob turned by the mouse: 250 pixels of drag or 0.15 of a wheel unit move it over its whole range.
void dragKnobBy (juce::Slider& knob, float pixels)
{
    // The start point has to lie inside the knob. 5 pixels to the right give 5 / 250 = 0.02 of the
    // range, and a negative distance turns the knob down.
    qvtest::MouseEvents::drag (knob, { { 5.0f, 5.0f }, { 5.0f + pixels, 5.0f } });
}

void wheelKnobBy (juce::Slider& knob, double proportion)
{
    // Turns a share of the range into wheel units: 0.02 needs 0.02 / 0.15, about 0.133 of a unit.
    // Drag and wheel tests can so ask for the same movement.
    qvtest::MouseEvents::wheel (knob, { 5.0f, 5.0f }, (float) (proportion / 0.15));
}

bool noNegativeSize (Rect r)
{
    // Rectangle::isEmpty() would not do here, as it is true for a size of 0 as well as for a
    // negative one, and 0 is allowed.
    return r.getWidth() >= 0 && r.getHeight() >= 0;
}

void keep (const qvtest::ComponentSnapshot& shot, const juce::String& name)
{
    // A picture that cannot be stored is reported under its name, but the test goes on, as EXPECT
    // does not stop it.
    EXPECT_TRUE (shot.keep (name)) << name;
}
} // namespace

//==============================================================================
TEST (FxPanelBase, KnobsAndTheOnOffButtonAreSetUpAndBoundAsEachPanelSays)
{
    const juce::SharedResourcePointer<QvColourPalette> palette;
    const auto light = juce::Colour (0xffe1e1d6);
    const auto caption = juce::Colour (0xff72726c); // the light slot darkened by 0.97

    for (const auto& spec : boundPanels())
    {
        SCOPED_TRACE (spec.name);
        auto panel = spec.make();
        EXPECT_TRUE (panel->isOpaque());
        EXPECT_EQ (panel->getTag(), spec.name);

        auto knobs = knobsOf (*panel);
        ASSERT_EQ (knobs.size(), spec.knobs.size());
        for (size_t i = 0; i < knobs.size(); ++i)
        {
            auto& knob = *knobs[i];
            const auto& expected = spec.knobs[i];
            SCOPED_TRACE (expected.parameterId);
            EXPECT_EQ (knob.getName(), expected.caption);
            if (juce::String (expected.tooltip).isNotEmpty())
                EXPECT_EQ (knob.getTooltip(), expected.tooltip);
            else
                EXPECT_TRUE (knob.getTooltip().matchesWildcard ("?*  :  ?*", false)) << knob.getTooltip();
            EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
            EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
            const auto arc = knob.getRotaryParameters();
            // The angles are 1.2 pi and 2.8 pi, measured clockwise from the top as JUCE does: 216
            // to 504 degrees, a sweep of 288 with a gap of 72 centred at the bottom.
            EXPECT_FLOAT_EQ (arc.startAngleRadians, 3.7699112f);
            EXPECT_FLOAT_EQ (arc.endAngleRadians, 8.7964592f);
            EXPECT_TRUE (arc.stopAtEnd);
            EXPECT_EQ (knob.findColour (juce::Slider::rotarySliderOutlineColourId), juce::Colour (0xff423f3f));
            EXPECT_EQ (knob.findColour (juce::Slider::trackColourId), (*palette)[spec.accentSlot]);
            EXPECT_EQ (knob.findColour (juce::Slider::textBoxTextColourId), caption);
            // Each look is checked for presence and for absence, so the test also fails if one
            // look class came to derive from the other and passed for both.
            EXPECT_EQ (dynamic_cast<QvCLAF_FxKnobBi*> (&knob.getLookAndFeel()) != nullptr, expected.bipolar);
            EXPECT_EQ (dynamic_cast<QvCLAF_FxKnob*> (&knob.getLookAndFeel()) != nullptr, ! expected.bipolar);
            EXPECT_EQ (dynamic_cast<Panel::SnapSlider_Center*> (&knob) != nullptr, expected.bipolar);
            // Unbound, everything starts at 0 and stays usable.
            EXPECT_EQ (knob.getValue(), 0.0);
            EXPECT_TRUE (knob.isEnabled());
        }

        auto& onOff = panel->getOnOffButton();
        EXPECT_EQ (onOff.getTooltip(), "FX On/Off  :  sets fx on/off state");
        EXPECT_TRUE (onOff.getClickingTogglesState());
        EXPECT_NE (dynamic_cast<QvCLAF_FxOnOffButton*> (&onOff.getLookAndFeel()), nullptr);
        for (auto id : { juce::TextButton::buttonOnColourId, juce::TextButton::buttonColourId,
                         juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
            EXPECT_EQ (onOff.findColour (id), light);
        EXPECT_FALSE (onOff.getToggleState());

        // Bound: each knob shows its own parameter, and sits in its cell.
        QvtrenzoAudioProcessor processor;
        auto& state = processor.getValueTreeState();
        for (size_t i = 0; i < spec.knobs.size(); ++i)
        {
            // Every knob gets a value of its own, 0.1 for the first, 0.2 for the second and up to
            // 0.7 for the delay's seventh, so swapped bindings show. The values are written before
            // attach and no poll follows, so binding alone has to bring them to the knobs.
            auto* parameter = state.getParameter (spec.knobs[i].parameterId);
            parameter->setValueNotifyingHost (0.1f + 0.1f * (float) i);
        }
        panel->setSize (spec.size.x, spec.size.y);
        spec.attach (*panel, state);
        for (size_t i = 0; i < knobs.size(); ++i)
        {
            EXPECT_NEAR (knobs[i]->getValue(), 0.1 + 0.1 * (double) i, 1e-6) << spec.knobs[i].parameterId;
            EXPECT_EQ (knobs[i]->getBounds(), panel->getCellAreas()[spec.knobs[i].cell]) << spec.knobs[i].parameterId;
        }
        EXPECT_EQ (onOff.getBounds(), panel->getOnOffArea());
    }
}

// Brings each effect on in four ways, by click, automation, preset load and state restore, and
// switches it off from the host in between. What follows the switch is the enabled state of the
// knobs; their values stay visible throughout.
TEST (FxPanelBase, KnobsShowTheirValuesWhileOffAndComeOnWithTheEffectWhicheverWayItIsSwitched)
{
    for (const auto& spec : boundPanels())
    {
        SCOPED_TRACE (spec.name);
        BoundRig rig (spec);
        for (const auto& knob : spec.knobs)
            rig.set (knob.parameterId, 0.3f);
        QvAttachmentPoller::pollNow();

        auto& onOff = rig.panel->getOnOffButton();
        // Off has to disable the knobs without resetting them. The 0.3 written at the start is
        // therefore looked for again after the host switches the effect off.
        auto expectOff = [&] (const char* after)
        {
            EXPECT_FALSE (onOff.getToggleState()) << after;
            EXPECT_TRUE (rig.knobsEnabled (false)) << after;
            for (auto* knob : rig.knobs())
                EXPECT_NEAR (knob->getValue(), 0.3, 1e-6) << after << ": still shows its value";
        };
        auto switchOff = [&]
        {
            rig.set (spec.onOffId, 0.0f);
            // Without this poll the widgets would still be in their on state, and the next way of
            // switching on would pass without having done anything.
            QvAttachmentPoller::pollNow();
        };

        expectOff ("attachment");

        // JUCE posts this click to the message queue rather than performing it here, so the loop
        // has to run before the new state can be read.
        onOff.triggerClick();
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return onOff.getToggleState(); }, qvtest::MessagePump::eventBoundMs));
        EXPECT_TRUE (rig.knobsEnabled (true)) << "click";
        EXPECT_EQ (rig.get (spec.onOffId), 1.0f);

        switchOff();
        expectOff ("host off");
        rig.automate (spec.onOffId, 1.0f);
        // No pollNow() here: the panel has to notice the automation by itself while the message
        // loop runs, as it would in a host.
        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.knobsEnabled (true); }, qvtest::MessagePump::eventBoundMs)) << "automation";

        switchOff();
        // The tree holds the switch alone, so the load sends the other values to their defaults.
        // The enabled state is read straight afterwards, with neither a poll nor a pump, because
        // the switch has to act within the load.
        rig.panel->loadFromTree (treeOf (spec.name, { { spec.onOffId, "1" } }));
        EXPECT_TRUE (rig.knobsEnabled (true)) << "preset load";
        EXPECT_EQ (rig.get (spec.onOffId), 1.0f);

        juce::MemoryBlock chunk;
        // The state is taken while the effect is on and restored after it was switched off, so the
        // restore has to change something. Its effect on the knobs is waited for with the loop
        // running.
        rig.processor.getStateInformation (chunk);
        switchOff();
        rig.processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.knobsEnabled (true); }, qvtest::MessagePump::eventBoundMs)) << "state restore";
    }
}

TEST (FxPanelBase, TreesReadEachValueByItsParameterAndSaveWhatTheWidgetsShow)
{
    for (const auto& spec : boundPanels())
    {
        SCOPED_TRACE (spec.name);
        BoundRig rig (spec);

        // Untouched widgets save the parameters' values, in the file's order and form.
        for (size_t i = 1; i < spec.tree.size(); ++i)
            if (spec.tree[i].second != nullptr)
                rig.set (spec.tree[i].second, rig.defaultOf (spec.tree[i].second) > 0.5f ? 0.25f : 0.75f);
        rig.set (spec.onOffId, 1.0f);

        // No poll has run since the writes above, so the widgets are behind and the save has to go
        // by the parameters. Each was moved away from its default: one of 0.35 goes to 0.75, one
        // above 0.5 goes to 0.25, so a save of the defaults would fail.
        const auto saved = rig.panel->getStateTree();
        EXPECT_EQ (saved.getType().toString(), spec.name);
        ASSERT_EQ (saved.getNumProperties(), (int) spec.tree.size());
        for (size_t i = 0; i < spec.tree.size(); ++i)
        {
            const auto& [property, parameter] = spec.tree[i];
            EXPECT_EQ (saved.getPropertyName ((int) i).toString(), property);
            if (parameter != nullptr)
            {
                // Equality is exact once the stored value is narrowed to float: saving may not
                // lose any of the parameter's float precision.
                EXPECT_EQ ((float) (double) saved[property], rig.get (parameter)) << property;
            }
        }
        EXPECT_EQ (saved[spec.onOffId].toString(), "1") << "switches are whole numbers";

        // On when above 0, off otherwise.
        const struct
        {
            juce::var stored;
            bool on;
        } onOffCases[] = { { "0.5", true }, { "-1", false }, { juce::var(), false }, { "7", true }, { "nan", false } };
        for (const auto& c : onOffCases)
        {
            // Starts from the opposite of the expected state, so a load that does nothing fails.
            // For "0.5" the parameter begins at 0 and has to end at 1, not at 0.5.
            rig.set (spec.onOffId, c.on ? 0.0f : 1.0f);
            juce::ValueTree tree (spec.name);
            // A void entry stands for a property that is missing from the tree, which is not the
            // same as one present with an empty value.
            if (! c.stored.isVoid())
                tree.setProperty (spec.onOffId, c.stored, nullptr);
            rig.panel->loadFromTree (tree);
            EXPECT_EQ (rig.panel->getOnOffButton().getToggleState(), c.on) << c.stored.toString();
            EXPECT_EQ (rig.get (spec.onOffId), c.on ? 1.0f : 0.0f) << c.stored.toString();
        }

        // Missing, non-numeric and non-finite give the default; numbers are held to the range.
        const struct
        {
            juce::var stored;
            float expected; // < 0: the parameter's default
        } valueCases[] = { { juce::var(), -1.0f }, { "abc", -1.0f }, { "nan", -1.0f }, { "inf", -1.0f },
                           { "7", 1.0f }, { "-3", 0.0f }, { "0.625", 0.625f } };
        for (const auto& c : valueCases)
        {
            juce::ValueTree tree (spec.name);
            // One stored value goes under every property except the switch. In the void case
            // nothing is added, which leaves a valid tree of the right type without properties.
            // The lo-fi mode receives the value too, but the checks below skip it because it has
            // no parameter in the table.
            for (const auto& [property, parameter] : spec.tree)
                if (! c.stored.isVoid() && juce::String (property) != spec.onOffId)
                    tree.setProperty (property, c.stored, nullptr);
            // 0.1 is none of the numbers expected from the stored values 7, -3 and 0.625, so a
            // parameter that the load leaves untouched shows up.
            for (size_t i = 1; i < spec.tree.size(); ++i)
                if (spec.tree[i].second != nullptr)
                    rig.set (spec.tree[i].second, 0.1f);
            rig.panel->loadFromTree (tree);
            QvAttachmentPoller::pollNow();
            qvtest::MessagePump::dispatchPending(); // the reverb hands its knobs over a loop turn later

            for (size_t i = 1; i < spec.tree.size(); ++i)
            {
                const auto parameter = spec.tree[i].second;
                if (parameter == nullptr)
                    continue;
                const auto expected = c.expected < 0.0f ? rig.defaultOf (parameter) : c.expected;
                // A switch cannot keep a number between 0 and 1. From 0.625 or 7 it becomes 1 and
                // from -3 it becomes 0, while a knob gets 0.625, 1 and 0. Where the stored value
                // is missing or unreadable, both kinds take their default.
                const auto isSwitch = QvParamClamp::kindOf (QvParamTable::indexOfId (parameter)) == QvParamClamp::Kind::onOff;
                EXPECT_FLOAT_EQ (rig.get (parameter), isSwitch && c.expected >= 0.0f ? (expected > 0.0f ? 1.0f : 0.0f) : expected)
                    << parameter << " from " << c.stored.toString();
            }
        }

        // An invalid tree changes nothing.
        const auto knob = spec.knobs[0].parameterId;
        rig.set (knob, 0.2f);
        // A default-constructed ValueTree is invalid, unlike a tree of the right type without
        // properties. The latter resets the values to their defaults, as the first case above
        // shows, while this one must leave 0.2 in place.
        rig.panel->loadFromTree ({});
        EXPECT_FLOAT_EQ (rig.get (knob), 0.2f);
    }
}

//==============================================================================
TEST (FxPanelSnap, BipolarKnobsCatchTheCentreUnderTheMouseOnly)
{
    // The window is open at both ends: the float values 0.47 and 0.53 stay as they are, and a
    // value just inside either edge goes to 0.5. The drag modes are varied because JUCE passes
    // notDragging for a wheel turn, which has to snap as well.
    EXPECT_EQ (Panel::SnapSlider_Center().snapValue (0.47f, juce::Slider::absoluteDrag), (double) 0.47f);
    EXPECT_EQ (Panel::SnapSlider_Center().snapValue (0.53f, juce::Slider::absoluteDrag), (double) 0.53f);
    EXPECT_EQ (Panel::SnapSlider_Center().snapValue (0.4700001, juce::Slider::notDragging), 0.5);
    EXPECT_EQ (Panel::SnapSlider_Center().snapValue (0.5299999, juce::Slider::velocityDrag), 0.5);

    for (const auto& spec : boundPanels())
    {
        SCOPED_TRACE (spec.name);
        BoundRig rig (spec);
        // A knob ignores the mouse while its effect is off, so the panel has to be on, and the
        // poll has to have enabled the knobs, before the gestures start.
        rig.set (spec.onOffId, 1.0f);
        QvAttachmentPoller::pollNow();
        const auto knobs = rig.knobs();

        for (size_t i = 0; i < knobs.size(); ++i)
        {
            auto& knob = *knobs[i];
            const auto& expected = spec.knobs[i];
            SCOPED_TRACE (expected.parameterId);
            // Both gestures move the knob from 0.46 by 0.02 to 0.48, which is inside the window. A
            // bipolar knob then has to read exactly 0.5, with a tolerance of 0, while the others
            // stay at 0.48.
            const auto turned = expected.bipolar ? 0.5 : 0.48;

            for (int gesture = 0; gesture < 2; ++gesture)
            {
                // Set again for each gesture, otherwise the wheel would start from where the drag
                // ended. The poll has to follow, because the gesture starts from the value the
                // knob shows.
                rig.set (expected.parameterId, 0.46f);
                QvAttachmentPoller::pollNow();
                if (gesture == 0)
                    dragKnobBy (knob, 5.0f);
                else
                    wheelKnobBy (knob, 0.02);
                EXPECT_NEAR (knob.getValue(), turned, expected.bipolar ? 0.0 : 1e-4) << (gesture == 0 ? "drag" : "wheel");
                EXPECT_NEAR (rig.get (expected.parameterId), turned, 1e-4) << (gesture == 0 ? "drag" : "wheel");
            }

            // Values that come from the parameter or a preset are taken as they are.
            rig.set (expected.parameterId, 0.48f);
            QvAttachmentPoller::pollNow();
            EXPECT_NEAR (knob.getValue(), 0.48, 1e-6);
        }

        // 0.49 is inside the window, so a load that went through the mouse's snapping would give
        // 0.5. The on/off property gets it too and counts as on, being above 0.
        juce::ValueTree tree (spec.name);
        for (const auto& [property, parameter] : spec.tree)
            tree.setProperty (property, 0.49, nullptr);
        rig.panel->loadFromTree (tree);
        // Some panels hand loaded knob values to their parameters a loop turn later, so the
        // parameters can be compared only after this.
        qvtest::MessagePump::dispatchPending();
        for (size_t i = 0; i < knobs.size(); ++i)
        {
            EXPECT_NEAR (knobs[i]->getValue(), 0.49, 1e-6) << spec.knobs[i].parameterId;
            EXPECT_NEAR (rig.get (spec.knobs[i].parameterId), 0.49f, 1e-6f) << spec.knobs[i].parameterId;
        }
    }
}

//==============================================================================
TEST (FxPanelLayout, WorkedSizesGiveTheseRectangles)
{
    // The rectangles are in the panel's own coordinates, the cells in the order of getCellAreas().
    // Columns have an even pitch: the EQ's are 73 wide and start at 14, 91 and 168, which is 77
    // apart with gaps of 4.
    const struct
    {
        const char* name;
        Rect onOff;
        std::vector<Rect> cells;
    } cases[] = {
        { "eq", { 12, 10, 44, 19 }, { { 14, 52, 73, 89 }, { 91, 52, 73, 89 }, { 168, 52, 73, 89 },
                                      { 14, 152, 73, 89 }, { 91, 152, 73, 89 }, { 168, 152, 73, 89 } } },
        { "comp", { 12, 10, 44, 19 }, { { 14, 52, 73, 89 }, { 91, 52, 73, 89 }, { 168, 52, 73, 89 },
                                        { 14, 152, 73, 89 }, { 91, 152, 73, 89 }, { 168, 152, 73, 89 } } },
        { "drive", { 8, 10, 44, 19 }, { { 12, 52, 76, 89 }, { 91, 52, 76, 89 }, { 12, 152, 76, 89 }, { 91, 152, 76, 89 } } },
        { "comb", { 15, 10, 44, 19 }, { { 18, 58, 66, 85 }, { 90, 58, 66, 85 }, { 162, 58, 66, 85 }, { 234, 58, 66, 85 } } },
        { "reverb", { 13, 10, 44, 19 }, { { 13, 52, 81, 89 }, { 99, 52, 81, 89 }, { 185, 52, 81, 89 },
                                          { 13, 152, 81, 89 }, { 99, 152, 81, 89 }, { 185, 152, 81, 89 } } },
        { "lofi", { 12, 10, 44, 19 }, { { 14, 52, 73, 89 }, { 91, 52, 73, 89 }, { 168, 52, 73, 89 },
                                        { 14, 152, 73, 89 }, { 91, 152, 73, 89 }, { 168, 152, 73, 89 } } },
        { "delay", { 17, 10, 44, 19 }, { { 21, 49, 73, 76 }, { 100, 49, 73, 76 }, { 179, 49, 73, 76 }, { 258, 49, 73, 76 },
                                         { 21, 166, 73, 76 }, { 100, 166, 73, 76 }, { 179, 166, 73, 76 }, { 258, 166, 73, 76 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto& spec = *std::find_if (boundPanels().begin(), boundPanels().end(),
                                          [&] (const BoundPanel& p) { return juce::String (p.name) == c.name; });
        // The panel is not bound here, since the layout has to follow from its size alone.
        auto panel = spec.make();
        panel->setSize (spec.size.x, spec.size.y);

        // A frame margin of 5 and a header of 11 % of the 254-pixel-high frame.
        EXPECT_EQ (panel->getPanelArea(), juce::Rectangle<float> (5.0f, 5.0f, (float) spec.size.x - 10.0f, 254.0f));
        EXPECT_NEAR (panel->getHeaderArea().getHeight(), 27.94f, 1e-4f);
        EXPECT_EQ (panel->getOnOffArea(), c.onOff);
        // Stops the test on a wrong count, because the loops below index both lists with the same
        // number.
        ASSERT_EQ (panel->getCellAreas().size(), (int) c.cells.size());
        for (size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ (panel->getCellAreas()[(int) i], c.cells[i]) << i;
        for (size_t i = 0; i < spec.knobs.size(); ++i)
            EXPECT_EQ (knobsOf (*panel)[i]->getBounds(), c.cells[(size_t) spec.knobs[i].cell]) << spec.knobs[i].caption;
    }

    // The comb has a row of option buttons and a linear slider besides its cells. The buttons
    // repeat the columns of the knobs above them: x is 18, 90, 162 and 234 and the width 66 in
    // both rows.
    QvFxPanel_ModFX comb;
    comb.setSize (318, 264);
    const std::vector<Rect> buttons { { 18, 154, 66, 25 }, { 90, 154, 66, 25 }, { 162, 154, 66, 25 }, { 234, 154, 66, 25 } };
    const char* names[] = { "wave", "width", "none", "pol" };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (comb.getButtonAreas()[i], buttons[(size_t) i]);
        EXPECT_EQ (childNamed<juce::TextButton> (comb, names[i])->getBounds(), buttons[(size_t) i]) << names[i];
    }
    EXPECT_EQ (comb.getDryWetArea(), Rect (41, 193, 236, 52));
    EXPECT_EQ (dryWetSliderOf (comb)->getBounds(), Rect (41, 193, 236, 52));

    // The delay's switches under TIME L, TIME R and FB; its labels in the free top-left cell.
    QvFxPanel_Delay delay;
    delay.setSize (352, 264);
    const std::vector<Rect> delayButtons { { 105, 135, 61, 21 }, { 184, 135, 61, 21 }, { 263, 135, 61, 21 } };
    // Counts the option buttons in the order they were added. The check against 3 comes before the
    // arrays are indexed, and the count after the loop catches a button that is absent.
    int shown = 0;
    for (auto* child : delay.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button != &delay.getOnOffButton())
        {
            ASSERT_LT (shown, 3);
            EXPECT_EQ (delay.getButtonAreas()[shown], delayButtons[(size_t) shown]);
            EXPECT_EQ (button->getBounds(), delayButtons[(size_t) shown]) << button->getName();
            ++shown;
        }
    EXPECT_EQ (shown, 3);
    EXPECT_EQ (delay.getTimeLabelAreas()[0], Rect (25, 62, 65, 37));
    EXPECT_EQ (delay.getTimeLabelAreas()[1], Rect (25, 110, 65, 37));
}

TEST (FxPanelLayout, TheModeSelectorPutsItsButtonsInTheCornersUnderItsCaption)
{
    // One selector is placed by its panel, in cell 0. The other is sized directly while its panel
    // keeps no size, which tests the selector's own layout apart from the panel's.
    QvFxPanel_Lofi lofi;
    lofi.setSize (255, 264);
    QvFxPanel_Lofi alone;
    auto& selector100 = alone.getModeSelector();
    selector100.setSize (100, 100);

    const struct
    {
        // The bounds are in the panel's coordinates; the label, inner area and buttons are in the
        // selector's own.
        LofiModeButton& selector;
        Rect bounds, label, inner;
        // The order is top left, top right, bottom left, bottom right. The outer edges end flush
        // with the inner area: in the first case 38 + 27 = 65 = 8 + 57 across and 52 + 32 = 84 =
        // 18 + 66 down, so rounding goes into the gaps between the buttons.
        std::array<Rect, 4> buttons;
    } cases[] = {
        { lofi.getModeSelector(), { 14, 52, 73, 89 }, { 0, 0, 73, 13 }, { 8, 18, 57, 66 },
          { Rect (8, 18, 27, 32), Rect (38, 18, 27, 32), Rect (8, 52, 27, 32), Rect (38, 52, 27, 32) } },
        { selector100, { 0, 0, 100, 100 }, { 0, 0, 100, 15 }, { 11, 22, 78, 71 },
          { Rect (11, 22, 38, 34), Rect (51, 22, 38, 34), Rect (11, 59, 38, 34), Rect (51, 59, 38, 34) } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bounds.toString());
        EXPECT_EQ (c.selector.getBounds(), c.bounds);
        EXPECT_EQ (c.selector.getLabelArea(), c.label);
        EXPECT_EQ (c.selector.getInnerArea(), c.inner);
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ (c.selector.getButtonAreas()[i], c.buttons[i]) << i;
            EXPECT_EQ (c.selector.modeButtons[i].getBounds(), c.buttons[i]) << i;
        }
    }
}

TEST (FxPanelLayout, EmptyAndOnePixelHighPanelsHaveNoNegativeSizes)
{
    // The gate and convolution panels have no table entry because they bind no parameters, but
    // their layout has to hold at these sizes as well.
    std::vector<std::pair<juce::String, std::function<std::unique_ptr<Panel>()>>> makers;
    for (const auto& spec : boundPanels())
        makers.push_back ({ spec.name, spec.make });
    makers.push_back ({ "gate", [] { return std::make_unique<QvFxPanel_Gate>(); } });
    makers.push_back ({ "convo", [] { return std::make_unique<QvFxPanel_Convo>(); } });

    // JUCE calls resized() only when the size changes. The 0 by 0 case can therefore reach the
    // checks without a layout pass, so the areas have to be valid from construction on.
    for (const auto& [name, make] : makers)
        for (const auto& size : { juce::Point<int> (0, 0), juce::Point<int> (255, 1), juce::Point<int> (318, 1) })
        {
            SCOPED_TRACE (name + " " + size.toString());
            auto panel = make();
            panel->setSize (size.x, size.y);
            EXPECT_TRUE (noNegativeSize (panel->getOnOffArea()));
            EXPECT_TRUE (noNegativeSize (panel->getPanelArea().toNearestInt()));
            EXPECT_GE (panel->getHeaderArea().getHeight(), 0.0f);
            for (const auto& cell : panel->getCellAreas())
            {
                // If the 5-pixel margins of the full-size panel were simply taken off a height of
                // 1, the result would be 1 - 10 = -9. The areas have to stop at 0 instead, and
                // exactly 0 is asked for below.
                EXPECT_TRUE (noNegativeSize (cell)) << cell.toString();
                EXPECT_EQ (cell.getHeight(), 0) << cell.toString();
            }
            for (auto* child : panel->getChildren())
            {
                EXPECT_TRUE (noNegativeSize (child->getBounds())) << child->getName();
                EXPECT_EQ (child->getHeight(), 0) << child->getName();
            }
            if (auto* delay = dynamic_cast<QvFxPanel_Delay*> (panel.get()))
            {
                for (const auto& area : delay->getTimeLabelAreas())
                    EXPECT_TRUE (noNegativeSize (area) && area.getHeight() == 0) << area.toString();
            }
            if (auto* comb = dynamic_cast<QvFxPanel_ModFX*> (panel.get()))
            {
                for (const auto& area : comb->getButtonAreas())
                    EXPECT_TRUE (noNegativeSize (area) && area.getHeight() == 0) << area.toString();
                EXPECT_TRUE (noNegativeSize (comb->getDryWetArea()) && comb->getDryWetArea().getHeight() == 0);
            }
            // Painting a degenerate panel draws nothing outside it and does not fail.
            if (! panel->getLocalBounds().isEmpty())
                qvtest::ComponentSnapshot shot (*panel);
        }
}

//==============================================================================
TEST (FxPanelDrive, TheTreePairsNamesWithKnobsInMemberOrderAndLoadsThemBack)
{
    QvtrenzoAudioProcessor processor;
    QvFxPanel_Drive panel;
    panel.attachParameters (processor.getValueTreeState());
    auto* hp = childNamed<juce::Slider> (panel, "HP");
    auto* lp = childNamed<juce::Slider> (panel, "LP");
    auto* dryWet = childNamed<juce::Slider> (panel, "DRY/WET");
    auto* drive = childNamed<juce::Slider> (panel, "DRIVE");

    // Four different values, so that a knob saved under the wrong name can be told apart. No loop
    // turn runs before the save, so the tree has to hold them without one.
    drive->setValue (0.1);
    hp->setValue (0.2);
    lp->setValue (0.7);
    dryWet->setValue (0.9);
    const auto tree = panel.getStateTree();
    EXPECT_NEAR ((double) tree["fx_drive_drive"], 0.1, 1e-6);
    // HP's 0.2 is kept under fx_drive_dw, LP's 0.7 under fx_drive_hp and DRY/WET's 0.9 under
    // fx_drive_lp. Loading uses the same pairing, so changing it on either side would put the
    // values of stored presets on the wrong knobs.
    EXPECT_NEAR ((double) tree["fx_drive_dw"], 0.2, 1e-6);
    EXPECT_NEAR ((double) tree["fx_drive_hp"], 0.7, 1e-6);
    EXPECT_NEAR ((double) tree["fx_drive_lp"], 0.9, 1e-6);

    // Clears the knobs, so that the values checked below can only have come from the tree.
    for (auto* knob : { drive, hp, lp, dryWet })
        knob->setValue (0.0);
    panel.loadFromTree (tree);
    EXPECT_NEAR (hp->getValue(), 0.2, 1e-6);
    EXPECT_NEAR (lp->getValue(), 0.7, 1e-6);
    EXPECT_NEAR (dryWet->getValue(), 0.9, 1e-6);
    auto& state = processor.getValueTreeState();
    // The pairing belongs to the tree alone. Had the property names been taken as parameter ids,
    // fx_drive_hp would read 0.7 here instead of 0.2. No loop turn is needed: this panel's load
    // reaches the parameters at once.
    EXPECT_NEAR (state.getRawParameterValue ("fx_drive_hp")->load(), 0.2f, 1e-6f) << "the knobs bind by parameter";
    EXPECT_NEAR (state.getRawParameterValue ("fx_drive_lp")->load(), 0.7f, 1e-6f);
    EXPECT_NEAR (state.getRawParameterValue ("fx_drive_dw")->load(), 0.9f, 1e-6f);
}

TEST (FxPanelComb, OptionSwitchesWorkWhileOffAndNoneChangesNothing)
{
    const auto& spec = boundPanels()[3];
    BoundRig rig (spec);
    auto& panel = *rig.panel;
    auto* wave = childNamed<juce::TextButton> (panel, "wave");
    auto* width = childNamed<juce::TextButton> (panel, "width");
    auto* none = childNamed<juce::TextButton> (panel, "none");
    auto* pol = childNamed<juce::TextButton> (panel, "pol");
    auto* dryWet = dryWetSliderOf (panel);
    // The pointers are used without further checks from here on, so a widget that is not found has
    // to end the test.
    ASSERT_TRUE (wave != nullptr && width != nullptr && none != nullptr && pol != nullptr && dryWet != nullptr);

    EXPECT_EQ (dryWet->getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (dryWet->getTooltip(), "Dry/Wet  :  sets the dry/wet balance");
    EXPECT_NE (dynamic_cast<QvCLAF_DryWetSlider*> (&dryWet->getLookAndFeel()), nullptr);
    EXPECT_TRUE (dryWet->getName().isEmpty());
    EXPECT_EQ (wave->getTooltip(), "Mod Waveform  :  switches modulation waveforms (sine/triangle)");
    EXPECT_EQ (width->getTooltip(), "Width On/Off  :  toggles modulation offset on/off");
    EXPECT_EQ (pol->getTooltip(), "Feedback Polarity  :  changes feedback polarity(positive/negative)");
    EXPECT_TRUE (none->getTooltip().isEmpty());
    const juce::SharedResourcePointer<QvColourPalette> palette;
    for (auto* button : { wave, width, none, pol })
    {
        // The button's own text is a placeholder; what appears on screen comes from its look, as
        // the "OFF" and "ON" drawn for "none" show further down.
        EXPECT_EQ (button->getButtonText(), "Text");
        EXPECT_TRUE (button->getClickingTogglesState());
        EXPECT_NE (dynamic_cast<QvCLAF_FxButton*> (&button->getLookAndFeel()), nullptr);
        EXPECT_EQ (button->findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffe1e1d6));
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), (*palette)[QvColourPalette::fxModFx]);
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOnId), juce::Colour (0xff121212));
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOffId), juce::Colour (0xff121212));
    }

    // Off: the knobs and the dry/wet slider wait; the switches still work.
    rig.set ("fx_comb_onoff", 0.0f);
    QvAttachmentPoller::pollNow();
    EXPECT_TRUE (rig.knobsEnabled (false));
    EXPECT_FALSE (dryWet->isEnabled());
    const struct
    {
        juce::TextButton* button;
        const char* parameterId;
    } bound[] = { { wave, "fx_comb_wave" }, { width, "fx_comb_wid" }, { pol, "fx_comb_fbp" } };
    for (const auto& b : bound)
    {
        EXPECT_TRUE (b.button->isEnabled()) << b.parameterId;
        // The value to leave is read first, so the test does not depend on which state each switch
        // starts in.
        const auto before = rig.get (b.parameterId);
        b.button->triggerClick();
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return rig.get (b.parameterId) != before; }, qvtest::MessagePump::eventBoundMs)) << b.parameterId;
        EXPECT_EQ (b.button->getToggleState(), rig.get (b.parameterId) > 0.5f);
    }

    // "none" toggles and touches no parameter, property or enabled state.
    std::vector<float> parameters;
    for (auto* parameter : rig.processor.getParameters())
        parameters.push_back (parameter->getValue());
    // The values and the tree are captured after the three switches were flipped, so any
    // difference found later comes from the clicks on "none".
    const auto treeBefore = panel.getStateTree();
    // Paints the button into a recorder and returns the text it drew. Comparing text instead of
    // pixels keeps the check independent of how the font is rendered.
    const auto drawnText = [&]
    {
        const qvtest::KitLookAsDefault kit; // the faces the editor's default look brings
        juce::Image image (juce::Image::ARGB, none->getWidth(), none->getHeight(), true);
        qvtest::TextRecorder recorder (image);
        none->paintEntireComponent (recorder.graphics(), false);
        return recorder.text();
    };
    EXPECT_EQ (drawnText(), "OFF");
    none->triggerClick();
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return none->getToggleState(); }, qvtest::MessagePump::eventBoundMs));
    EXPECT_EQ (drawnText(), "ON") << "a click shows its new state";
    for (size_t i = 0; i < parameters.size(); ++i)
        EXPECT_EQ (rig.processor.getParameters()[(int) i]->getValue(), parameters[i]) << i;
    EXPECT_TRUE (panel.getStateTree().isEquivalentTo (treeBefore));
    EXPECT_TRUE (rig.knobsEnabled (false));
    none->triggerClick();
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return ! none->getToggleState(); }, qvtest::MessagePump::eventBoundMs));
    EXPECT_EQ (drawnText(), "OFF");

    // Polarity goes out as a whole number and comes back through its attachment.
    rig.set ("fx_comb_fbp", 1.0f);
    // The parameter has changed but no poll has run, so the button still shows the old polarity
    // and the save has to go by the parameter.
    const auto saved = panel.getStateTree();
    EXPECT_EQ (saved["fx_comb_fbp"].toString(), "1");
    rig.set ("fx_comb_fbp", 0.0f);
    // Brings the button to its off state first; otherwise its on state after the load would prove
    // nothing.
    QvAttachmentPoller::pollNow();
    EXPECT_FALSE (pol->getToggleState());
    panel.loadFromTree (saved);
    EXPECT_TRUE (pol->getToggleState());
    EXPECT_EQ (rig.get ("fx_comb_fbp"), 1.0f);
}

//==============================================================================
TEST (FxPanelReverb, KnobsTakeALoadAtOnceAndHandItToTheirParametersALoopTurnLater)
{
    const auto& spec = boundPanels()[4];
    BoundRig rig (spec);
    // Decay, damping and gain are left out on purpose of the tree, which makes them fall back to
    // their defaults; the decay knob stands for them below.
    rig.panel->loadFromTree (treeOf ("reverb", { { "fx_rev_onoff", 1 }, { "fx_rev_pre", 0.25 }, { "fx_rev_mix", 0.75 } }));

    auto* pre = childNamed<juce::Slider> (*rig.panel, "PRE");
    EXPECT_NEAR (pre->getValue(), 0.25, 1e-6);
    EXPECT_EQ (rig.get ("fx_rev_onoff"), 1.0f) << "the switch goes at once";
    // The knob already shows 0.25 while its parameter still holds 0. Code that reads the
    // parameters right after a load of this panel sees the old values until the message loop has
    // run.
    EXPECT_EQ (rig.get ("fx_rev_pre"), 0.0f) << "not yet";

    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (rig.get ("fx_rev_pre"), 0.25f);
    EXPECT_EQ (rig.get ("fx_rev_mix"), 0.75f);
    EXPECT_EQ (rig.get ("fx_rev_dec"), rig.defaultOf ("fx_rev_dec")) << "missing: the default";
}

TEST (FxPanelLifetime, AReverbDeletedBeforeItsLoadLandsLeavesTheParameters)
{
    const auto& spec = boundPanels()[4];
    BoundRig rig (spec);
    rig.panel->loadFromTree (treeOf ("reverb", { { "fx_rev_pre", 0.25 }, { "fx_rev_mix", 0.75 } }));
    // Deletes the panel between the load and the loop turn in which the knobs would hand over
    // their values. The pending hand-over has to go with the panel: it may neither run on the
    // deleted object nor change a parameter.
    rig.panel.reset();
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (rig.get ("fx_rev_pre"), 0.0f);
    EXPECT_EQ (rig.get ("fx_rev_mix"), rig.defaultOf ("fx_rev_mix"));
}

TEST (FxPanelReverb, TheFreeCellHoldsNestedSquaresThatCoincideOnASmallPanel)
{
    qvtest::KitLookAsDefault kit;
    const juce::SharedResourcePointer<QvColourPalette> palette;
    const auto accent = (*palette)[QvColourPalette::fxReverb];

    QvFxPanel_Reverb panel;
    panel.setSize (280, 264);
    {
        // Cell (99, 52, 81, 89): the outer square is inset by 8, and each next one by 1 more.
        const qvtest::ComponentSnapshot shot (panel);
        // The outer square starts at 99 + 8 = 107 and 52 + 8 = 60 and is 81 - 16 = 65 wide. A
        // third of that, cut to a whole number, is 21, hence 21 outlines. Row 60 + 36 is half way
        // down, where the scan meets the left edges only: x = 107 to 127 are outline and 128 is
        // free.
        for (int k = 0; k < 21; ++k)
            EXPECT_EQ (shot.at (107 + k, 60 + 36), accent) << "outline " << k;
        EXPECT_NE (shot.at (107 + 21, 60 + 36), accent) << "the innermost is the 21st";
    }

    // At the size of a 0.6 editor the outlines, a pixel apart, stop a third of the way in: the
    // picture keeps a free middle rather than drawing one flat square.
    for (const auto& size : { juce::Point<int> (168, 158), juce::Point<int> (200, 190) })
    {
        SCOPED_TRACE (size.toString());
        panel.setSize (size.x, size.y);
        const qvtest::ComponentSnapshot shot (panel);
        const auto cell = panel.getCellAreas()[1];
        // Works out the inset as a tenth of the cell's width, cut to a whole number, so the
        // samples follow the cell at each size: a width of 81 would give 8.
        const auto inset = (int) (0.1f * (float) cell.getWidth());
        const auto square = cell.reduced (inset);
        ASSERT_GT (square.getWidth(), 30);
        EXPECT_EQ (shot.at (square.getX(), square.getCentreY()), accent) << "the outer outline";
        EXPECT_NE (shot.at (square.getCentreX(), square.getCentreY()), accent) << "a free middle";
        // An eighth of the width left of the centre is three eighths from the edge. That is just
        // past the third where the outlines end, so this point fails if they run on too far.
        EXPECT_NE (shot.at (square.getCentreX() - square.getWidth() / 8, square.getCentreY()), accent) << "a free middle";
    }

    // Cell (10, 6, 9, 10): no inset and no step, so every outline is the cell's own edge.
    panel.setSize (30, 30);
    // The cell is 9 wide from x = 10, so 18 is its last column and 14 its middle. A tenth of 9 is
    // 0.9, which is cut to an inset of 0.
    const qvtest::ComponentSnapshot shot (panel);
    EXPECT_EQ (shot.at (10, 10), accent);
    EXPECT_EQ (shot.at (18, 10), accent);
    EXPECT_NE (shot.at (14, 10), accent) << "nothing inside";
}

//==============================================================================
TEST (FxPanelInert, TheGateAndConvolutionPanelsReachNoParameter)
{
    const struct
    {
        const char* title;
        std::function<std::unique_ptr<Panel>()> make;
        juce::StringArray captions;
    } cases[] = {
        { "NOISE  GATE", [] { return std::make_unique<QvFxPanel_Gate>(); },
          { "THRESH", "LP", "SMOOTH", "ATTACK", "HOLD", "RELEASE" } },
        { "CONVOLUTION", [] { return std::make_unique<QvFxPanel_Convo>(); },
          { "THRESH", "RATIO", "GAIN", "ATTACK", "RELEASE", "MIX" } },
    };

    QvtrenzoAudioProcessor processor;
    // Taken once before either panel is built and compared after both have been handled, so a
    // change made by any of the steps in between is found.
    std::vector<float> parameters;
    for (auto* parameter : processor.getParameters())
        parameters.push_back (parameter->getValue());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        auto panel = c.make();
        panel->setSize (255, 264);
        EXPECT_TRUE (panel->getTag().isEmpty());
        EXPECT_FALSE (panel->getStateTree().isValid());
        // The switch still toggles, but no handler is attached to it, which is why the knobs stay
        // enabled whatever it shows.
        EXPECT_EQ (panel->getOnOffButton().onClick, nullptr);

        const auto knobs = knobsOf (*panel);
        ASSERT_EQ (knobs.size(), 6u);
        for (size_t i = 0; i < knobs.size(); ++i)
        {
            EXPECT_EQ (knobs[i]->getName(), c.captions[(int) i]);
            EXPECT_NE (dynamic_cast<QvCLAF_FxKnob*> (&knobs[i]->getLookAndFeel()), nullptr);
            EXPECT_EQ (knobs[i]->getBounds(), panel->getCellAreas()[(int) i]);
            // 40 pixels are 40 / 250 = 0.16 of the range, comfortably above the 0.1 asked for. The
            // knobs do turn; it is the parameters that must not follow.
            dragKnobBy (*knobs[i], 40.0f);
            EXPECT_GT (knobs[i]->getValue(), 0.1);
        }
        panel->getOnOffButton().triggerClick();
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return panel->getOnOffButton().getToggleState(); }, qvtest::MessagePump::eventBoundMs));
        EXPECT_TRUE (knobs[0]->isEnabled()) << "no enabled state";
        // A valid tree with real parameter ids, so that a panel which passed on whatever it was
        // given would change the EQ's parameters and fail the comparison at the end.
        panel->loadFromTree (treeOf ("eq", { { "fx_eq_onoff", 1 }, { "fx_eq_logain", 0.9 } }));
    }

    QvAttachmentPoller::pollNow();
    for (size_t i = 0; i < parameters.size(); ++i)
        EXPECT_EQ (processor.getParameters()[(int) i]->getValue(), parameters[i]) << i;
}

//==============================================================================
TEST (FxPanelAppearance, EachPanelDrawsItsFrameTitleAndSwitchAtTheEditorsSizes)
{
    qvtest::KitLookAsDefault kit;
    const juce::SharedResourcePointer<QvColourPalette> palette;

    // Brings the table's panels and the two inert ones into one list, so both kinds go through the
    // same drawing checks.
    struct Shown
    {
        const char* name;
        const char* title;
        juce::Point<int> size;
        std::function<std::unique_ptr<Panel>()> make;
    };
    std::vector<Shown> panels;
    for (const auto& spec : boundPanels())
        panels.push_back ({ spec.name, spec.title, spec.size, spec.make });
    panels.push_back ({ "gate", "NOISE  GATE", { 255, 264 }, [] { return std::make_unique<QvFxPanel_Gate>(); } });
    panels.push_back ({ "convo", "CONVOLUTION", { 255, 264 }, [] { return std::make_unique<QvFxPanel_Convo>(); } });

    for (const auto& shown : panels)
        for (const auto scale : { 1.0f, 0.6f })
        {
            // The cast cuts the fraction off: at 0.6 a panel of 255 by 264 becomes 153 by 158.
            const juce::Point<int> size ((int) (scale * (float) shown.size.x), (int) (scale * (float) shown.size.y));
            SCOPED_TRACE (juce::String (shown.name) + " " + size.toString());
            auto panel = shown.make();
            panel->setSize (size.x, size.y);

            const qvtest::ComponentSnapshot shot (*panel);
            // The width is part of the name, as in "fxpanel-eq-255" and "fxpanel-eq-153", so the
            // pictures of the two scales do not replace each other.
            keep (shot, juce::String ("fxpanel-") + shown.name + "-" + juce::String (size.x));

            // The title: every letter in the header band, in the embedded semi-bold face, nothing squeezed out.
            juce::Image image (juce::Image::ARGB, size.x, size.y, true);
            qvtest::TextRecorder recorder (image);
            panel->paintEntireComponent (recorder.graphics(), false);
            const auto header = panel->getHeaderArea();
            // The title is put together from the recorded glyphs, picked by their typeface.
            // Letters left out or replaced to make the text fit would then show up as a different
            // string.
            juce::String title;
            for (const auto& glyph : recorder.glyphs())
                if (glyph.font.getTypefaceName() == "SemiBold") // the switch and the knobs write in "Bold"
                {
                    title << juce::String::charToString (glyph.character);
                    EXPECT_TRUE (header.getX() <= glyph.origin.x && glyph.origin.x < header.getRight()) << glyph.origin.toString();
                    // The origin of a glyph is on its baseline, so the text has to stand on a line
                    // within the header; one pixel below it is allowed for.
                    EXPECT_TRUE (header.getY() < glyph.origin.y && glyph.origin.y <= header.getBottom() + 1.0f)
                        << glyph.origin.toString();
                }
            // The title is compared without its spaces: "3 BAND EQ" has to come out as "3BANDEQ".
            EXPECT_EQ (title, juce::String (shown.title).removeCharacters (" "));

            // The frame in the accent's shades around the header, the switch drawn in its place.
            const auto onOff = panel->getOnOffArea();
            EXPECT_TRUE (shot.hasDrawingIn (onOff)) << "the on/off switch";
            // Leaves out the part of the header that holds the switch, so the switch's own pixels
            // cannot be taken for the title.
            const auto band = header.toNearestInt().withTrimmedLeft (onOff.getRight() + 2);
            EXPECT_TRUE (shot.hasDrawingIn (band)) << "the title band";

            if (juce::String (shown.name) == "reverb")
            {
                EXPECT_TRUE (shot.hasDrawingIn (panel->getCellAreas()[1])) << "the nested squares";
            }
            if (auto* delay = dynamic_cast<QvFxPanel_Delay*> (panel.get()))
                for (const auto& label : delay->getTimeLabelAreas())
                {
                    // Filled in the accent edge to edge, the text in the light colour inside.
                    EXPECT_EQ (shot.at (label.getX() + 1, label.getY() + 1), (*palette)[QvColourPalette::fxDelay]);
                    EXPECT_EQ (shot.at (label.getRight() - 2, label.getBottom() - 2), (*palette)[QvColourPalette::fxDelay]);
                    EXPECT_GT (shot.countDiffering (label, (*palette)[QvColourPalette::fxDelay]), 4) << "the time";
                }
            if (auto* lofi = dynamic_cast<QvFxPanel_Lofi*> (panel.get()))
            {
                auto& selector = lofi->getModeSelector();
                // The label area is in the selector's coordinates, while the picture shows the
                // whole panel, so it has to be moved by the selector's position.
                const auto caption = selector.getLabelArea() + selector.getPosition();
                EXPECT_TRUE (shot.hasDrawingIn (caption)) << "MODE";
                for (auto& button : selector.modeButtons)
                    EXPECT_TRUE (shot.hasDrawingIn (button.getBounds() + selector.getPosition())) << button.getButtonText();
            }
            if (juce::String (shown.name) == "convo")
            {
                // The corner pixel lies outside the frame's margin, so its colour tells whether
                // the panel fills its background before drawing the frame.
                EXPECT_NE (shot.at (0, 0), (*palette)[QvColourPalette::light]) << "no fill under the frame";
            }
            else
            {
                EXPECT_EQ (shot.at (0, 0), (*palette)[QvColourPalette::light]) << "filled";
            }
        }
}

//==============================================================================
TEST (FxPageWhilePlaying, KnobsTurnedAndAPresetLoadedAddNoHeapOperationOrLockToTheAudioCallback)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (rig.startPlaying (fixtures.writeSine ("fx", 220.0, 1.0, 48000.0, 1, 0.9f)));

    // Two counts are made and dropped, so that one-off work of the first callbacks does not enter
    // the figures. The count after them is the baseline, taken before an editor exists.
    for (int warmUp = 0; warmUp < 2; ++warmUp)
        qvtest::countCallbacks (rig, [] {});
    const auto without = qvtest::countCallbacks (rig, [] {});

    qvtest::PresetFolder folder;
    // The preset is incomplete on purpose: the lo-fi and delay elements are empty and others hold
    // a single value, so loading it also goes through the fallback to defaults.
    folder.file ("warm.qvcorvix", "<corvix presetname=\"warm\"><eq fx_eq_logain=\"0.6\"/><comp fx_comp_ratio=\"0.4\"/>"
                                  "<lofi/><drive fx_drive_drive=\"0.3\"/><comb fx_comb_fbp=\"1\"/><delay/>"
                                  "<reverb fx_rev_mix=\"0.55\"/></corvix>");
    // The folder has to be set before the preset menu is built, because the menu finds the files
    // there. The check for one file then makes index 0 in loadPreset(0) a valid choice.
    rig.processor().effectPresetFolder = folder.root.getFullPathName();
    qvtest::OpenedEditor open (rig.processor());
    open->getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::effectTab);
    auto& page = *open->getMainPanel().getEffectPage();
    page.createPresetMenu();
    ASSERT_EQ (page.presetFiles.size(), 1);

    int turn = 0;
    // The function given to countCallbacks() runs on this thread while the audio callbacks are
    // being counted. That turn has risen above 0 at the end shows that the editor was really busy
    // during the count.
    const auto with = qvtest::countCallbacks (rig, [&]
    {
        // Runs through 0.2, 0.25 and so on to 0.55 and then starts again. It differs from the turn
        // before, so setting the knobs is a real change each time.
        const auto value = 0.2 + 0.05 * (double) (turn % 8);
        for (Panel* panel : { (Panel*) &page.eqPanel, (Panel*) &page.compPanel, (Panel*) &page.lofiPanel,
                              (Panel*) &page.drivePanel, (Panel*) &page.modFxPanel, (Panel*) &page.delayPanel,
                              (Panel*) &page.reverbPanel })
            for (auto* knob : knobsOf (*panel))
                knob->setValue (value);
        // The synchronous notification makes the mode change go through the selector's handling
        // within this call, as a user's click would.
        page.lofiPanel.getModeSelector().modeButtons[(size_t) (turn % 4)].setToggleState (true, juce::sendNotificationSync);
        // The host automates a switch from a thread of its own; the panel follows on this one.
        std::thread host ([&] { rig.processor().getValueTreeState().getParameter ("fx_eq_onoff")->setValueNotifyingHost ((float) (turn % 2)); });
        host.join();
        // Turn 0 counts as well, so one preset is loaded even if the measurement ends after a
        // single turn.
        if (turn % 5 == 0)
            page.loadPreset (0);
        // Slider::setValue() notifies its listeners asynchronously. Without this call the knob
        // changes would wait in the queue and not reach the parameters within the turn.
        qvtest::MessagePump::dispatchPending();
        qvtest::ComponentSnapshot shot (*open);
        ++turn;
    });

    EXPECT_GT (turn, 0);
    EXPECT_EQ (without.heapOperations, 0u);
    EXPECT_EQ (with.heapOperations, 0u);
    // Heap operations have to be 0 in both counts, but locks are compared with the baseline: what
    // the callback takes without an editor is accepted, and the editor may add none.
    EXPECT_EQ (with.locks, without.locks);
}

//==============================================================================
namespace
{
/** The index of the one lit mode button; -1 for none, -2 for more than one. */
int litMode (LofiModeButton& selector)
{
    // A second lit button turns the result into -2, and further ones leave it there. With buttons
    // 0 and 2 lit it goes from -1 to 0 to -2.
    int lit = -1;
    for (size_t i = 0; i < selector.modeButtons.size(); ++i)
        if (selector.modeButtons[i].getToggleState())
            lit = lit == -1 ? (int) i : -2;
    return lit;
}

void clickCentre (juce::Component& target)
{
    // The click is complete on return, unlike triggerClick(), so callers read its result without
    // running the message loop.
    qvtest::MouseEvents::click (target, target.getLocalBounds().toFloat().getCentre());
}

// The on/off button is a TextButton too and is left out by its address. The order is sync left,
// sync right, cross feedback; callers depend on it because the two sync buttons have the same
// name.
std::vector<juce::TextButton*> delayOptionButtons (QvFxPanel_Delay& panel)
{
    std::vector<juce::TextButton*> buttons;
    for (auto* child : panel.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button != &panel.getOnOffButton())
            buttons.push_back (button);
    return buttons;
}
} // namespace

TEST (FxPanelLofi, ModeButtonsWriteOnlyANewModeAndFollowTheHostALoopTurnLater)
{
    BoundRig rig (boundPanel ("lofi"));
    auto& panel = static_cast<QvFxPanel_Lofi&> (*rig.panel);
    auto& selector = panel.getModeSelector();
    auto& buttons = selector.modeButtons;
    qvtest::GestureCounter changes (rig.processor);
    // The counter is asked by parameter index, so changes to other parameters do not disturb the
    // count for the mode.
    const auto modeIndex = rig.state().getParameter ("fx_lofi_mode")->getParameterIndex();
    ASSERT_EQ (litMode (selector), 0) << "lit as bound";

    const juce::SharedResourcePointer<QvColourPalette> palette;
    for (auto& button : buttons)
    {
        EXPECT_EQ (button.getTooltip(), "Lofi Mode  :  changes the lofi mode");
        EXPECT_EQ (button.getRadioGroupId(), 1000);
        EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), (*palette)[QvColourPalette::fxLofi].darker (0.1f));
    }

    // The steps build on one another, so their order matters: "click 3 again" needs button 3 lit
    // by the step before. Button i stands for i times 0.3333, so the host's 1.0 lights the last
    // button and is expected to read as 0.9999.
    const struct
    {
        const char* what;
        std::function<void()> act;
        int lit;
        float mode;
        bool writes;
        bool fromHost; // the buttons follow only a loop turn later
    } steps[] = {
        { "click 2", [&] { clickCentre (buttons[1]); }, 1, 0.3333f, true, false },
        { "click 3", [&] { clickCentre (buttons[2]); }, 2, 0.6666f, true, false },
        { "click 4", [&] { clickCentre (buttons[3]); }, 3, 0.9999f, true, false },
        { "click 1", [&] { clickCentre (buttons[0]); }, 0, 0.0f, true, false },
        { "click 3 from 1", [&] { clickCentre (buttons[2]); }, 2, 0.6666f, true, false },
        { "click 3 again", [&] { clickCentre (buttons[2]); }, 2, 0.6666f, false, false },
        // JUCE reports a button its radio group switches off; here the lit one itself.
        { "lit one switched off", [&] { buttons[2].setToggleState (false, juce::sendNotificationSync); }, -1, 0.6666f, false, false },
        { "host 1.0", [&] { rig.automate ("fx_lofi_mode", 1.0f); }, 3, 0.9999f, false, true },
        { "host 0.3333", [&] { rig.automate ("fx_lofi_mode", 0.3333f); }, 1, 0.3333f, false, true },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        const auto before = litMode (selector);
        // Cleared just before the action, so the count covers this step alone.
        changes.reset();
        step.act();
        // The poll passes the host's change on, but the buttons may still not have moved after it.
        // They follow only when the message queue is emptied below.
        QvAttachmentPoller::pollNow();
        if (step.fromHost)
        {
            EXPECT_EQ (litMode (selector), before) << "not yet";
        }
        qvtest::MessagePump::dispatchPending();

        EXPECT_EQ (litMode (selector), step.lit);
        EXPECT_NEAR (rig.get ("fx_lofi_mode"), step.mode, 1e-4f);
        if (! step.fromHost)
        {
            // A step that stays on the current mode, or merely switches the lit button off, must
            // write nothing. Host steps change the parameter themselves, so the count is not
            // compared for them.
            EXPECT_EQ (changes.getChanges (modeIndex), step.writes ? 1 : 0);
        }
        // The tree keeps the button, not the parameter's value.
        EXPECT_EQ (panel.getStateTree()["fx_lofi_mode"].toString(), juce::String (step.lit < 0 ? 2 : step.lit));
    }

    // A stored mode lights its button at once, and the button's click writes the parameter.
    const struct
    {
        juce::var stored;
        int lit;
    } loads[] = { { 2.7, 2 }, { 9, 3 }, { -1, 0 }, { juce::var(), 0 }, { "fast", 0 }, { "1", 1 } };
    for (const auto& load : loads)
    {
        SCOPED_TRACE (load.stored.toString());
        // Lights a button other than the expected one first, so that the load has something to
        // change: button 2 when 1 is expected, otherwise button 1.
        clickCentre (buttons[load.lit == 1 ? 2 : 1]);
        juce::ValueTree tree ("lofi");
        if (! load.stored.isVoid())
            tree.setProperty ("fx_lofi_mode", load.stored, nullptr);
        panel.loadFromTree (tree);
        // No pump before these checks. Fractions are cut off, so 2.7 gives 2 and not 3; 9 and -1
        // are held to the ends 3 and 0, and a missing or unreadable mode gives 0.
        EXPECT_EQ (litMode (selector), load.lit);
        EXPECT_NEAR (rig.get ("fx_lofi_mode"), 0.3333f * (float) load.lit, 1e-4f);
    }

    // A host change not yet shown still counts: the save and the load both see it.
    rig.set ("fx_lofi_mode", 0.6666f);
    EXPECT_EQ (panel.getStateTree()["fx_lofi_mode"].toString(), "2");
    // The parameter goes back to 0 and the buttons are not told. A load that judged by the lit
    // button could take mode 2 for already set and leave the parameter at 0, so it has to look at
    // the parameter.
    rig.set ("fx_lofi_mode", 0.0f);
    panel.loadFromTree (treeOf ("lofi", { { "fx_lofi_mode", 2 } }));
    EXPECT_NEAR (rig.get ("fx_lofi_mode"), 0.6666f, 1e-4f) << "the lit button was stale";

    // Off: the knobs wait, the mode buttons still set the parameter.
    rig.set ("fx_lofi_onoff", 0.0f);
    QvAttachmentPoller::pollNow();
    EXPECT_TRUE (rig.knobsEnabled (false));
    for (auto& button : buttons)
        EXPECT_TRUE (button.isEnabled());
    clickCentre (buttons[3]);
    EXPECT_NEAR (rig.get ("fx_lofi_mode"), 0.9999f, 1e-4f);
}

TEST (FxPanelDelay, TimeLabelsReadTheTimesTheDelayPlaysOrItsNoteValues)
{
    // 102 and 173 ms are the echo times the delay renders at 0.35 and 0.5.
    const struct
    {
        float value;
        bool synced;
        const char* text;
    } readings[] = { { 0.0f, false, "30 ms" }, { 0.35f, false, "102 ms" }, { 0.5f, false, "173 ms" },
                     { 1.0f, false, "1000 ms" }, { 0.0f, true, "1/128" }, { 0.35f, true, "1/16T" },
                     { 0.5f, true, "1/8T" }, { 1.0f, true, "1/1" } };

    // The free readings fit 30 * (1000 / 30) ^ value: 0.5 gives the square root of 30 * 1000,
    // about 173.2, and 0.35 gives about 102.4, both shown without their fraction.
    for (const auto& r : readings)
    {
        SCOPED_TRACE (juce::String (r.value) + (r.synced ? " synced" : " free"));
        EXPECT_EQ (delayTimeText (r.value, r.synced), r.text);

        // Right from the moment the panel is bound, even where the knobs need not move.
        QvtrenzoAudioProcessor processor;
        auto& state = processor.getValueTreeState();
        // Both times get the value, but the line after sets sync for the left side alone. The
        // right label therefore has to show the free time in every case, which catches labels that
        // take the other side's switch.
        for (auto* id : { "fx_delay_timel", "fx_delay_timer" })
            state.getParameter (id)->setValueNotifyingHost (r.value);
        state.getParameter ("fx_delay_timelsync")->setValueNotifyingHost (r.synced ? 1.0f : 0.0f);
        QvFxPanel_Delay panel;
        panel.setSize (352, 264);
        // Binding comes after the parameters are set, and the labels are read with no poll or loop
        // turn in between, so the binding itself has to fill them in.
        panel.attachParameters (state);
        EXPECT_EQ (panel.getTimeTexts()[0], r.text);
        EXPECT_EQ (panel.getTimeTexts()[1], delayTimeText (r.value, false));
    }

    // Values outside 0 to 1 are held to the first or last note value, and NaN gives the first one.
    EXPECT_EQ (delaySyncName (-5.0), "1/128");
    EXPECT_EQ (delaySyncName (std::numeric_limits<double>::quiet_NaN()), "1/128");
    EXPECT_EQ (delaySyncName (7.0), "1/1");
    // The names fit an index of value * 21.9999 cut to a whole number: 0.35 gives 7 for 1/16T, 0.5
    // gives 10 for 1/8T, and this value sits right on the step to 13 for 1/4T, where a small
    // rounding change would show the neighbour.
    EXPECT_EQ (delaySyncName (13.0 / 21.9999), "1/4T");
}

TEST (FxPanelDelay, LabelsFollowTheirKnobsAndSwitchesAndALoadedTreeALoopTurnLater)
{
    BoundRig rig (boundPanel ("delay"));
    auto& panel = static_cast<QvFxPanel_Delay&> (*rig.panel);
    const auto options = delayOptionButtons (panel);
    ASSERT_EQ (options.size(), 3u);
    const juce::StringArray tooltips { "Delay Time Sync Left  :  changes the delay time free/sync state",
                                       "Delay Time Sync Right  :  changes the delay time free/sync state",
                                       "Cross Feedback  :  changes the crossfeedback on/off state" };
    const juce::StringArray names { "timesync", "timesync", "xfb" };
    for (size_t i = 0; i < options.size(); ++i)
    {
        EXPECT_EQ (options[i]->getName(), names[(int) i]);
        EXPECT_EQ (options[i]->getTooltip(), tooltips[(int) i]);
        EXPECT_EQ (options[i]->getButtonText(), "Text");
        EXPECT_NE (dynamic_cast<QvCLAF_FxButton*> (&options[i]->getLookAndFeel()), nullptr);
    }

    using Texts = std::array<juce::String, 2>;
    EXPECT_EQ (panel.getTimeTexts(), (Texts { "102 ms", "102 ms" })) << "the defaults, as bound";
    // The knobs take the mouse only while the effect is on, and one of the steps below drags TIME
    // L.
    rig.set ("fx_delay_onoff", 1.0f);
    QvAttachmentPoller::pollNow();

    // Each step starts from the state the last one left, and the texts are the left and right
    // label. TIME L starts at 0.35; a drag of -400 pixels asks for -1.6 and is held at 0, hence
    // "30 ms". TIME R is at 1.0 from the host step on, so ending its sync shows "1000 ms" instead
    // of "1/1".
    const struct
    {
        const char* what;
        std::function<void()> act;
        Texts texts;
    } steps[] = {
        { "sync right", [&] { clickCentre (*options[1]); }, { "102 ms", "1/16T" } },
        { "host moves TIME R", [&] { rig.automate ("fx_delay_timer", 1.0f); }, { "102 ms", "1/1" } },
        { "TIME L dragged to 0", [&] { dragKnobBy (*rig.knobs()[0], -400.0f); }, { "30 ms", "1/1" } },
        { "sync left", [&] { clickCentre (*options[0]); }, { "1/128", "1/1" } },
        { "cross feedback", [&] { clickCentre (*options[2]); }, { "1/128", "1/1" } },
        { "sync right off", [&] { clickCentre (*options[1]); }, { "1/128", "1000 ms" } },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.act();
        // The poll has to come first: it moves the knobs to the host's values, and the loop turn
        // after it lets the labels follow the knobs.
        QvAttachmentPoller::pollNow();
        qvtest::MessagePump::dispatchPending();
        EXPECT_EQ (panel.getTimeTexts(), step.texts);
    }
    EXPECT_EQ (rig.get ("fx_delay_fbx"), 1.0f);

    // A loaded tree: the switches and their parameters at once, the knobs too but their
    // parameters and labels a loop turn later.
    panel.loadFromTree (treeOf ("delay", { { "fx_delay_onoff", 1 }, { "fx_delay_timel", 0.5 }, { "fx_delay_timelsync", 0 },
                                           { "fx_delay_timer", 0.35 }, { "fx_delay_timersync", 1 } }));
    EXPECT_FALSE (options[0]->getToggleState());
    EXPECT_TRUE (options[1]->getToggleState());
    // The cross feedback was switched on by a step above and is missing from the tree, so going
    // off proves that the load resets it instead of leaving it alone.
    EXPECT_FALSE (options[2]->getToggleState()) << "missing: the default";
    EXPECT_EQ (rig.get ("fx_delay_timelsync"), 0.0f);
    EXPECT_EQ (rig.get ("fx_delay_timersync"), 1.0f);
    EXPECT_NEAR (rig.knobs()[0]->getValue(), 0.5, 1e-6);
    // Still the 0 that the drag left, although the knob already shows 0.5. The switch parameters,
    // in contrast, have changed within the load.
    EXPECT_EQ (rig.get ("fx_delay_timel"), 0.0f) << "not yet";
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (rig.get ("fx_delay_timel"), 0.5f);
    EXPECT_EQ (rig.get ("fx_delay_timer"), 0.35f);
    EXPECT_EQ (panel.getTimeTexts(), (Texts { "173 ms", "1/16T" }));

    // Off: the seven knobs wait, the three switches still work.
    rig.set ("fx_delay_onoff", 0.0f);
    QvAttachmentPoller::pollNow();
    EXPECT_TRUE (rig.knobsEnabled (false));
    const char* optionIds[] = { "fx_delay_timelsync", "fx_delay_timersync", "fx_delay_fbx" };
    for (size_t i = 0; i < options.size(); ++i)
    {
        EXPECT_TRUE (options[i]->isEnabled()) << optionIds[i];
        const auto before = rig.get (optionIds[i]);
        clickCentre (*options[i]);
        // The effect being off disables the knobs alone. The options still write their parameters,
        // directly within the click.
        EXPECT_NE (rig.get (optionIds[i]), before) << optionIds[i];
    }
}

TEST (FxPanelHostile, TreesOfNonsenseLeaveEveryParameterInRange)
{
    // 1e300 is finite as a double but far beyond the range of float, so a test for finite values
    // made before narrowing is not enough to keep it out.
    const juce::var hostile[] = { std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300, "text",
                                  std::numeric_limits<double>::infinity() };
    for (const auto* name : { "lofi", "delay" })
    {
        const auto& spec = boundPanel (name);
        // One rig serves all the values of a panel, so whatever state one load leaves behind is
        // carried into the next.
        BoundRig rig (spec);
        for (const auto& value : hostile)
        {
            SCOPED_TRACE (juce::String (name) + " " + value.toString());
            juce::ValueTree tree (name);
            // The value goes under every property, the on/off switch and the lo-fi mode included.
            for (const auto& [property, parameter] : spec.tree)
                tree.setProperty (property, value, nullptr);
            rig.panel->loadFromTree (tree);
            QvAttachmentPoller::pollNow();
            qvtest::MessagePump::dispatchPending();

            // Looks at all the parameters of the processor, not just the panel's own, so a stray
            // write elsewhere is found too.
            for (auto* parameter : rig.processor.getParameters())
            {
                const auto v = parameter->getValue();
                EXPECT_TRUE (std::isfinite (v) && v >= 0.0f && v <= 1.0f) << parameter->getName (64) << " " << v;
            }
            if (auto* lofi = dynamic_cast<QvFxPanel_Lofi*> (rig.panel.get()))
            {
                // Exactly one mode button has to stay lit: the -1 for none and the -2 for several
                // both fail this test, and so would an index past 3.
                EXPECT_TRUE (juce::isPositiveAndBelow (litMode (lofi->getModeSelector()), 4));
            }
            if (auto* delay = dynamic_cast<QvFxPanel_Delay*> (rig.panel.get()))
            {
                // The labels are made from the loaded values, so they too have to end up as a time
                // in ms or as a note value.
                for (const auto& text : delay->getTimeTexts())
                    EXPECT_TRUE (text.endsWith (" ms") || text.startsWith ("1/")) << text;
            }
        }
    }
}
