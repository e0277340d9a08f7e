/*
 * Builds repeatable renders of the instrument and measures or stores the results. The constructor
 * writes the two source samples to disk, and render() loads one of them into a new rig for each
 * case. A case goes through loading, a stopped second, mode and pattern changes, and then its
 * settings, before the transport starts. That order is what makes two renders comparable, so new
 * steps belong before the transport is started. The WAV functions keep a render for a later
 * comparison.
 */
#include "QvNullCases.h"
#include "QvDrumLoop.h"

#include "core/QvParamTable.h"
#include "harness/MessagePump.h"
#include "harness/ProcessorRig.h"

#include <cmath>

namespace
{
// The 8-second tone sample in 8 equal slices gives one second per slice, so a slice holds four of
// the 250 ms hits.
constexpr int nullCaseToneSlices = 8;
constexpr double nullCaseToneSeconds = 8.0;
constexpr double nullCaseStoppedSeconds = 1.0;

// The seven effects by the prefix of their parameter IDs, the switch first.
constexpr const char* nullCaseEffects[] = { "eq", "comp", "lofi", "drive", "comb", "delay", "rev" };

/** The effect on and every other control of it at `value`, but its mix fully wet: a dry mix would
    leave nothing of the effect to compare. */
QvNullCases::Settings effectAtEnd (const juce::String& effect, float value)
{
    const QvParamTable table;
    const auto prefix = "fx_" + effect + "_";
    // The switch is entered by hand and skipped in the loop below, because a `value` of 0 would
    // otherwise turn the effect off again.
    QvNullCases::Settings settings { { prefix + "onoff", 1.0f } };

    for (int i = 0; i < QvParamTable::numParameters; ++i)
        if (table.getId (i).startsWith (prefix) && table.getId (i) != prefix + "onoff")
            settings.push_back ({ table.getId (i), table.getId (i).endsWith ("_dw") || table.getId (i).endsWith ("_mix") ? 1.0f : value });

    return settings;
}
} // namespace

const QvNullCases::Settings& QvNullCases::heavySettings()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const Settings settings {
        { "fx_eq_onoff", 1.0f }, { "fx_eq_logain", 0.8f }, { "fx_eq_midgain", 0.3f }, { "fx_eq_higain", 0.7f },
        { "fx_comp_onoff", 1.0f }, { "fx_comp_thresh", 0.0f }, { "fx_comp_ratio", 0.6f }, { "fx_comp_gain", 0.5f },
        { "fx_lofi_onoff", 1.0f }, { "fx_lofi_mode", 0.3333f }, { "fx_lofi_bit", 0.5f },
        { "fx_drive_onoff", 1.0f }, { "fx_drive_drive", 0.7f },
        { "fx_comb_onoff", 1.0f }, { "fx_comb_fb", 1.0f }, { "fx_comb_wid", 1.0f }, { "fx_comb_dep", 1.0f },
        { "fx_delay_onoff", 1.0f }, { "fx_delay_fb", 1.0f }, { "fx_delay_fbx", 1.0f }, { "fx_delay_timelsync", 1.0f },
        { "fx_rev_onoff", 1.0f }, { "fx_rev_dec", 1.0f }, { "fx_rev_pre", 0.3f },
        { "out_limit", 1.0f },
    };
    return settings;
}

// Gives the same samples on every call with the same arguments: the noise comes from a fixed seed,
// drawn once per sample and shared by both channels. The right channel's tone is 1 % higher, so
// the two channels differ.
juce::AudioBuffer<float> QvNullCases::makeToneSample (double seconds, double rate)
{
    const auto length = (int) (seconds * rate);
    const auto hitLength = (int) (0.25 * rate);
    juce::AudioBuffer<float> buffer (2, length);
    juce::Random random (1234);

    for (int t = 0; t < length; ++t)
    {
        const auto hit = t / hitLength;
        // Time in seconds since the current hit began. It drops to 0 at each hit, which restarts
        // both the envelope and the phase of the tone.
        const auto age = (double) (t % hitLength) / rate;
        // One semitone up per hit over two octaves: hit 0 is 110 Hz, hit 12 is 220 Hz, and hit 24
        // starts again at 110 Hz.
        const auto frequency = 110.0 * std::pow (2.0, (hit % 24) / 12.0);
        const auto envelope = std::exp (-age * 12.0);
        const auto tone = std::sin (juce::MathConstants<double>::twoPi * frequency * age);
        const auto noise = (random.nextDouble() * 2.0 - 1.0) * std::exp (-age * 60.0);

        // The weights 0.5 and 0.3 keep the sum within 0.8 of full scale.
        buffer.setSample (0, t, (float) (0.5 * envelope * tone + 0.3 * noise));
        buffer.setSample (1, t, (float) (0.5 * envelope * std::sin (juce::MathConstants<double>::twoPi * frequency * 1.01 * age)
                                         + 0.3 * noise));
    }

    return buffer;
}

