/*
 * Hosts one plug-in module offline: loads it, optionally puts a saved state and a sample path into
 * it, then either checks a state round trip or renders to a WAV file. run() drives the stages in a
 * fixed order, and a stage that returns false ends the run with status 1. The stages share the
 * instance, the play head and one scratch block, which processBlock() clears and hands to the
 * instance for both settle() and render(). Queued messages are pumped between blocks, because
 * run() holds the message thread while it works.
 */
#include "QvRenderHost.h"
#include "QvPluginChunk.h"
#include "QvRenderLevels.h"
#include "harness/MessagePump.h"
#include <cmath>
#include <iostream>

namespace
{
// applySample() edits a state only when its root element has this tag.
constexpr const char* stateTag = "QVTRENZO";
constexpr const char* samplePathAttribute = "samplepath";

juce::String formatNumber (double value)
{
    if (value == std::floor (value))
        return juce::String ((juce::int64) value);

    // Zeros are trimmed before the point, so 87.5 goes from "87.500" to "87.5", and 120.0004 from
    // "120.000" through "120." to "120" without losing the zero of 120.
    return juce::String (value, 3).trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
}
} // namespace

// playHead reads the options member, not the moved-from parameter; this works because options is
// declared before playHead in the class.
QvRenderHost::QvRenderHost (QvRenderOptions optionsToUse)
    : options (std::move (optionsToUse)),
      playHead (options.bpm, options.sampleRate)
{
    formatManager.addFormat (new juce::VST3PluginFormat());
    formatManager.addFormat (new juce::VSTPluginFormat());
}

QvRenderHost::~QvRenderHost()
{
    // The instance was given a plain pointer to playHead, so it is detached before the instance
    // goes. The pump after the reset runs messages still queued from the teardown.
    if (instance != nullptr)
        instance->setPlayHead (nullptr);

    instance.reset();
    pumpMessages();
}

int QvRenderHost::run()
{
    if (! loadPlugin())
        return 1;

    if (options.stateFile != juce::File() && ! applyStateFile())
        return 1;

    // Comes after the state file because applySample() edits whatever state the instance holds at
    // that moment; a state restored later would replace the path.
    if (options.sampleFile != juce::File())
        applySample();

    if (options.checkOnly)
        return check();

    instance->setPlayHead (&playHead);
    instance->setNonRealtime (true);
    instance->prepareToPlay (options.sampleRate, options.blockSize);
    // One buffer carries both input and output, so it takes the larger channel count. blockSize is
    // the longest block processBlock() is given, which lets it resize later without allocating.
    block.setSize (juce::jmax (2, instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels()),
                   options.blockSize);
    midi.ensureSize (1024);

    settle();
    auto stereo = render();
    instance->releaseResources();

    std::cout << "rendered " << options.bars << (options.bars == 1 ? " bar" : " bars") << " at "
              << formatNumber (options.bpm) << " bpm in 4/4: "
              << stereo.getNumSamples() << " samples at " << formatNumber (options.sampleRate) << " Hz, blocks of "
              << options.blockSize << std::endl;

    const QvRenderLevels levels (stereo);
    std::cout << levels.describe();

    // Stops before writeWav(), which begins by deleting an existing output file, so a render
    // rejected here leaves the earlier file in place.
    if (const auto bad = levels.getNonFiniteCount(); bad > 0)
    {
        printError ("the render holds " + juce::String (bad) + " non-finite samples (NaN or infinity); "
                    "no file was written");
        return 1;
    }

    if (! writeWav (stereo))
        return 1;

    std::cout << "wrote " << options.outFile.getFullPathName() << " (24-bit stereo WAV)" << std::endl;

    // Silence is reported but still exits with 0.
    if (levels.isSilent())
        std::cout << "rendered silence: every sample of the render is zero" << std::endl;

    return 0;
}

bool QvRenderHost::loadPlugin()
{
    const auto path = options.plugin.getFullPathName();
    juce::AudioPluginFormat* format = nullptr;

    // The first format that accepts the path wins, so VST3, added first, is asked before VST2.
    for (auto* candidate : formatManager.getFormats())
    {
        if (candidate->fileMightContainThisPluginType (path))
        {
            format = candidate;
            break;
        }
    }

    if (format == nullptr)
    {
        printError ("not a VST3 bundle (.vst3) or a VST2 module (.so): " + path);
        return false;
    }

    if (format->getName() == "VST3")
    {
        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, path);

        if (found.isEmpty())
        {
            printError ("could not load the VST3 module, or it holds no plug-in: " + path);
            return false;
        }

        // A module can hold several plug-in types; the first one found is used. The description is
        // a member because check() creates its second instance from it.
        description = *found.getFirst();
    }
    else
    {
        // A VST2 scan opens and closes the module once before the instance opens it again;
        // creating straight from the path loads it once.
        description.fileOrIdentifier = path;
        description.pluginFormatName = format->getName();
    }

    juce::String error;
    instance = formatManager.createPluginInstance (description, options.sampleRate, options.blockSize, error);

    if (instance == nullptr)
    {
        auto message = "could not load the " + juce::String (format->getName() == "VST" ? "VST2" : "VST3")
                       + " module " + path;

        if (error.isNotEmpty())
            message << ": " << error;

        // A binary picked from inside a bundle, such as X.vst3/Contents/x86_64-linux/X.so, can
        // pass for a VST2 module by its ending, hence the hint.
        if (path.containsIgnoreCase (".vst3/"))
            message << " (for VST3, give the .vst3 bundle itself)";

        printError (message);
        return false;
    }

    instance->enableAllBuses();

    // render() limits its source channel to outputs - 1, so a count of zero would give it channel
    // -1.
    if (instance->getTotalNumOutputChannels() == 0)
    {
        printError ("the module has no audio output: " + path);
        return false;
    }

    // Asked of the instance, since on the VST2 route the stored description holds only the path
    // and the format name.
    const auto loaded = instance->getPluginDescription();
    std::cout << loaded.name << " " << loaded.version << " (" << loaded.pluginFormatName << ") by "
              << loaded.manufacturerName << std::endl
              << "module " << path << std::endl;
    return true;
}

