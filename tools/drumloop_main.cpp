#include "QvDrumLoop.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <iostream>

// qvtrenzo-drumloop OUT.wav [STATE.xml]: writes the demo's drum loop (one bar at 120 bpm, 48 kHz,
// 24-bit stereo) and, when asked, a state file that loads it sliced into sixteenths.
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
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (stream != nullptr ? wav.createWriterFor (stream.get(), 48000.0, 2, 24, {}, 0)
                                                                       : nullptr);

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