// The names are built from the effect, mode or block size and are distinct, so a result can be
// matched to its case by name. Changing a name, a length or a setting here breaks the comparison
// with renders made earlier.
std::vector<QvNullCases::Case> QvNullCases::makeCases()
{
    std::vector<Case> cases;

    for (const auto block : { 64, 512 })
    {
        const auto suffix = "-" + juce::String (block);
        cases.push_back ({ "demo" + suffix, block, Source::demo, {}, Extra::none, false, 8.0 });
        cases.push_back ({ "heavy" + suffix, block, Source::tones, heavySettings(), Extra::none, true, 6.0 });
    }

    // Seven effects at two ends give 14 cases, each with one effect switched on by its settings.
    for (const auto* effect : nullCaseEffects)
    {
        cases.push_back ({ juce::String (effect) + "-min", 512, Source::tones, effectAtEnd (effect, 0.0f), Extra::none, true, 4.0 });
        cases.push_back ({ juce::String (effect) + "-max", 512, Source::tones, effectAtEnd (effect, 1.0f), Extra::none, true, 4.0 });
    }

    // The two lo-fi modes between the ends, and the delay's free times.
    for (const auto mode : { 0.3333f, 0.6667f })
    {
        auto settings = effectAtEnd ("lofi", 0.5f);
        // Added after the effect's own entries, which put the other controls at 0.5. The name
        // keeps two decimals, as in "lofi-mode0.33".
        settings.push_back ({ "fx_lofi_mode", mode });
        cases.push_back ({ "lofi-mode" + juce::String (mode, 2), 512, Source::tones, settings, Extra::none, true, 4.0 });
    }

    cases.push_back ({ "delay-free-64", 64, Source::tones,
                       { { "fx_delay_onoff", 1.0f }, { "fx_delay_timelsync", 0.0f }, { "fx_delay_timersync", 0.0f },
                         { "fx_delay_timel", 0.2f }, { "fx_delay_timer", 0.7f }, { "fx_delay_fb", 0.8f } },
                       Extra::none, true, 4.0 });

    // The groove shifts every other step; ping-pong walks the steps both ways.
    Settings groove { { "groove_amt", 1.5f }, { "seq_dir", 2.0f } };
    // Counts from 1 because the parameter IDs do: odd steps get 0.3 and even steps 0.85.
    for (int step = 1; step <= 16; ++step)
        groove.push_back ({ "grv_adj" + juce::String (step), step % 2 == 0 ? 0.85f : 0.3f });

    for (const auto block : { 64, 512 })
    {
        cases.push_back ({ "groove-" + juce::String (block), block, Source::demo, groove, Extra::none, false, 8.0 });
        cases.push_back ({ "chainer-" + juce::String (block), block, Source::demo,
                           { { "ptrn_chn_onoff", 1.0f }, { "ptrn_chn_size", 3.0f }, { "ptrn_chn_stpsnap1", 0.0f },
                             { "ptrn_chn_stpsnap2", 1.0f }, { "ptrn_chn_stpsnap3", 1.0f }, { "ptrn_chn_stpsnap4", 0.0f } },
                           Extra::chainer, false, 8.0 });
        cases.push_back ({ "miditrig-" + juce::String (block), block, Source::demo, {}, Extra::midiTrigger, false, 4.0 });
    }

    return cases;
}

// Both files are written anew each time, so two objects on the same folder share and replace the
// same samples.
QvNullCases::QvNullCases (const juce::File& folder)
    : demoSample (folder.getChildFile ("null-demo.wav")),
      toneSample (folder.getChildFile ("null-tones.wav"))
{
    folder.createDirectory();

    writeWav (demoSample, QvDrumLoop (sampleRate, bpm).render());
    writeWav (toneSample, makeToneSample (nullCaseToneSeconds, sampleRate));
}

