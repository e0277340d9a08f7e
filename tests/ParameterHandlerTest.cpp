/*
 * Runs the parameter base class through a small recording subclass, without the full plug-in
 * processor. Building the handler creates the parameters, then the state tree, and reports each
 * default to the listener. The tests compare those reports, the tree layout and later edits with
 * QvParamTable, which supplies the expected ids, ranges and defaults. Edits by index go through
 * the undo history, while the panel and groove setters write straight to the tree. Each test makes
 * its own handler, and those that count edit calls first clear the ones recorded during creation.
 */
#include "core/QvtrenzoAudioProcessor.h"
#include "engine/QvInternalProcessor.h"
#include <gtest/gtest.h>

namespace
{
// Looked up by id at compile time, so these tests keep pointing at the same parameters if the
// table order changes.
constexpr int sliceStep1 = QvParamTable::indexOfId ("grid_slicestep1"), waveStep1 = QvParamTable::indexOfId ("grid_wavestep1"),
              pitchStep1 = QvParamTable::indexOfId ("grid_pitchstep1"), outGain = QvParamTable::indexOfId ("out_gain");

/** A bare parameter handler that records what its listener is told while the parameters are built. */
class RecordingHandler : public QvInternalProcessor, public QvParamBase
{
public:
    // The last two fields are sampled during the call, because the order in which parameters and
    // tree come into being can't be recovered afterwards.
    struct Call { int index; float value; bool stateExisted; int parametersExisting; };

    // Creation has to run in this constructor's body. By then `calls` exists and virtual calls
    // reach the override below; from a base constructor they would not. The processor base is
    // listed first, so it is already built when QvParamBase receives the reference to it.
    RecordingHandler() : QvParamBase (static_cast<juce::AudioProcessor&> (*this)) { createParametersAndState(); }

    void parameterChangedAt (int index, float value) override
    {
        calls.push_back ({ index, value, valueTreeState.state.isValid(), getParameters().size() });
    }

    std::vector<Call> calls;
};

// Keeps the tree's own property order, so comparing the result with an expected list checks order
// as well as presence.
juce::StringArray propertyNames (const juce::ValueTree& tree)
{
    juce::StringArray names;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.add (tree.getPropertyName (i).toString());
    return names;
}

// Counts from 1 without padding: ("grv_steplock", 15) gives grv_steplock1 to grv_steplock15.
juce::StringArray numbered (const juce::String& prefix, int count)
{
    juce::StringArray names;
    for (int n = 1; n <= count; ++n)
        names.add (prefix + juce::String (n));
    return names;
}
} // namespace

TEST (ParameterHandler, CreationTellsTheListenerEveryDefaultInIndexOrderThenChangesArriveWithTheirIndex)
{
    RecordingHandler handler;
    const QvParamTable table;

    // Fatal on a mismatch, since the loop indexes `calls` by parameter number.
    ASSERT_EQ (handler.calls.size(), (size_t) QvParamTable::numParameters);

    for (int i = 0; i < QvParamTable::numParameters; ++i)
    {
        const auto& call = handler.calls[(size_t) i];
        EXPECT_EQ (call.index, i);
        EXPECT_FLOAT_EQ (call.value, table.getDefault (i));
        EXPECT_FALSE (call.stateExisted) << "the state tree is built after the parameters";
        EXPECT_EQ (call.parametersExisting, i + 1) << "later parameters don't exist yet";
    }

    // A change made through the parameter, as a host makes it, comes with its index and plain value.
    for (const auto index : { 0, pitchStep1, outGain, QvParamTable::numParameters - 1 })
    {
        handler.calls.clear();
        // 0.75 is normalised. Pitch, with range 0..96, becomes 72, and the gain, with range 0..12,
        // becomes 9. None of the four results equals its parameter's default, so a call is due for
        // each.
        handler.getParameters()[index]->setValueNotifyingHost (0.75f);

        ASSERT_EQ (handler.calls.size(), 1u) << table.getId (index);
        EXPECT_EQ (handler.calls[0].index, index);
        const auto range = table.getRange (index);
        EXPECT_FLOAT_EQ (handler.calls[0].value, range.snapToLegalValue (range.convertFrom0to1 (0.75f))) << table.getId (index);
    }
}

