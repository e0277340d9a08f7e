#include "QvDrumLoop.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <iostream>

// qvtrenzo-drumloop OUT.wav [STATE.xml]: writes the demo's drum loop (one bar at 120 bpm, 48 kHz,
// 24-bit stereo) and, when asked, a state file that loads it sliced into sixteenths. OUT may also
// end in .aiff, .flac or .ogg, so that the cross-build tests can load the loop in each format.
int main (int argc, char* argv[])
{
    if (argc < 2 || argc > 3 || juce::String (argv[1]).startsWith ("-"))
    {
        std::cerr << "usage: qvtrenzo-drumloop OUT.wav [STATE.xml]" << std::endl;
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto wavFile = cwd.getChildFile (juce::String::fromUTF8 (argv[1]));
    const QvDrumLoop loop (48000.0, 120.0);
    const auto audio = loop.render();

    wavFile.getParentDirectory().createDirectory();
    wavFile.deleteFile();
    auto stream = wavFile.createOutputStream();
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto* format = formats.findFormatForFileExtension (wavFile.getFileExtension());
    std::unique_ptr<juce::AudioFormatWriter> writer;

    if (stream != nullptr && format != nullptr)
    {
        // 24 bits where the format has them (Ogg Vorbis has no bit depth), at its best quality.
        const auto depths = format->getPossibleBitDepths();
        const auto bits = depths.contains (24) ? 24 : depths.getLast();
        writer.reset (format->createWriterFor (stream.get(), 48000.0, 2, bits, {},
                                               juce::jmax (0, format->getQualityOptions().size() - 1)));
    }

    if (writer == nullptr)
    {
        std::cerr << "qvtrenzo-drumloop: error: could not write " << wavFile.getFullPathName() << std::endl;
        return 1;
    }

    stream.release(); // the writer owns it now

    if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
    {
        std::cerr << "qvtrenzo-drumloop: error: writing " << wavFile.getFullPathName() << " failed" << std::endl;
        return 1;
    }

    writer.reset();
    std::cout << "wrote " << wavFile.getFullPathName() << " (" << audio.getNumSamples() << " samples, one bar at 120 bpm)"
              << std::endl;

    if (argc == 3)
    {
        const auto stateFile = cwd.getChildFile (juce::String::fromUTF8 (argv[2]));

        if (! loop.makeState (wavFile).writeTo (stateFile))
        {
            std::cerr << "qvtrenzo-drumloop: error: could not write " << stateFile.getFullPathName() << std::endl;
            return 1;
        }

        std::cout << "wrote " << stateFile.getFullPathName() << " (sixteen slices, one pattern)" << std::endl;
    }

    return 0;
}
