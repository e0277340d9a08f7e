#include "core/QvValueTreeHandler.h"
#include "core/QvUiSettings.h"
#include "engine/QvTrenzo_MainEngine.h"

#include <cmath>

QvValueTreeHandler::QvValueTreeHandler (juce::AudioProcessor& processor)
    : valueTreeState (processor, &undoManager)
{
}

QvValueTreeHandler::~QvValueTreeHandler() = default;

void QvValueTreeHandler::setParameterByIndex (int index, float value)
{
    const auto& id = parameterIds[index];
    // A paused write goes to the parameter's node past the undo manager.
    auto property = undoPaused ? valueTreeState.state.getChildWithProperty ("id", id).getPropertyAsValue ("value", nullptr)
                               : valueTreeState.getParameterAsValue (id);

    // The tree learns of values the host set only on its next flush. Until then it may already
    // hold the value asked for while the parameter holds another, and a write the tree sees as
    // no change would be lost: set such a parameter itself.
    if (auto* parameter = valueTreeState.getParameter (id))
    {
        if ((double) property.getValue() == (double) value
            && parameter->convertFrom0to1 (parameter->getValue()) != value)
        {
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
            return;
        }
    }

    property.setValue ((double) value);
}

float QvValueTreeHandler::getParameterByIndex (int index) const
{
    if (auto* raw = valueTreeState.getRawParameterValue (parameterIds[index]))
        return raw->load();

    return 0.0f;
}

float QvValueTreeHandler::getNormalisedParameterByIndex (int index) const
{
    const auto& id = parameterIds[index];
    const auto node = valueTreeState.state.getChildWithProperty ("id", id);
    const auto plain = (float) (double) node.getProperty ("value", 0.0);

    if (auto* parameter = valueTreeState.getParameter (id))
        return parameter->convertTo0to1 (plain);

    return juce::jlimit (0.0f, 1.0f, plain);
}

void QvValueTreeHandler::beginNewTransaction() { undoManager.beginNewTransaction(); }

void QvValueTreeHandler::undo()
{
    if (undoManager.canUndo())
        undoManager.undo();
}

void QvValueTreeHandler::redo()
{
    if (undoManager.canRedo())
        undoManager.redo();
}

void QvValueTreeHandler::resetAllParameters()
{
    const juce::ScopedLock lock (handlerLock);

    for (int i = 0; i < QvParamTable::numParameters; ++i)
        if (i != QvParamTable::patternSnapIndex)
            setParameterByIndex (i, paramTable.getDefault (i));
}

void QvValueTreeHandler::setUiStateProperty (const juce::Identifier& child, const juce::Identifier& key, double value)
{
    auto tree = valueTreeState.state.getChildWithName (child);

    if (tree.isValid())
        tree.setProperty (key, value, nullptr);
}

void QvValueTreeHandler::setGrooveStepLock (int stepIndex, bool locked)
{
    setUiStateProperty ("groove", QvUiSettings::grooveLockKey (stepIndex + 1), locked ? 1.0 : 0.0);
}

void QvValueTreeHandler::setGrooveRandomRange (float value) { setUiStateProperty ("groove", "grv_rndrange", value); }
void QvValueTreeHandler::setFooterPanel (float value)       { setUiStateProperty ("uistate", "footer_panel", value); }
void QvValueTreeHandler::setTabPanel (float value)          { setUiStateProperty ("uistate", "tab_panel", value); }
void QvValueTreeHandler::setPreviewVolume (float value)     { setUiStateProperty ("uistate", "prevvol", value); }

float QvValueTreeHandler::getPreviewVolume() const
{
    // Host state is outside input: the knob must get a value it can show.
    const auto stored = (double) valueTreeState.state.getChildWithName ("uistate")
                                    .getProperty ("prevvol", QvUiSettings::defaultOf ("prevvol"));
    return std::isfinite (stored) ? (float) juce::jlimit (0.0, 1.0, stored) : (float) QvUiSettings::defaultOf ("prevvol");
}
