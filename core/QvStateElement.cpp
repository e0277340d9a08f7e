/*
 * Turns the instrument's state into one flat XML element and back. Writing gathers it from the
 * value tree, the processor's fields, the parameters and the pattern bank. Reading checks the tag,
 * then restores settings, sample path, slices and groove locks, next the pattern selector ahead of
 * the other parameters, and the stored patterns last. Patterns are child elements matched to their
 * slots by position, not by name. The processor's `restoring` flag stays up from the accepted tag
 * to the end of the read.
 */
#include "core/QvStateElement.h"
#include "core/QvParamClamp.h"
#include "core/QvUiSettings.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "engine/QvTrenzo_MainEngine.h"
#include <limits>

namespace
{
constexpr int maxNameLength = 256;
constexpr int maxPathLength = 4096;

// A missing attribute is passed on as a void var rather than as empty text, so that absence stays
// distinct from a stored value.
double safeNumber (const juce::XmlElement& element, const juce::String& name, double defaultValue, double low, double high)
{
    const auto stored = element.hasAttribute (name) ? juce::var (element.getStringAttribute (name)) : juce::var();
    return QvParamClamp::number (stored, defaultValue, low, high);
}

// The default stands in only for a missing attribute; one that is present but empty gives empty
// text. A name of 300 characters is cut to 256.
juce::String safeText (const juce::XmlElement& element, const juce::String& name, const juce::String& defaultText, int maxLength)
{
    if (! element.hasAttribute (name))
        return defaultText;

    const auto text = element.getStringAttribute (name);
    return text.length() <= maxLength ? text : text.substring (0, maxLength);
}

// Rounds to float precision, so 0.1 is stored as about 0.1000000015. `read` rounds the settings
// and groove locks the same way, which keeps a value steady over repeated saving and loading.
double asStoredFloat (const juce::var& value)
{
    return (double) (float) value.toString().getDoubleValue();
}

juce::String sliceKey (int n) { return "slice" + juce::String (n); }
} // namespace

//==============================================================================
void QvStateElement::write (juce::XmlElement& element) const
{
    auto& p = processor;
    const auto state = p.getValueTreeState().state;
    const auto groove = state.getChildWithName ("groove");

    element.setAttribute ("pluginVersion", (double) (float) juce::String (JucePlugin_VersionString).getDoubleValue());
    element.setAttribute ("presetName", p.presetNameValue.toString());
    element.setAttribute ("lastPresetFolder", p.lastPresetFolder);
    element.setAttribute ("outlock", p.outlock.load() ? 1 : 0);

    // Goes by stored place, not by table order: "monomode" is written first although the table
    // lists it third.
    for (int place = 0; place < QvUiSettings::numStored; ++place)
    {
        const auto& setting = QvUiSettings::stored (place);
        element.setAttribute (setting.key, asStoredFloat (state.getChildWithName (setting.child)[setting.key]));
    }

    for (int n = 1; n <= QvUiSettings::numGrooveLocks; ++n)
    {
        const auto key = QvUiSettings::grooveLockKey (n);
        element.setAttribute (key, asStoredFloat (groove[juce::Identifier (key)]));
    }

    element.setAttribute ("groovepresetname", p.groovePresetName);
    element.setAttribute ("samplepath", p.samplePathValue.toString());

    const auto& slices = p.slicePoints.tree;
    for (int n = 1; n <= qv::numSlices; ++n)
        element.setAttribute (sliceKey (n), (double) slices[juce::Identifier (sliceKey (n))]);
    element.setAttribute ("sliceEnd", (double) slices["sliceEnd"]);

    element.setAttribute ("fxorder", p.fxOrderValue.toString());
    element.setAttribute ("fxpresetname", p.fxPresetName);

    for (int i = 0; i < QvParamTable::numParameters; ++i)
        element.setAttribute (p.getParameterId (i), (double) p.getParameterByIndex (i));

    element.setAttribute ("lastdir", p.lastDirValue.toString());

    if (auto* engine = p.getEngine())
    {
        // Step changes that arrived off the message thread must be in the patterns we store.
        engine->getSequencer().flushPatternTreeWrites();
        engine->getPatternBank().appendPatternXml (element);
    }
}