TEST (ParameterHandler, DefaultStateTreeHasItsSettingsChildrenFirstThenParametersInIndexOrder)
{
    RecordingHandler handler;
    const auto state = handler.getValueTreeState().state;

    EXPECT_EQ (state.getType().toString(), "QVTRENZO");
    EXPECT_EQ (state.getProperty ("fxorder").toString(), "TB:1 2 3 4 5 6 7");
    // The three settings children shift the parameters, so parameter i is child 3 + i.
    ASSERT_EQ (state.getNumChildren(), 3 + QvParamTable::numParameters);

    const auto stepctrl = state.getChild (0);
    const auto uistate = state.getChild (1);
    const auto groove = state.getChild (2);
    EXPECT_EQ (stepctrl.getType().toString(), "stepctrl");
    EXPECT_EQ (uistate.getType().toString(), "uistate");
    EXPECT_EQ (groove.getType().toString(), "groove");

    const juce::StringArray rows { "slice", "onoff", "div", "shape", "rev", "pitch", "prob", "atk", "gate", "lev" };
    // Builds 21 names in tree order: ten random targets, the random range, then ten rotations.
    juce::StringArray expectedStepctrl;
    for (auto& row : rows) expectedStepctrl.add ("rndtarget_" + row);
    expectedStepctrl.add ("rndrange");
    for (auto& row : rows) expectedStepctrl.add ("rot_" + row);
    EXPECT_EQ (propertyNames (stepctrl), expectedStepctrl);
    EXPECT_EQ ((double) stepctrl["rndrange"], 1.0);
    EXPECT_EQ ((double) stepctrl["rot_lev"], 0.0);

    const juce::StringArray expectedUi { "tab_panel", "footer_panel", "monomode", "prevvol",
                                         "miditrig_onoff", "miditrig_mode", "detector_onoff", "detector_sens" };
    EXPECT_EQ (propertyNames (uistate), expectedUi);
    // Matched to expectedUi by position: monomode and prevvol start at 1, the others at 0.
    const double uiDefaults[] = { 0, 0, 1, 1, 0, 0, 0, 0 };
    for (int i = 0; i < expectedUi.size(); ++i)
    {
        // The type is checked on its own because an integer 0 would also pass the comparison after
        // the cast to double.
        EXPECT_TRUE (uistate[expectedUi[i]].isDouble()) << expectedUi[i];
        EXPECT_EQ ((double) uistate[expectedUi[i]], uiDefaults[i]) << expectedUi[i];
    }

    auto expectedGroove = numbered ("grv_steplock", 15);
    // The range comes before the locks, which makes 16 properties in total.
    expectedGroove.insert (0, "grv_rndrange");
    EXPECT_EQ (propertyNames (groove), expectedGroove);
    EXPECT_FALSE (groove.hasProperty ("grv_steplock16"));

    const QvParamTable table;
    for (int i = 0; i < QvParamTable::numParameters; ++i)
    {
        const auto node = state.getChild (3 + i);
        EXPECT_EQ (node["id"].toString(), table.getId (i));
        EXPECT_FLOAT_EQ ((float) (double) node["value"], table.getDefault (i));
    }
}

TEST (ParameterHandler, SnapStateDefaultsDescribeOnePatternAndAreSharedPerProcess)
{
    juce::SharedResourcePointer<SnapStateDefaults> defaults;
    const QvParamTable table;

    // Ten step families of 16 make 160 entries, followed by six single values: direction, start,
    // size, speed, groove and accent. The lock steps belong to no pattern.
    ASSERT_EQ (defaults->ids.size(), 166);
    EXPECT_EQ (defaults->ids[0], "grid_slicestep1");
    EXPECT_EQ (defaults->ids[159], "grid_volstep16");
    EXPECT_EQ (defaults->ids[163], "seq_spd");
    EXPECT_EQ (defaults->ids[164], "groove_amt");
    EXPECT_EQ (defaults->ids[165], "acc_amt");
    EXPECT_FALSE (defaults->ids.contains ("grid_lockstep1"));
    EXPECT_EQ (defaults->tree.getType().toString(), "snapstate");
    EXPECT_EQ (defaults->tree.getNumProperties(), 166);

    for (int i = 0; i < defaults->ids.size(); ++i)
    {
        EXPECT_FLOAT_EQ (defaults->defaults[i], table.getDefault (table.indexOf (defaults->ids[i])));
        EXPECT_EQ (defaults->tree.getPropertyName (i).toString(), defaults->ids[i]);
    }

    auto first = std::make_unique<RecordingHandler>();
    const juce::SharedResourcePointer<SnapStateDefaults> second;
    // Compares addresses: both pointers must lead to the same object, not to two equal ones. A
    // SharedResourcePointer keeps its object alive as long as one pointer to it remains.
    EXPECT_EQ (&*second, &*defaults);
    first.reset();
    EXPECT_EQ (second->ids.size(), 166) << "survives the first instance";
}