int QvRenderHost::check()
{
    // Only what a build for another platform could get wrong; paths stay out, so that the lines
    // compare equal between builds.
    const auto loaded = instance->getPluginDescription();
    std::cout << "identity: " << loaded.name << " | " << loaded.manufacturerName << " | " << loaded.version
              << " | " << loaded.category << " | " << (loaded.isInstrument ? "instrument" : "effect")
              << " | uid " << loaded.uniqueId << " | " << instance->getTotalNumInputChannels() << " in, "
              << instance->getTotalNumOutputChannels() << " out" << std::endl;

    const auto& parameters = instance->getParameters();

    for (auto* p : parameters)
    {
        const auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p);
        std::cout << "parameter " << p->getParameterIndex() << ": " << (hosted != nullptr ? hosted->getParameterID() : "?")
                  << " " << p->getName (128).quoted() << " = " << juce::String (p->getValue(), 4) << std::endl;
    }

    // A second instance given the first one's state must hand back the same state and values.
    juce::String error;
    auto second = formatManager.createPluginInstance (description, options.sampleRate, options.blockSize, error);

    if (second == nullptr)
    {
        printError ("could not create a second instance: " + error);
        return 1;
    }

    const auto chunk = QvPluginChunk::read (*instance);
    QvPluginChunk::write (*second, chunk);
    pumpMessages();
    const auto returned = QvPluginChunk::read (*second);
    int differentValues = 0;

    // A parameter the second instance lacks counts as different. Values are compared exactly, with
    // no tolerance.
    for (int i = 0; i < parameters.size(); ++i)
        if (i >= second->getParameters().size()
            || second->getParameters()[i]->getValue() != parameters[i]->getValue())
            ++differentValues;

    // An empty chunk fails, although two empty blocks would compare equal, because it would show
    // nothing about the state.
    const bool same = ! chunk.isEmpty() && returned == chunk && differentValues == 0;
    std::cout << "state round trip: " << (same ? "ok" : "FAILED") << " (" << (int) chunk.getSize() << " bytes in, "
              << (int) returned.getSize() << " bytes back, " << differentValues << " parameters differ)" << std::endl;
    second.reset();
    pumpMessages();
    return same ? 0 : 1;
}

bool QvRenderHost::applyStateFile()
{
    juce::MemoryBlock content;

    if (! options.stateFile.loadFileAsData (content))
    {
        printError ("could not read the state file " + options.stateFile.getFullPathName());
        return false;
    }

    if (content.isEmpty())
    {
        printError ("the state file is empty: " + options.stateFile.getFullPathName());
        return false;
    }

    const auto chunk = QvPluginChunk::fromFileContent (content);

    if (! QvPluginChunk::write (*instance, chunk))
    {
        printError ("this module's format cannot take a state");
        return false;
    }

    // The size is that of the converted chunk, so for XML text it can differ from the file's size.
    std::cout << "restored state from " << options.stateFile.getFullPathName() << " (" << (int) chunk.getSize()
              << " bytes)" << std::endl;
    return true;
}

// Reads the state, changes one attribute, writes it back and reads it again to see whether the
// path was kept. A failure here gives a notice and the run goes on without the sample.
void QvRenderHost::applySample()
{
    // The instrument takes its sample path from its state, so the path goes in through a state
    // that differs from the current one only in that attribute.
    const auto path = options.sampleFile.getFullPathName();
    const auto current = QvPluginChunk::read (*instance);
    auto xml = juce::AudioProcessor::getXmlFromBinary (current.getData(), (int) current.getSize());

    if (xml == nullptr || ! xml->hasTagName (stateTag))
    {
        printNotice ("the sample could not be applied: this build's state carries no sample path; "
                     "rendering without " + path);
        return;
    }

    xml->setAttribute (samplePathAttribute, path);
    juce::MemoryBlock updated;
    juce::AudioProcessor::copyXmlToBinary (*xml, updated);
    QvPluginChunk::write (*instance, updated);

    const auto reread = QvPluginChunk::read (*instance);
    const auto check = juce::AudioProcessor::getXmlFromBinary (reread.getData(), (int) reread.getSize());

    if (check == nullptr || check->getStringAttribute (samplePathAttribute) != path)
    {
        printNotice ("the sample could not be applied: the instrument did not keep the sample path; "
                     "rendering without " + path);
        return;
    }

    std::cout << "sample " << path << std::endl;
}