juce::AudioBuffer<float> QvNullCases::render (const Case& c) const
{
    // A new rig per call keeps one case's state out of the next.
    qvtest::ProcessorRig rig (sampleRate, c.blockSize, bpm);

    if (c.source == Source::demo)
    {
        const auto state = QvDrumLoop (sampleRate, bpm).makeState (demoSample);
        rig.processor().loadStateFromXml (&state);

        // The state's sample goes in through a timer; wait until it has been asked for.
        qvtest::MessagePump::pumpUntil ([&rig] { return rig.engine().getSamplePath().isNotEmpty(); },
                                        qvtest::MessagePump::eventBoundMs);

        if (! rig.waitUntilReady())
            return {};
    }
    else
    {
        if (! rig.load (toneSample))
            return {};

        rig.setEqualSlices (nullCaseToneSlices);

        // The steps run through the slices in order and wrap, so step 9 plays slice 1.
        for (int step = 0; step < qv::numSteps; ++step)
            rig.setStep (qv::stepRowIdPrefixes[qv::sliceRow], step, (float) (step % nullCaseToneSlices));
    }

    // However many stopped blocks it took to get ready, every ramp the state started has ended
    // after these.
    rig.host().render ((int) (nullCaseStoppedSeconds * sampleRate));

    // Set while the transport is still stopped, like the pattern and trigger changes below.
    if (c.poly)
        rig.processor().setMonoMode (false);

    if (c.extra == Extra::chainer)
    {
        // Pattern 1 plays the slices backwards, so the chainer's switches are heard.
        rig.bank().copyPattern (0, 1);
        rig.set ("ptrn_snap", 1.0f);
        rig.settleMessages();

        for (int step = 0; step < qv::numSteps; ++step)
            rig.setStep (qv::stepRowIdPrefixes[qv::sliceRow], step, (float) (15 - step));

        rig.set ("ptrn_snap", 0.0f);
        rig.settleMessages();
    }

    juce::MidiBuffer events;

    if (c.extra == Extra::midiTrigger)
    {
        rig.processor().setMidiTrigOnOff (1.0f);
        rig.processor().setMidiTrigMode (2.0f);

        // Step notes every 300 ms, off the sixteenth grid, over the first sixteen steps in a shuffled order.
        const auto every = (int) (0.3 * sampleRate);
        // Positions are in samples: at 48 kHz a note starts every 14400 and is released 7200
        // later. Steps of 5 modulo 16 give the notes 60, 65, 70, 75, 64 and so on, visiting all
        // sixteen before one repeats.
        for (int k = 0; k * every < (int) (c.seconds * sampleRate) - 1; ++k)
        {
            events.addEvent (juce::MidiMessage::noteOn (1, 60 + (k * 5) % 16, (juce::uint8) 100), k * every);
            events.addEvent (juce::MidiMessage::noteOff (1, 60 + (k * 5) % 16), k * every + every / 2);
        }
    }

    // Earlier changes are worked off before the case's settings go in, and those are worked off
    // before playback, so no pending message lands during the render.
    rig.settleMessages();
    rig.setAll (c.settings);
    rig.settleMessages();

    rig.playHead().setPlaying (true);
    return rig.play ((juce::int64) (c.seconds * sampleRate), events);
}

// Fills two channels whatever the buffer holds. A channel that is missing or has no samples keeps
// a sum of 0 and reads as silence.
QvNullCases::Levels QvNullCases::measure (const juce::AudioBuffer<float>& buffer)
{
    Levels levels;
    // The logarithm of 0 is minus infinity, so silence gets a fixed number instead. A gain of 0.5
    // gives about -6.02 dB.
    const auto toDb = [] (double gain) { return gain > 0.0 ? 20.0 * std::log10 (gain) : -999.0; };

    for (int ch = 0; ch < 2; ++ch)
    {
        double peak = 0.0, sum = 0.0;
        const auto n = buffer.getNumSamples();

        if (ch < buffer.getNumChannels())
        {
            const auto* data = buffer.getReadPointer (ch);

            for (int i = 0; i < n; ++i)
            {
                peak = juce::jmax (peak, (double) std::abs (data[i]));
                sum += (double) data[i] * (double) data[i];
            }
        }

        levels.peakDb[ch] = toDb (peak);
        levels.rmsDb[ch] = toDb (n > 0 ? std::sqrt (sum / n) : 0.0);
    }

    return levels;
}

bool QvNullCases::writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer)
{
    // A JUCE file output stream starts at the end of an existing file, so an old render must go
    // first.
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), sampleRate,
                                                                          (unsigned int) buffer.getNumChannels(), 32, {}, 0));
    // The writer is destroyed on return, which completes the file before the caller can read it.
    return writer != nullptr && writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

juce::AudioBuffer<float> QvNullCases::readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    // The last argument lets the format delete the stream when it cannot open it; otherwise the
    // reader owns it.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));

    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
    return buffer;
}