//==============================================================================
bool QvStateElement::read (const juce::XmlElement& element)
{
    auto& p = processor;

    // Checked before anything is touched, so a foreign element leaves the processor as it was, its
    // `restoring` and `initialRestore` flags included.
    if (element.getTagName() != p.rootTag)
        return false;

    p.restoring = true;
    auto state = p.getValueTreeState().state;
    auto* engine = p.getEngine();
    const auto& table = p.getParamTable();

    p.presetNameValue = safeText (element, "presetName", "Preset", maxNameLength);

    for (const auto& s : QvUiSettings::settings)
    {
        if (s.storedAt < 0)
            continue;

        const auto value = (double) (float) safeNumber (element, s.key, s.defaultValue, s.low, s.high);
        state.getChildWithName (s.child).setProperty (s.key, value, nullptr);
    }

    const auto uistate = state.getChildWithName ("uistate");
    // Taken from the tree just filled, not from the element, so the engine gets the checked
    // values.
    const auto monoMode = (double) uistate["monomode"] > 0.0;
    const auto triggerOn = (double) uistate["miditrig_onoff"] > 0.0;
    p.midiTriggerOn = triggerOn;

    if (engine != nullptr)
    {
        engine->getSequencer().monoMode = monoMode;
        engine->getMidiTrigger().setEnabled (triggerOn);
        engine->getMidiTrigger().setMode ((int) (double) uistate["miditrig_mode"]);
    }

    p.preview.setVolume ((double) uistate["prevvol"]);

    // A path from another machine is kept as it was stored, so that saving gives it back; the
    // reload treats one that isn't absolute here as missing.
    auto samplePath = safeText (element, "samplepath", {}, maxPathLength);
    // The text was cut at this limit, so a path that reaches it may have lost its end and would
    // name some other file. It is dropped, even if it had exactly 4096 characters.
    if (samplePath.length() >= maxPathLength)
        samplePath = {};
    p.samplePathValue = samplePath;

    if (juce::File::isAbsolutePath (samplePath))
        if (const auto folder = juce::File (samplePath).getParentDirectory(); folder.isDirectory())
            p.setBrowseFolder (folder.getFullPathName());

    // Text that is no number is no slice point (not one at 0); the normaliser drops what is unusable.
    constexpr auto anyLow = std::numeric_limits<double>::lowest(), anyHigh = std::numeric_limits<double>::max();
    // Starts and end are collected first and normalised together, so the tree never receives the
    // raw numbers. A start that is missing or no number enters as -1, the end as 1.
    SlicePointsState::Starts starts {};
    for (int n = 1; n <= qv::numSlices; ++n)
        starts[(size_t) n - 1] = safeNumber (element, sliceKey (n), -1.0, anyLow, anyHigh);
    auto end = safeNumber (element, "sliceEnd", 1.0, anyLow, anyHigh);
    SlicePointsState::normalise (starts, end);

    auto& slices = p.slicePoints.tree;
    for (int n = 1; n <= qv::numSlices; ++n)
        slices.setProperty (juce::Identifier (sliceKey (n)), starts[(size_t) n - 1], nullptr);
    slices.setProperty ("sliceEnd", end, nullptr);

    auto groove = state.getChildWithName ("groove");
    for (int n = 1; n <= QvUiSettings::numGrooveLocks; ++n)
    {
        const auto key = QvUiSettings::grooveLockKey (n);
        groove.setProperty (juce::Identifier (key), (double) (float) safeNumber (element, key, 0.0, 0.0, 1.0), nullptr);
    }

    p.groovePresetName = safeText (element, "groovepresetname", {}, maxNameLength);

    auto parameterValue = [&] (int index)
    {
        // The range both bounds the number and snaps it: with an interval of 1 from 0, a stored
        // 3.4 comes back as 3.
        const auto range = table.getRange (index);
        const auto value = (float) safeNumber (element, table.getId (index), table.getDefault (index), range.start, range.end);
        return range.snapToLegalValue (value);
    };

    // The pattern selector goes first, so every step value that follows lands in its pattern.
    const auto pattern = (int) parameterValue (QvParamTable::patternSnapIndex);
    p.setParameterByIndex (QvParamTable::patternSnapIndex, (float) pattern);
    p.pendingPattern = pattern;
    p.markPatternApplied (pattern);

    const auto initialRestore = p.initialRestore.load();
    // The output lock protects the output parameters from later loads only. The first restore
    // takes them from the element whatever the lock says, since it brings back the lock itself as
    // well.
    const auto keepOutput = ! initialRestore && p.outlock.load();

    for (int i = 0; i < QvParamTable::numParameters; ++i)
    {
        if (i == QvParamTable::patternSnapIndex || (keepOutput && i >= QvParamTable::firstOutputIndex && i <= QvParamTable::lastOutputIndex))
            continue;

        p.setParameterByIndex (i, parameterValue (i));
    }

    // The last folder and the output lock belong to the instance, so a later load leaves them as
    // they are. In a first restore a missing "outlock" means off, while a missing "lastdir" keeps
    // the present folder.
    if (initialRestore)
    {
        if (element.hasAttribute ("lastdir"))
            p.lastDirValue = safeText (element, "lastdir", {}, maxPathLength);

        p.outlock = element.getBoolAttribute ("outlock");
    }

    // An order that doesn't parse is ignored and the current one stays.
    p.setFxOrder (element.getStringAttribute ("fxorder", qv::defaultFxOrder));
    p.fxPresetName = safeText (element, "fxpresetname", {}, maxNameLength);

    if (engine != nullptr)
    {
        int j = 0;
        for (auto* child : element.getChildIterator())
        {
            // Children past the last pattern slot are ignored; with fewer children than slots, the
            // remaining slots are not written here.
            if (j == qv::numPatterns)
                break;

            engine->getPatternBank().setPatternFromTree (j++, normalisePatternTree (juce::ValueTree::fromXml (*child)));
        }
    }

    // Cleared only after an accepted element, so a rejected one doesn't use up the first restore.
    p.initialRestore = false;
    p.restoring = false;
    return true;
}