void QvRenderHost::settle()
{
    if (options.settleMs <= 0)
        return;

    // Stopped blocks at about real-time pace, so that the instrument's timers and its audio thread
    // can hand a freshly loaded sample over as they would in a live host.
    playHead.setPlaying (false);
    // One block's duration in whole milliseconds: 512 samples at 48000 Hz last 10.67 ms, giving
    // 11. The upper limit matters for large blocks, since 65536 samples would otherwise sleep 1365
    // ms per pass and overshoot the settle time.
    const auto blockMs = juce::jlimit (1, 20, juce::roundToInt (options.blockSize * 1000.0 / options.sampleRate));
    const auto end = juce::Time::getMillisecondCounterHiRes() + options.settleMs;

    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        processBlock (options.blockSize);
        pumpMessages();
        juce::Thread::sleep (blockMs);
    }
}

juce::int64 QvRenderHost::getRenderLength() const
{
    // 4 bars at 120 bpm are 16 beats or 8 s, which makes 384000 samples at 48000 Hz.
    const auto seconds = options.bars * QvRenderPlayHead::beatsPerBar * 60.0 / options.bpm;
    return (juce::int64) std::llround (seconds * options.sampleRate);
}

juce::AudioBuffer<float> QvRenderHost::render()
{
    const auto length = getRenderLength();
    juce::AudioBuffer<float> stereo (2, (int) length);
    stereo.clear();

    const auto outputs = instance->getTotalNumOutputChannels();
    playHead.setPlaying (true);

    for (juce::int64 position = 0; position < length;)
    {
        // The last block is cut to what remains: 352800 samples in blocks of 512 end with one of
        // 32.
        const auto n = (int) juce::jmin ((juce::int64) options.blockSize, length - position);
        processBlock (n);

        // A mono instance has its only channel copied to both sides; with more than two outputs,
        // just the first two are kept.
        for (int ch = 0; ch < 2; ++ch)
            stereo.copyFrom (ch, (int) position, block, juce::jmin (ch, outputs - 1), 0, n);

        // Moved on only after the block is processed, so that during processing the play head
        // reports the position of the block's first sample.
        playHead.advance (n);
        position += n;
        pumpMessages();
    }

    playHead.setPlaying (false);
    return stereo;
}

void QvRenderHost::processBlock (int numSamples)
{
    // The last argument reuses the memory allocated in run(), while the instance still sees
    // exactly numSamples. Clearing gives it silent input instead of its own previous output, and
    // the empty MIDI buffer means that no notes are sent: the transport alone drives it.
    block.setSize (block.getNumChannels(), numSamples, false, false, true);
    block.clear();
    midi.clear();
    instance->processBlock (block, midi);
}

bool QvRenderHost::writeWav (const juce::AudioBuffer<float>& stereo)
{
    const auto& file = options.outFile;

    // juce::FileOutputStream appends to an existing file, so the old one has to go first.
    if (file.existsAsFile() && ! file.deleteFile())
    {
        printError ("could not replace " + file.getFullPathName());
        return false;
    }

    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (stream->failedToOpen())
    {
        printError ("could not write " + file.getFullPathName() + ": " + stream->getStatus().getErrorMessage());
        return false;
    }

    juce::WavAudioFormat wav;
    // The writer takes over the stream only if it is created. Until then the unique_ptr keeps it,
    // so the null branch below still frees it.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), options.sampleRate,
                                                                          2, 24, {}, 0));

    if (writer == nullptr)
    {
        printError ("could not create a 24-bit WAV writer at " + juce::String (options.sampleRate) + " Hz");
        return false;
    }

    stream.release(); // the writer owns it now

    if (! writer->writeFromAudioSampleBuffer (stereo, 0, stereo.getNumSamples()))
    {
        printError ("writing " + file.getFullPathName() + " failed");
        return false;
    }

    // Destroying the writer completes the WAV header and closes the file before run() reports it
    // as written.
    writer.reset();
    return true;
}

void QvRenderHost::pumpMessages()
{
    // Bounded tighter than the tests' pump, so that a plug-in that keeps posting cannot hold the
    // render up.
    qvtest::MessagePump::dispatchPending (256);
}

// Errors and notices go to stderr, which keeps stdout to the report and the comparable lines of
// check().
void QvRenderHost::printError (const juce::String& message)
{
    std::cerr << "qvtrenzo-render: error: " << message << std::endl;
}

void QvRenderHost::printNotice (const juce::String& message)
{
    std::cerr << "qvtrenzo-render: notice: " << message << std::endl;
}
