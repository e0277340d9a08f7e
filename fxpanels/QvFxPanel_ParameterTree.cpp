/*
 * Saves and loads a list of parameters without any widgets, going straight to the parameter state.
 * Both directions walk the same ID list and convert between the normalised value, the real value
 * and the stored form, which depends on the parameter's kind. setParameterState() has to supply a
 * state first: without one, saving gives a tree with the tag and no properties, and loading does
 * nothing.
 */
#include "fxpanels/QvFxPanel_ParameterTree.h"

#include "core/QvParamClamp.h"
#include "core/QvParamTable.h"

QvFxPanel_ParameterTree::QvFxPanel_ParameterTree (juce::String panelTag, juce::StringArray ids)
    : QvFxPanelBase (std::move (panelTag)), parameterIds (std::move (ids))
{
}

QvFxPanel_ParameterTree::~QvFxPanel_ParameterTree() = default;

juce::ValueTree QvFxPanel_ParameterTree::getStateTree()
{
    juce::ValueTree tree (getTag());

    for (const auto& id : parameterIds)
    {
        auto* parameter = valueTreeState != nullptr ? valueTreeState->getParameter (id) : nullptr;
        // An ID unknown to the state is left out of the tree, and the rest are still saved.
        if (parameter == nullptr)
            continue;

        const auto& range = valueTreeState->getParameterRange (id);
        const auto value = (double) range.convertFrom0to1 (parameter->getValue());
        juce::var stored (value);

        // Switches and mode buttons are written as whole numbers.
        switch (QvParamClamp::kindOf (QvParamTable::indexOfId (id.toRawUTF8())))
        {
            case QvParamClamp::Kind::onOff:     stored = value > 0.5 ? 1 : 0; break;
            // Stores the step number, not the value: with start 1 and interval 0.5, a value of 2
            // is saved as (2 - 1) / 0.5 = 2.
            case QvParamClamp::Kind::modeIndex: stored = juce::roundToInt ((value - range.start) / range.interval); break;
            case QvParamClamp::Kind::value:     break;
        }

        tree.setProperty (juce::Identifier (id), stored, nullptr);
    }

    return tree;
}

void QvFxPanel_ParameterTree::loadFromTree (const juce::ValueTree& tree)
{
    if (! tree.isValid() || valueTreeState == nullptr)
        return;

    for (const auto& id : parameterIds)
    {
        auto* parameter = valueTreeState->getParameter (id);
        if (parameter == nullptr)
            continue;

        const auto index = QvParamTable::indexOfId (id.toRawUTF8());
        const auto& range = valueTreeState->getParameterRange (id);
        auto value = QvParamClamp::forParameter (index, tree.getProperty (juce::Identifier (id)));

        // Undoes the step number from saving: index 2 with start 1 and interval 0.5 gives 1 + 2 *
        // 0.5 = 2.
        if (QvParamClamp::kindOf (index) == QvParamClamp::Kind::modeIndex)
            value = range.start + value * range.interval;

        // The parameter takes a value from 0 to 1, so the real value is normalised first; the host
        // is told of the change.
        parameter->setValueNotifyingHost (range.convertTo0to1 ((float) value));
    }
}