//==============================================================================
juce::ValueTree QvStateElement::normalisePatternTree (const juce::ValueTree& stored)
{
    const juce::SharedResourcePointer<SnapStateDefaults> defaults;
    const QvParamTable table;
    // The defaults are shared, so the stored values go into a copy. Walking the known ids below,
    // rather than the stored properties, is what keeps unknown entries out.
    auto tree = defaults->tree.createCopy();

    for (const auto& id : defaults->ids)
    {
        const juce::Identifier key (id);
        const auto index = table.indexOf (id);
        const auto range = table.getRange (index);

        if (! stored.hasProperty (key))
            continue;

        const auto& value = stored[key];
        const auto text = value.toString().trim();
        const auto number = text.getDoubleValue();

        // Text without a number also parses as 0, so a zero counts only when the text contains the
        // digit or the value is a bool: "0.0" is accepted, "off" leaves the default.
        if (! std::isfinite (number) || (number == 0.0 && ! text.containsAnyOf ("0") && ! value.isBool()))
            continue;

        // Bounded before snapping: in a range of 0..4 with an interval of 1, a stored 9 becomes 4
        // and 2.6 becomes 3, both written as integers, whereas a stored 3 is kept in the form it
        // came in.
        const auto legal = range.snapToLegalValue (juce::jlimit (range.start, range.end, (float) number));

        // A value already legal keeps its stored form, so what the instrument wrote loads unchanged.
        if (juce::approximatelyEqual ((double) legal, number))
            tree.setProperty (key, value, nullptr);
        else if (range.interval > 0.0f)
            tree.setProperty (key, (int) legal, nullptr);
        else
            tree.setProperty (key, (double) legal, nullptr);
    }

    return tree;
}
