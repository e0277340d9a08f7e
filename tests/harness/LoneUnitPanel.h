#pragma once
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvTrenzo_UnitPanel.h"

#include <vector>

namespace qvtest
{
/** A unit panel on its own, with no editor above it, over a processor's state, at 1000 x 600 and
    not yet bound (attachAll binds it). */
struct LoneUnitPanel
{
    LoneUnitPanel()
        : panel (processor.getValueTreeState(), processor.getPlayingStepValue(), processor.slicePoints,
                 processor.samplePathValue, [] { return std::vector<float>(); }, processor.onsetDetector)
    {
        panel.setSize (1000, 600);
    }

    QvtrenzoAudioProcessor processor;
    QvTrenzo_UnitPanel panel;
};
} // namespace qvtest
