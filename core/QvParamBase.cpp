/*
 * Builds the parameters and the state tree, then changes step values in bulk for pattern switches
 * and the edit tools. Parameters are addressed by table index, and a step's index comes from its
 * row and step number. The tools read their options from the "stepctrl" child and the locks from
 * parameters, and write back through setParameterByIndex. The lock flags, row selection and
 * scratch buffer are shared members refilled by each tool that uses them, so two tools must not
 * run at once.
 */
#include "core/QvParamBase.h"
#include "core/QvUiSettings.h"
#include "engine/QvTrenzo_MainEngine.h"
#include <algorithm>

QvParamBase::QvParamBase (juce::AudioProcessor& processor)
    : QvValueTreeHandler (processor)
{
    lastDirValue = juce::String();
    sampleNameValue = "--------";
    thirdValue = false;
    rowRandom.setSeedRandomly();
    walkRandom.setSeedRandomly();
    rowRandom.setSeedRandomly();
}

QvParamBase::~QvParamBase()
{
    // Stops timer 0 while this object's members still exist.
    stopTimer (0);
}

void QvParamBase::createParametersAndState()
{
    parameterIds.clearQuick();

    for (int i = 0; i < QvParamTable::numParameters; ++i)
    {
        const auto& id = paramTable.getId (i);
        const auto& name = paramTable.getName (i);

        auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                              .withLabel (paramTable.getLabel (i))
                              .withMeta (paramTable.isMetaParameter (i))
                              .withAutomatable (true)
                              .withDiscrete (false)
                              .withBoolean (false);

        valueTreeState.createAndAddParameter (std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (
            juce::ParameterID { id, 1 }, name, paramTable.getRange (i), paramTable.getDefault (i), attributes));
        auto& listener = parameterListeners[(size_t) i];
        // The listener reaches its target through these two fields, so both are set before it is
        // registered.
        listener.owner = this;
        listener.index = i;
        valueTreeState.addParameterListener (id, &listener);
        parameterIds.add (id);
        parameterChangedAt (i, paramTable.getDefault (i));
    }

    // Left to itself the value-tree state appends its parameter nodes sorted by ID; listing them
    // in index order keeps saved states in host order.
    juce::ValueTree root ("QVTRENZO");

    for (int i = 0; i < QvParamTable::numParameters; ++i)
        root.appendChild (juce::ValueTree ("PARAM", { { "id", parameterIds[i] },
                                                      { "value", (double) paramTable.getDefault (i) } }),
                          nullptr);

    // Assigning a new tree makes JUCE reconnect each parameter to the PARAM child carrying its ID.
    // The other children are added afterwards because they must go into this tree, not the
    // replaced one.
    valueTreeState.state = root;

    auto& state = valueTreeState.state;
    state.setProperty ("fxorder", qv::defaultFxOrder, nullptr);

    juce::ValueTree stepctrl ("stepctrl");
    for (int i = 0; i < numStepRows; ++i)
        stepctrl.setProperty (randomTargetKeys[i], 0.0, nullptr);
    // The last key, rndrange, is an amount rather than a row flag; 1 means the full range.
    stepctrl.setProperty (randomTargetKeys[numStepRows], 1.0, nullptr);
    for (auto& key : rotateKeys)
        stepctrl.setProperty (key, 0.0, nullptr);
    state.addChild (stepctrl, 0, nullptr);

    state.addChild (QvUiSettings::makeDefaultChild ("uistate"), 1, nullptr);
    state.addChild (QvUiSettings::makeDefaultChild ("groove"), 2, nullptr);
}

//==============================================================================
void QvParamBase::applyPattern (int pattern, bool force)
{
    if (pattern < 0 || (pattern == currentPattern && ! force))
        return;

    // Recorded even when there is no engine to read from, so a later call for the same pattern
    // needs `force` to load its values.
    currentPattern = pattern;

    if (engine == nullptr)
        return;

    const juce::ScopedLock scope (patternLock);
    const auto tree = engine->getPatternTree (pattern);
    const auto& ids = snapStateDefaults->ids;

    // Speed, groove amount and accent amount are global: they stay as they are across patterns.
    for (int k = 0; k < ids.size() - 2; ++k)
    {
        // The loop bound leaves out the last two IDs by position and seq_spd is skipped by name,
        // so reordering the ID list changes what counts as global. A value the pattern tree lacks
        // is written as 0, not as the table default.
        const auto index = parameterIds.indexOf (ids[k]);

        if (index < 0 || ids[k] == "seq_spd")
            continue;

        setParameterByIndex (index, (float) (double) tree.getProperty (juce::Identifier (ids[k]), 0.0));
    }
}

