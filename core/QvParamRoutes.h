#pragma once
#include "core/QvParamTable.h"
#include "engine/fx/qvFxMainEngine.h"
#include <array>

/** Where the changes of one parameter go. */
struct QvParamRoute
{
    /** What the processor itself does with the parameter. */
    enum Own : int { none, outputStage, effectBypass, patternSnap, patternSnapMidi };

    int sequencerPosition = -1;          // SeqParamIdList position, or -1
    qvFxMainEngine::FxRoute effect;      // node parameter and on/off ramp
    Own own = none;
    int outputParameter = -1;            // QvTrenzo_MainOutProc::OutputParameter, with own == outputStage

    /** One line of words and numbers, the form in which tests record the routes. */
    juce::String describe() const;
};

/** Every parameter's route, worked out once from the IDs. Host automation brings changes on the
    audio thread, where a change must find its handlers by its index alone: no ID is compared there. */
class QvParamRoutes
{
public:
    QvParamRoutes (const QvParamTable& table, const qvFxMainEngine& effects);

    const QvParamRoute& operator[] (int index) const noexcept { return routes[(size_t) index]; }

private:
    std::array<QvParamRoute, QvParamTable::numParameters> routes;
};
