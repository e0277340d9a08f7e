#pragma once
#include <array>
#include <cstddef>

/** Steps fired by MIDI notes within one block, front first. Fixed capacity so the audio thread
    never allocates; the scan never queues more than five. */
class MidiTrigStepQueue
{
public:
    static constexpr int capacity = 5;

    bool empty() const noexcept { return count == 0; }
    int size() const noexcept   { return count; }
    void clear() noexcept       { first = count = 0; }

    bool push (int step) noexcept
    {
        if (count >= capacity)
            return false;

        steps[(std::size_t) ((first + count++) % capacity)] = step;
        return true;
    }

    int pop() noexcept
    {
        const auto step = steps[(std::size_t) first];
        first = (first + 1) % capacity;
        --count;
        return step;
    }

private:
    std::array<int, capacity> steps {};
    int first = 0, count = 0;
};
