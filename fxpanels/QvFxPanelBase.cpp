#include "fxpanels/QvFxPanelBase.h"

#include "core/QvParamClamp.h"
#include "core/QvParamTable.h"

QvFxPanelBase::QvFxPanelBase (juce::String panelTag, juce::StringArray ids)
    : tag (std::move (panelTag)), parameterIds (std::move (ids))
{
}

QvFxPanelBase::~QvFxPanelBase() = default;

juce::ValueTree QvFxPanelBase::getStateTree()
{
    if (tag.isEmpty())
        return {};

    juce::ValueTree tree (tag);

    for (const auto& id : parameterIds)
    {
        auto* parameter = valueTreeState != nullptr ? valueTreeState->getParameter (id) : nullptr;
        if (parameter == nullptr)
            continue;

        const auto& range = valueTreeState->getParameterRange (id);
        const auto value = (double) range.convertFrom0to1 (parameter->getValue());
        juce::var stored (value);

        // Switches and mode buttons are written as whole numbers.
        switch (QvParamClamp::kindOf (QvParamTable::indexOfId (id.toRawUTF8())))
        {
            case QvParamClamp::Kind::onOff:     stored = value > 0.5 ? 1 : 0; break;
            case QvParamClamp::Kind::modeIndex: stored = juce::roundToInt ((value - range.start) / range.interval); break;
            case QvParamClamp::Kind::value:     break;
        }

        tree.setProperty (juce::Identifier (id), stored, nullptr);
    }

    return tree;
}

void QvFxPanelBase::loadFromTree (const juce::ValueTree& tree)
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

        if (QvParamClamp::kindOf (index) == QvParamClamp::Kind::modeIndex)
            value = range.start + value * range.interval;

        parameter->setValueNotifyingHost (range.convertTo0to1 ((float) value));
    }
}