void QvParamBase::copyPattern (int from, int to)
{
    if (engine != nullptr && SeqPatternBank::isValidPattern (from) && SeqPatternBank::isValidPattern (to))
        engine->copyPattern (from, to);
}

//==============================================================================
float QvParamBase::randomValueInRange (juce::Random& generator, float centre, float spread, float low, float high)
{
    if (std::equal_to<float>() (spread, 1.0f))
        return low + generator.nextFloat() * (high - low);

    const auto sign = generator.nextBool() ? 1.0f : -1.0f;
    const auto u = generator.nextFloat();
    // With range 0..1, centre 0.9, spread 0.5, u 0.6 and a positive sign this is 0.9 + 0.3 = 1.2,
    // limited to 1. Values near an edge therefore land exactly on it fairly often.
    return juce::jlimit (low, high, centre + u * (high - low) * spread * sign);
}

void QvParamBase::loadStepLocks()
{
    for (int k = 0; k < (int) stepLocks.size(); ++k)
        stepLocks[(size_t) k] = getParameterByIndex (QvParamTable::firstStepLockIndex + k) > 0.0f;
}

void QvParamBase::loadRowSelection (bool forRandomise)
{
    const auto stepctrl = valueTreeState.state.getChildWithName ("stepctrl");
    const auto& keys = forRandomise ? randomTargetKeys : rotateKeys;

    // If the child or a key is missing the property reads as 0, so the row counts as not selected.
    for (int r = 0; r < numStepRows; ++r)
        rowSelection[(size_t) r] = (double) stepctrl.getProperty (juce::Identifier (keys[r]), 0.0) > 0.0;
}

void QvParamBase::randomiseStepRow (int row, bool reset)
{
    if (row < 0 || row >= numStepRows)
        return;

    // A local selection, so that randomising one row leaves the rowSelection member untouched.
    std::array<bool, numStepRows> rows {};
    rows[(size_t) row] = true;
    randomiseRows (rows, reset);
}

void QvParamBase::randomiseSteps (bool reset)
{
    loadRowSelection (true);
    randomiseRows (rowSelection, reset);
}

void QvParamBase::randomiseRows (const std::array<bool, numStepRows>& rows, bool reset)
{
    beginNewTransaction();
    loadStepLocks();
    rowRandom.setSeedRandomly();

    // The engine's sequence size is one less than the number of steps, hence the + 1. Steps beyond
    // the sequence keep their values; without an engine every step is in reach.
    const auto steps = engine != nullptr ? juce::jlimit (1, qv::numSteps, engine->getCurrentSeqSize() + 1) : qv::numSteps;
    const auto slices = engine != nullptr ? engine->getUsedSliceCount() : 0;
    const auto amount = (float) (double) valueTreeState.state.getChildWithName ("stepctrl").getProperty ("rndrange", 1.0);
    // The power makes the lower part of the amount finer: 0.5 gives a spread of about 0.41. An
    // amount of 1 stays exactly 1, which randomValueInRange needs to switch to a uniform draw.
    const auto spread = std::pow (amount, 1.3f);

    for (int k = 0; k < steps; ++k)
    {
        if (stepLocks[(size_t) k])
            continue;

        for (int r = 0; r < numStepRows; ++r)
        {
            // Without slices there is nothing to choose from, and nothing to reset the row to.
            if (! rows[(size_t) r] || (r == qv::sliceRow && slices == 0))
                continue;

            const auto index = QvParamTable::stepIndex ((qv::StepRow) r, k);
            const auto value = reset ? paramTable.getDefault (index)
                                     : randomStepValue (r, getParameterByIndex (index), spread, slices);
            setParameterByIndex (index, value);
        }
    }
}

float QvParamBase::randomStepValue (int row, float current, float spread, int slices)
{
    const auto top = stepRowTop (row);

    switch (row)
    {
        // Spread 1 makes the draw uniform, so the current slice and the chosen amount have no
        // influence. The 0..1 result is scaled to the last slice: with 8 slices, 0.5 gives 3.5.
        // The caller skips this row when there are no slices, which would scale by -1.
        case qv::sliceRow:   return randomValueInRange (walkRandom, current, 1.0f, 0.0f, 1.0f) * (float) (slices - 1);
        // On about 77% of the time, and the reverse row below about 25%; both ignore the current
        // value and the spread.
        case qv::onOffRow:   return rowRandom.nextFloat() > 0.23f ? 1.0f : 0.0f;
        case qv::reverseRow: return rowRandom.nextFloat() <= 0.25f ? 1.0f : 0.0f;
        case qv::pitchRow:
        // The current value is scaled to 0..1 for the draw and back afterwards.
        case qv::levelRow:   return top * randomValueInRange (walkRandom, current / top, spread, 0.0f, 1.0f);
        default:             return randomValueInRange (walkRandom, current, spread, 0.0f, top);
    }
}

