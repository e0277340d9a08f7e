/*
 * Keeps each pattern in two forms, a value tree for storage and decoded fields for playback, and
 * changes both together when a pattern is copied or loaded. Copying, loading and exporting hold
 * the lock.
 */
#include "engine/seq/SeqPatternBank.h"

SeqPatternBank::SeqPatternBank()
{
    // A ValueTree is a handle to shared data, so without a copy each, an edit to one pattern would
    // show in all.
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

    // Reading through text decodes a property restored from XML, which is a string, the same way
    // as a numeric one.
    for (int slot = 0; slot < SeqPatternRecord::numSlots; ++slot)
        r.set (slot, tree[juce::Identifier (defaults->ids[slot])].toString().getDoubleValue(), *curves);
}

void SeqPatternBank::appendPatternXml (juce::XmlElement& parent) const
{
    const juce::ScopedLock scope (lock);

    for (const auto& pattern : patterns)
        if (pattern.tree.isValid())
            if (auto xml = pattern.tree.createXml())
                parent.addChildElement (xml.release());
}
