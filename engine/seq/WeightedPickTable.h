#pragma once
#include "engine/QvConstants.h"
#include "engine/rt/QvRelaxed.h"
#include <juce_core/juce_core.h>
#include <array>

/** A weighted random choice among four {weight, value} entries; uniform when the weights add up
    to nothing. Written by the parameter intake, picked from on the audio thread. */
class WeightedPickTable
{
public:
    static constexpr int numEntries = qv::numPickEntries;

    WeightedPickTable();

    void setWeight (int entry, int weight) noexcept;
    void setValue (int entry, int value) noexcept;
    int getWeight (int entry) const noexcept { return entries[(size_t) entry].weight; }
    int getValue (int entry) const noexcept  { return entries[(size_t) entry].value; }

    int pick() noexcept;

private:
    struct Entry { QvRelaxed<int> weight { 0 }, value { 0 }; };

    juce::Random random { 1 };
    std::array<Entry, numEntries> entries;
};