float QvParamBase::stepRowTop (int row) const
{
    // Shape values above the distinct shapes pick at random or from a table: no tool sets them.
    if (row == qv::shapeRow)
        return (float) (qv::numDistinctShapes - 1);

    // The first step's range stands for the whole row.
    return paramTable.getRange (QvParamTable::stepIndex ((qv::StepRow) row, 0)).end;
}

int QvParamBase::rotateSteps (int mode)
{
    beginNewTransaction();
    loadRowSelection (false);

    const auto start = juce::jlimit (0, qv::numSteps - 1, (int) getParameterByIndex (QvParamTable::seqStartIndex));
    const auto size = juce::jlimit (0, qv::numSteps - 1, (int) getParameterByIndex (QvParamTable::seqSizeIndex));
    const auto n = size + 1;
    // Moving by size, one less than the window length n, is the same as moving one step earlier.
    // With size 3 and n 4, mode 0 sends position 1 to (1 + 3) % 4 = 0, and mode 1 sends it to 2.
    // Any other mode shifts by 0 and writes the same values back. In a one-step window both shifts
    // reduce to 0.
    const auto shift = mode == 0 ? juce::jmax (1, size) : (mode == 1 ? 1 : 0);

    std::fill (stepScratch.begin(), stepScratch.end(), 0.0f);

    for (int r = 0; r < numStepRows; ++r)
    {
        if (! rowSelection[(size_t) r])
            continue;

        const auto base = QvParamTable::stepIndex ((qv::StepRow) r, 0);
        auto window = stepScratch.begin() + start;

        // The window may run past the last step and continue at step 0; copying it out in order
        // gives std::rotate one contiguous run.
        for (int j = 0; j < n; ++j)
            window[j] = getParameterByIndex (base + (start + j) % qv::numSteps);

        // The value at window position j moves to (j + shift) mod n.
        std::rotate (window, window + (n - shift % n) % n, window + n);

        for (int j = 0; j < n; ++j)
            setParameterByIndex (base + (start + j) % qv::numSteps, window[j]);
    }

    return n;
}

void QvParamBase::duplicateSteps (int count)
{
    // A count below 1 would divide by zero and one of every step or more leaves no step to write.
    if (count < 1 || count >= qv::numSteps)
        return;

    beginNewTransaction();
    loadStepLocks();
    std::fill (stepScratch.begin(), stepScratch.end(), 0.0f);

    for (int r = 0; r < numStepRows; ++r)
    {
        const auto base = QvParamTable::stepIndex ((qv::StepRow) r, 0);

        for (int j = 0; j < count; ++j)
            stepScratch[(size_t) j] = getParameterByIndex (base + j);

        // The first `count` steps repeat over the rest: with count 3, j = 4 writes step 7 from
        // step 4 % 3 = 1, counting from 0. A locked step is passed over without shifting the
        // repeats after it.
        for (int j = 0; j < qv::numSteps - count; ++j)
            if (! stepLocks[(size_t) (count + j)])
                setParameterByIndex (base + count + j, stepScratch[(size_t) (j % count)]);
    }
}

void QvParamBase::setAllSteps (int row, float amount)
{
    if (row < 0 || row >= numStepRows)
        return;

    beginNewTransaction();
    loadStepLocks();

    // The amount is a fraction of the row's top, so 0.5 sets each unlocked step to half of it.
    const auto value = amount * stepRowTop (row);

    for (int k = 0; k < qv::numSteps; ++k)
        if (! stepLocks[(size_t) k])
            setParameterByIndex (QvParamTable::stepIndex ((qv::StepRow) row, k), value);
}

void QvParamBase::setSlicesInOrder()
{
    beginNewTransaction();

    const auto slices = engine != nullptr ? engine->getUsedSliceCount() : 0;

    // Also keeps the modulo below from dividing by zero.
    if (slices <= 0)
        return;

    // Starts over after the last slice: 3 slices give 0, 1, 2, 0, 1 and so on.
    for (int k = 0; k < qv::numSteps; ++k)
        setParameterByIndex (QvParamTable::stepIndex (qv::sliceRow, k), (float) (k % slices));
}
