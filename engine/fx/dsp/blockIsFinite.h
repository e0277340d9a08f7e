#pragma once

#include <juce_dsp/juce_dsp.h>

// True when every sample of the block is finite. A NaN or infinity that reaches a feedback line
// would circulate there for good, so the nodes with tails clear them when a block fails this.
bool blockIsFinite (const juce::dsp::AudioBlock<float>& block) noexcept;
