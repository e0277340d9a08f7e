#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "core/QvParamTable.h"

class QvTrenzo_MainEngine;

/** Owns the parameters, the state tree with its undo manager, and the slice-playback engine.
    Parameters are exchanged as plain values everywhere. */
class QvValueTreeHandler
{
public:
    explicit QvValueTreeHandler (juce::AudioProcessor& processor);
    virtual ~QvValueTreeHandler();

    virtual juce::AudioProcessorValueTreeState& getValueTreeState() = 0;

    /** Sets parameter `index` through its state-tree node, so the change is undoable, snapped to
        the parameter's step, told to the host and passed to the listeners. */
    void setParameterByIndex (int index, float value);
    float getParameterByIndex (int index) const;
    float getNormalisedParameterByIndex (int index) const;

    void beginNewTransaction();
    void undo();
    void redo();

    /** While it lives, parameter writes stay out of the undo history: a restore is no edit. */
    [[nodiscard]] juce::ScopedValueSetter<bool> pauseUndoRecording() { return { undoPaused, true }; }

    /** Every parameter except the pattern selector back to its default. */
    void resetAllParameters();

    void setGrooveStepLock (int stepIndex, bool locked);
    void setGrooveRandomRange (float value);
    void setFooterPanel (float value);
    void setTabPanel (float value);
    /** The sample browser's preview volume `prevvol` of `uistate`, made a number in 0..1. */
    float getPreviewVolume() const;
    /** Stores the preview volume without undo; the preview takes it at its next poll. */
    void setPreviewVolume (float value);

    juce::UndoManager& getUndoManager() noexcept           { return undoManager; }
    const QvParamTable& getParamTable() const noexcept     { return paramTable; }
    const juce::String& getParameterId (int index) const   { return parameterIds.getReference (index); }
    QvTrenzo_MainEngine* getEngine() const noexcept        { return engine.get(); }

    /** Writes a setting of the state tree's `child`, without undo; nothing when the child is missing. */
    void setUiStateProperty (const juce::Identifier& child, const juce::Identifier& key, double value);

protected:

    // Declared first so that it is destroyed last: it refers to everything else here.
    std::unique_ptr<QvTrenzo_MainEngine> engine;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState valueTreeState;
    QvParamTable paramTable;
    bool initialised = false;
    bool undoPaused = false;
    juce::StringArray parameterIds;
    juce::CriticalSection handlerLock;

    JUCE_DECLARE_NON_COPYABLE (QvValueTreeHandler)
};
