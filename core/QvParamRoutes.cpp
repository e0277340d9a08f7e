/*
 * Resolves each parameter's ID at construction into the positions and numbers its handlers need.
 * Three independent lookups fill a route, so one parameter may have a sequencer, an effect and an
 * output destination at once; a chain of tests then picks at most one job for the processor
 * itself. The table must be constructed first, because its IDs are read here.
 */
#include "core/QvParamRoutes.h"
#include "engine/QvTrenzo_MainOutProc.h"
#include "engine/seq/SeqParamIdList.h"

QvParamRoutes::QvParamRoutes (const QvParamTable& table, const qvFxMainEngine& effects)
{
    const juce::SharedResourcePointer<SeqParamIdList> sequencerIds;

    for (int index = 0; index < QvParamTable::numParameters; ++index)
    {
        const auto& id = table.getId (index);
        auto& route = routes[(size_t) index];

        route.sequencerPosition = sequencerIds->indexOf (id);
        route.effect = effects.fxRouteOf (id);
        route.outputParameter = QvTrenzo_MainOutProc::outputParameterOf (id);

        // The output test goes first, so an ID that outputParameterOf recognises never reaches the
        // index tests.
        if (route.outputParameter >= 0)                          route.own = QvParamRoute::outputStage;
        else if (index == QvParamTable::effectBypassIndex)       route.own = QvParamRoute::effectBypass;
        else if (index == QvParamTable::patternSnapIndex)        route.own = QvParamRoute::patternSnap;
        else if (index == QvParamTable::patternSnapMidiIndex)    route.own = QvParamRoute::patternSnapMidi;
    }
}

juce::String QvParamRoute::describe() const
{
    // Indexed by Own, so the order must follow the enum. The entries for none and outputStage
    // aren't read, as the code below handles those two apart.
    static constexpr const char* ownNames[] = { "", "out", "fxbyp", "snap", "snapmidi" };
    juce::StringArray words;

    if (sequencerPosition >= 0)
        words.add ("seq " + juce::String (sequencerPosition));

    if (effect.node >= 0)
        words.add ("fx " + juce::String (effect.node) + "/" + juce::String (effect.parameter));

    if (effect.rampNode >= 0)
        words.add ("ramp " + juce::String (effect.rampNode));

    if (own == outputStage)
        words.add ("out " + juce::String (outputParameter));
    else if (own != none)
        words.add (ownNames[own]);

    return words.isEmpty() ? juce::String ("none") : words.joinIntoString (" ");
}
