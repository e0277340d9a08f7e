/*
 * Picks an entry by walking the weights with one random number below their sum.
 */
#include "engine/seq/WeightedPickTable.h"

WeightedPickTable::WeightedPickTable()
{
    random.setSeedRandomly();
}

void WeightedPickTable::setWeight (int entry, int weight) noexcept
{
    if (juce::isPositiveAndBelow (entry, numEntries))
        entries[(size_t) entry].weight = weight;
}

void WeightedPickTable::setValue (int entry, int value) noexcept
{
    if (juce::isPositiveAndBelow (entry, numEntries))
        entries[(size_t) entry].value = value;
}

int WeightedPickTable::pick() noexcept
{
    random.setSeedRandomly();

    // The weights are read once, so the sum and the walk agree even if setWeight() runs in
    // between.
    std::array<int, numEntries> weights {};
    int sum = 0;

    for (size_t i = 0; i < weights.size(); ++i)
        sum += (weights[i] = entries[i].weight);

    if (sum <= 0)
        return entries[(size_t) random.nextInt (numEntries)].value;

    auto r = random.nextInt (sum);

    // With weights 1, 0, 3, 0 and r = 2, entry 0 leaves r = 1, entry 1 cannot win, and entry 2 is
    // picked.
    for (size_t i = 0; i < weights.size(); ++i)
    {
        if (r < weights[i])
            return entries[i].value;

        r -= weights[i];
    }

    return 0;
}
