#include "DenseGrooveMidi.h"

#include <cmath>

namespace qvtest
{
namespace
{
void writeVariableLength (juce::MemoryOutputStream& out, juce::uint32 value)
{
    juce::uint8 bytes[5];
    int n = 0;
    bytes[n++] = (juce::uint8) (value & 0x7f);

    while ((value >>= 7) != 0)
        bytes[n++] = (juce::uint8) ((value & 0x7f) | 0x80);

    while (n > 0)
        out.writeByte ((char) bytes[--n]);
}

void writeBig32 (juce::MemoryOutputStream& out, juce::uint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.writeByte ((char) ((value >> shift) & 0xff));
}
} // namespace

DenseGrooveMidi::Groove DenseGrooveMidi::write (const juce::File& file, juce::int64 maximumBytes)
{
    constexpr int ticksPerStep = 240;
    Groove groove;
    groove.file = file;

    juce::MemoryOutputStream track;
    juce::uint32 lastTick = 0;
    bool statusWritten = false;

    const auto noteOn = [&] (juce::uint32 tick, int key)
    {
        writeVariableLength (track, tick - lastTick);
        lastTick = tick;

        // Running status after the first event, as sequencers write long runs of notes.
        if (! statusWritten)
            track.writeByte ((char) 0x90);

        statusWritten = true;
        track.writeByte ((char) key);
        track.writeByte ((char) 100);
        ++groove.numNoteOns;
    };

    // Each step of the bar: three notes from 110 ticks early to 129 late, the last one counting.
    for (int k = 0; k < 16; ++k)
    {
        const auto grid = ticksPerStep * k;
        const int shifts[] = { k == 0 ? 0 : -110, (k * 37) % 200 - 90, (k * 53) % 240 - 110 };
        int last = 0;

        for (const auto shift : shifts)
        {
            // Notes stay in order of time: a later shift than the step's latest so far, or the same.
            last = juce::jmax (last, shift);
            noteOn ((juce::uint32) (grid + last), 36 + k);
        }

        groove.offsets[(size_t) k] = std::trunc ((double) last) / ticksPerStep;
    }

    // Past the bar: one key struck again and again, never released, a tick apart.
    constexpr int headerBytes = 14 + 8;
    constexpr int endOfTrackBytes = 4;
    constexpr int bytesPerNote = 4;   // at most, with its delta

    while (headerBytes + track.getDataSize() + bytesPerNote + endOfTrackBytes <= (size_t) maximumBytes)
        noteOn (juce::jmax (lastTick + 1, (juce::uint32) (16 * ticksPerStep)), 60);

    track.write ("\x00\xff\x2f\x00", 4);

    juce::MemoryOutputStream out;
    out.write ("MThd", 4);
    writeBig32 (out, 6);
    out.write ("\x00\x00\x00\x01\x03\xc0", 6);   // format 0, one track, 960 ticks a quarter
    out.write ("MTrk", 4);
    writeBig32 (out, (juce::uint32) track.getDataSize());
    out << track;

    file.replaceWithData (out.getData(), out.getDataSize());
    return groove;
}
} // namespace qvtest
