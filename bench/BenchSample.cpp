/*
 * Synthesises the test sound sample by sample and streams it to disk in chunks, so memory use
 * doesn't grow with the length. The noise generator has a fixed seed, so equal arguments give the
 * same audio.
 */
#include "BenchSample.h"

#include <cmath>

bool BenchSample::write (const juce::File& file, double seconds, double sampleRate)
{
    const auto length = (int) (seconds * sampleRate);
    const int chunk = 65536;
    const auto hitLength = (int) (0.25 * sampleRate);

    // An output stream opened on an existing file appends to it, so the old one goes first.
    file.deleteFile();
    std::unique_ptr<juce::FileOutputStream> stream (file.createOutputStream());

    if (stream == nullptr)
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, 2, 24, {}, 0));

    // Without a writer the stream still belongs to the unique_ptr, which closes it on return.
    if (writer == nullptr)
        return false;

    stream.release(); // the writer owns it now

    juce::AudioBuffer<float> buffer (2, chunk);
    juce::Random random (1234);

    for (int start = 0; start < length; start += chunk)
    {
        const auto n = juce::jmin (chunk, length - start);

        for (int i = 0; i < n; ++i)
        {
            const auto t = start + i;
            const auto hit = t / hitLength;
            const auto age = (double) (t % hitLength) / sampleRate;
            // Climbs a semitone per hit from 110 Hz and starts over after 24: hit 12 gives 220 Hz,
            // hit 24 gives 110 Hz again.
            const auto frequency = 110.0 * std::pow (2.0, (hit % 24) / 12.0);
            const auto envelope = std::exp (-age * 12.0);
            const auto tone = std::sin (juce::MathConstants<double>::twoPi * frequency * age);
            const auto noise = (random.nextDouble() * 2.0 - 1.0) * std::exp (-age * 60.0);

            // The weights add up to 0.8 at most, so the sum can't clip.
            buffer.setSample (0, i, (float) (0.5 * envelope * tone + 0.3 * noise));
            // The right channel's tone is 1% sharper, with the same noise, so the channels differ.
            buffer.setSample (1, i, (float) (0.5 * envelope * std::sin (juce::MathConstants<double>::twoPi * frequency * 1.01 * age)
                                             + 0.3 * noise));
        }

        if (! writer->writeFromAudioSampleBuffer (buffer, 0, n))
            return false;
    }

    return true;
}
