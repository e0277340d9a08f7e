#pragma once

#include <juce_dsp/juce_dsp.h>

#include "engine/fx/dsp/QvIirCascade.h"
#include "engine/fx/dsp/QvNodeRamp.h"

// The lo-fi and drive nodes' tone filters: a first-order high-pass and low-pass in series, each
// cut-off following a 0-to-1 control on a logarithmic scale and gliding one step per processed
// piece. Filter states survive a change of cut-off.
class QvHighLowFilters
{
public:
    QvHighLowFilters();

    static float highPassFrequency (float x) noexcept;                     // 20 to 2000 Hz
    static float lowPassFrequency (float x, double sampleRate) noexcept;   // 150 Hz to 14 kHz

    // Any thread.
    void setHighPass (float x) noexcept    { hpRamp.setTargetValue (x); }
    void setLowPass (float x) noexcept     { lpRamp.setTargetValue (x); }

    // Empty filters at the new rate, the controls on their targets and the cut-offs on them.
    void prepare (const juce::dsp::ProcessSpec& spec, int rampSteps);

    // Clears the filter states; the cut-offs stay.
    void reset() noexcept;

    // Audio thread, at the start of each piece: takes over new targets and moves a gliding cut-off
    // one step.
    void update() noexcept;

    // Filters the piece in place. A non-finite sample would stay in a filter state for good, so
    // the states are cleared then.
    void process (juce::dsp::AudioBlock<float>& piece) noexcept;

private:
    void setCutoffs (bool rebuildAll) noexcept;

    double sampleRate = 44100.0;
    QvIirCascade<2, 1> filters;   // the high-pass, then the low-pass
    QvNodeRamp hpRamp { 0.0f }, lpRamp { 1.0f };

    JUCE_DECLARE_NON_COPYABLE (QvHighLowFilters)
};