TEST (ParameterHandler, SetByIndexSnapsNotifiesOnceAndUndoes)
{
    RecordingHandler handler;
    handler.calls.clear();

    // The edits up to the undo below all fall into this one transaction, so a single undo takes
    // them back together.
    handler.beginNewTransaction();
    handler.setParameterByIndex (pitchStep1, 47.6f);
    EXPECT_FLOAT_EQ (handler.getParameterByIndex (pitchStep1), 48.0f);
    ASSERT_EQ (handler.calls.size(), 1u);
    EXPECT_EQ (handler.calls[0].index, pitchStep1);
    EXPECT_FLOAT_EQ (handler.calls[0].value, 48.0f) << "the listener hears the snapped value";

    handler.setParameterByIndex (pitchStep1, 60.0f);
    ASSERT_EQ (handler.calls.size(), 2u);
    EXPECT_FLOAT_EQ (handler.calls[1].value, 60.0f);

    handler.setParameterByIndex (pitchStep1, 60.0f);
    EXPECT_EQ (handler.calls.size(), 2u) << "setting the held value notifies nobody";

    // 51 is the top of the 0..51 range, hence exactly 1.0 when normalised.
    handler.setParameterByIndex (waveStep1, 51.0f);
    EXPECT_FLOAT_EQ (handler.getNormalisedParameterByIndex (waveStep1), 1.0f);

    // Returns pitch from 60 to 48, which is both the table default and the snapped result of the
    // first edit, and the wave step from 51 to 0.
    handler.undo();
    EXPECT_FLOAT_EQ (handler.getParameterByIndex (pitchStep1), 48.0f);
    // Undo changes two parameters, so the last two calls are searched without assuming which of
    // them is reported first.
    EXPECT_TRUE (std::any_of (handler.calls.end() - 2, handler.calls.end(), [] (const auto& call)
                             { return call.index == waveStep1 && call.value == 0.0f; }))
        << "undo reaches the listener too";
    EXPECT_FLOAT_EQ (handler.getParameterByIndex (waveStep1), 0.0f);
    EXPECT_FLOAT_EQ (handler.getNormalisedParameterByIndex (waveStep1), 0.0f);

    handler.redo();
    EXPECT_FLOAT_EQ (handler.getParameterByIndex (pitchStep1), 60.0f);
}

TEST (ParameterHandler, ResetRestoresDefaultsButKeepsThePatternSelectorAndUndoesInOneStep)
{
    RecordingHandler handler;
    handler.beginNewTransaction();
    handler.setParameterByIndex (sliceStep1, 3.0f);
    handler.setParameterByIndex (outGain, 6.0f);
    handler.setParameterByIndex (QvParamTable::patternSnapIndex, 7.0f);
    // Separates the edits from the reset. In one shared transaction the undo below would take back
    // the edits too, and the slice step would read 35 instead of 3.
    handler.beginNewTransaction();

    handler.resetAllParameters();
    EXPECT_FLOAT_EQ (handler.getParameterByIndex (sliceStep1), 35.0f);
    EXPECT_FLOAT_EQ (handler.getParameterByIndex (outGain), 0.0f);
    // The selector's own default is 0, so 7 shows that the reset passed over it.
    EXPECT_FLOAT_EQ (handler.getParameterByIndex (QvParamTable::patternSnapIndex), 7.0f);

    handler.undo();
    EXPECT_FLOAT_EQ (handler.getParameterByIndex (sliceStep1), 3.0f);
    EXPECT_FLOAT_EQ (handler.getParameterByIndex (outGain), 6.0f);
}

TEST (ParameterHandler, SettingsSettersWriteTheTreeWithoutUndo)
{
    RecordingHandler handler;
    // A ValueTree is a handle to shared data, so this copy sees what the setters write later.
    auto state = handler.getValueTreeState().state;

    handler.beginNewTransaction();
    // The setter counts steps from 0 and the property names count from 1: index 0 writes
    // grv_steplock1.
    handler.setGrooveStepLock (0, true);
    handler.setGrooveRandomRange (0.25f);
    handler.setFooterPanel (2.0f);
    handler.setTabPanel (1.0f);

    EXPECT_EQ ((double) state.getChildWithName ("groove")["grv_steplock1"], 1.0);
    EXPECT_EQ ((double) state.getChildWithName ("groove")["grv_rndrange"], 0.25);
    EXPECT_EQ ((double) state.getChildWithName ("uistate")["footer_panel"], 2.0);
    EXPECT_EQ ((double) state.getChildWithName ("uistate")["tab_panel"], 1.0);

    // The lock stays at 1 after this, which shows that the write was not recorded in the undo
    // history.
    handler.undo();
    EXPECT_EQ ((double) state.getChildWithName ("groove")["grv_steplock1"], 1.0);
}
