/*
 * Builds one-second stereo sine buffers, spoils each with one kind of bad value and writes it to
 * disk through the fixtures. A table of damages is crossed with a table of formats: all seven
 * kinds at 48 kHz as WAV and AIFF, and only the mix at 44.1 kHz, fifteen files in total. Each
 * returned sample keeps the buffer its file was written from.
 */
#include "DamagedSamples.h"

#include <functional>
#include <limits>

namespace qvtest
{
std::vector<DamagedSamples::Sample> DamagedSamples::write (const WavFixtures& fixtures)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();

    using Damage = std::function<void (juce::AudioBuffer<float>&)>;

    // Every n-th sample of both channels from `first` on, with the values in turn.
    const auto every = [] (int n, int first, std::vector<float> values) -> Damage
    {
        // Captures by value, because the returned function runs after n, first and values have
        // gone out of scope.
        return [=] (juce::AudioBuffer<float>& b)
        {
            // Runs on across channels as well as frames. The five values of the mix give channel 0
            // NaN at frame 0, -inf at 331 and NaN at 662, while channel 1 gets inf, inf and NaN.
            size_t next = 0;
            for (int i = first; i < b.getNumSamples(); i += n)
                for (int ch = 0; ch < b.getNumChannels(); ++ch)
                    b.setSample (ch, i, values[next++ % values.size()]);
        };
    };

    struct Kind { const char* name; Damage damage; bool hasTone; };
    // The denormal kind uses 1.0e-40, below the smallest normal float of about 1.18e-38, and
    // leaves two of every three frames as they were.
    const Kind kinds[] = {
        { "nan", every (997, 100, { nan }), true },
        { "plus-inf", every (997, 100, { inf }), true },
        { "minus-inf", every (997, 100, { -inf }), true },
        // Runs of them, different on the two channels, with the first and the last sample hit.
        { "mix", [&] (juce::AudioBuffer<float>& b)
          {
              every (331, 0, { nan, inf, -inf, inf, nan })(b);
              // Each frame here damages a single channel: 20000 puts -inf on channel 0, 20001 puts
              // NaN on channel 1, 20002 puts inf on channel 0.
              for (int i = 20000; i < 20064; ++i)
                  b.setSample (i % 2, i, i % 3 == 0 ? nan : (i % 3 == 1 ? inf : -inf));
              b.setSample (0, b.getNumSamples() - 1, -inf);
          }, true },
        // Finite, but far beyond anything the output may reach: a few short bursts.
        { "huge", [] (juce::AudioBuffer<float>& b)
          {
              // The last burst ends at frame 45007, which fits one second at 48 kHz but not the
              // 44100 frames of the lower rate.
              for (const auto at : { 3000, 17000, 31000, 45000 })
                  for (int i = at; i < at + 8; ++i)
                      for (int ch = 0; ch < b.getNumChannels(); ++ch)
                          b.setSample (ch, i, (i % 2 == 0 ? 1.0e30f : -1.0e30f));
          }, true },
        { "denormal", every (3, 1, { 1.0e-40f, -1.0e-40f }), true },
        { "all-nan", [] (juce::AudioBuffer<float>& b)
          {
              for (int ch = 0; ch < b.getNumChannels(); ++ch)
                  juce::FloatVectorOperations::fill (b.getWritePointer (ch), nan, b.getNumSamples());
          }, false },
    };

    struct Format { const char* extension; int rate; };
    const Format formats[] = { { "wav", 48000 }, { "aiff", 48000 }, { "wav", 44100 } };

    std::vector<Sample> samples;

    for (const auto& format : formats)
    {
        for (const auto& kind : kinds)
        {
            // The file at 44.1 kHz goes through the loader's resampler: one kind is enough there.
            if (format.rate != 48000 && juce::String (kind.name) != "mix")
                continue;

            auto content = WavFixtures::makeSine (toneHz, 1.0, format.rate, 2, toneAmplitude);
            kind.damage (content);

            const auto name = juce::String (kind.name) + "-" + juce::String (format.rate) + "." + format.extension;
            const auto file = juce::String (format.extension) == "wav" ? fixtures.writeBuffer (name, content, format.rate, 32)
                                                                      : fixtures.writeFloatAiff (name, content, format.rate);
            // The buffer is moved only here, after the file has been written from it.
            samples.push_back ({ name, file, std::move (content), format.rate, kind.hasTone });
        }
    }

    return samples;
}
} // namespace qvtest
