/*
 * Samples two power curves into 64-point tables: attack peaks at 0.7, gate starts at 0.01.
 */
#include "engine/seq/SeqStepCurves.h"

SeqStepCurves::SeqStepCurves()
{
    attackCurve.initialise ([] (double x) { return 0.7 * std::pow (x, 1.5); }, 0.0, 1.0, 64);
    gateCurve.initialise ([] (double x) { return 0.99 * std::pow (x, 0.995) + 0.01; }, 0.0, 1.0, 64);
}
