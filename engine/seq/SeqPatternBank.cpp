#include "engine/seq/SeqPatternBank.h"

SeqPatternBank::SeqPatternBank()
{
    for (auto& pattern : patterns)
        pattern.tree = defaults->tree.createCopy();

    for (int i = 0; i < numSlices; ++i)
    {
        sliceStart[(size_t) i] = -1.0;
        sliceLength[(size_t) i] = 1000.0;
    }
}

void SeqPatternBank::copyPattern (int from, int to)
{
    if (! isValidPattern (from) || ! isValidPattern (to))
        return;

    const juce::ScopedLock scope (lock);
    auto& source = patterns[(size_t) from];
    auto& target = patterns[(size_t) to];
    target.copyValuesFrom (source);
    target.tree = source.tree.isValid() ? source.tree.createCopy() : juce::ValueTree();
}

juce::ValueTree SeqPatternBank::getPatternTree (int index) const
{
    return isValidPattern (index) ? patterns[(size_t) index].tree : juce::ValueTree();
}

void SeqPatternBank::setPatternFromTree (int index, const juce::ValueTree& tree)
{
    if (! isValidPattern (index))
        return;

    const juce::ScopedLock scope (lock);
    auto& r = patterns[(size_t) index];
    r.tree = tree;

    auto integer = [&tree] (const juce::String& id) { return tree[juce::Identifier (id)].toString().getIntValue(); };
    auto decimal = [&tree] (const juce::String& id) { return tree[juce::Identifier (id)].toString().getDoubleValue(); };

    r.seq_dir = integer ("seq_dir");
    r.seq_strt = integer ("seq_strt");
    r.seq_size = integer ("seq_size");
    r.seq_spd = integer ("seq_spd");
    r.groove_amt = decimal ("groove_amt");
    r.acc_amt = decimal ("acc_amt");

    for (int step = 0; step < numSteps; ++step)
    {
        const auto k = juce::String (step + 1);
        const auto s = (size_t) step;
        r.slice[s] = integer ("grid_slicestep" + k);
        r.subDiv[s] = integer ("grid_sdivstep" + k);
        r.onOff[s] = integer ("grid_onoffstep" + k) != 0;
        r.shape[s] = (int) decimal ("grid_wavestep" + k);
        r.reverse[s] = decimal ("grid_revstep" + k) > 0.0;
        r.pitch[s] = (int) decimal ("grid_pitchstep" + k);
        r.probability[s] = decimal ("grid_probstep" + k);
        r.level[s] = decimal ("grid_volstep" + k);
        r.attack[s] = curves->attack (decimal ("grid_atkstep" + k));
        r.gate[s] = curves->gate (decimal ("grid_decstep" + k));
    }
}

void SeqPatternBank::appendPatternXml (juce::XmlElement& parent) const
{
    const juce::ScopedLock scope (lock);

    for (const auto& pattern : patterns)
        if (pattern.tree.isValid())
            if (auto xml = pattern.tree.createXml())
                parent.addChildElement (xml.release());
}
