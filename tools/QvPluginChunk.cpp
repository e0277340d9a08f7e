/*
 * Moves a plug-in's own state in and out of a hosted instance, with one chunk form for both
 * formats. VST3 state is wrapped by the host in XML as base64 text, so reading unwraps it and
 * writing wraps it again. Other instances go through the VST2 chunk calls. Chunks read from VST3
 * also lose the trailer that JUCE's wrapper adds, which leaves the processor's own bytes.
 */
#include "QvPluginChunk.h"
#include <cstring>

namespace
{
// Names JUCE's VST3 hosting and its plug-in wrapper use for the component state.
constexpr const char* vst3StateTag = "VST3PluginState";
constexpr const char* vst3ComponentTag = "IComponent";
constexpr const char* jucePrivateDataMagic = "JUCEPrivateData";
} // namespace

bool QvPluginChunk::isVst3 (const juce::AudioPluginInstance& instance)
{
    return instance.getPluginDescription().pluginFormatName == "VST3";
}

juce::MemoryBlock QvPluginChunk::read (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock chunk;

    if (! isVst3 (instance))
    {
        // False asks for the whole bank rather than a single program; write() passes the same, so
        // the two match.
        juce::VSTPluginFormat::getChunkData (&instance, chunk, false);
        return chunk;
    }

    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);

    // If the XML, its component element or the base64 text is unusable, the result is an empty
    // block.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName (vst3ComponentTag))
            if (chunk.fromBase64Encoding (component->getAllSubText()))
                return withoutJucePrivateData (chunk);

    return {};
}

bool QvPluginChunk::write (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk)
{
    if (! isVst3 (instance))
        return juce::VSTPluginFormat::setChunkData (&instance, chunk.getData(), (int) chunk.getSize(), false);

    // Without an IEditController element the controller follows the component state alone.
    juce::XmlElement hostState (vst3StateTag);
    hostState.createNewChildElement (vst3ComponentTag)->addTextElement (chunk.toBase64Encoding());

    juce::MemoryBlock data;
    juce::AudioProcessor::copyXmlToBinary (hostState, data);
    instance.setStateInformation (data.getData(), (int) data.getSize());
    // setStateInformation returns nothing, so true means the state was handed over, not that the
    // plug-in accepted it.
    return true;
}

// XML text is turned into JUCE's binary XML form. Content that does not start with '<', or does
// not parse, comes back byte for byte.
juce::MemoryBlock QvPluginChunk::fromFileContent (const juce::MemoryBlock& content)
{
    auto text = content.toString();

    if (text[0] == (juce::juce_wchar) 0xfeff) // byte-order mark
        text = text.substring (1);

    text = text.trimStart();

    if (text.startsWithChar ('<'))
    {
        if (auto xml = juce::parseXML (text))
        {
            juce::MemoryBlock chunk;
            juce::AudioProcessor::copyXmlToBinary (*xml, chunk);
            return chunk;
        }
    }

    return content;
}

juce::MemoryBlock QvPluginChunk::withoutJucePrivateData (const juce::MemoryBlock& componentState)
{
    // The wrapper appends: int64 0, the private data, its size as int64, then the magic text.
    const auto magicSize = std::strlen (jucePrivateDataMagic);
    const auto size = componentState.getSize();
    const auto* bytes = static_cast<const char*> (componentState.getData());

    // The smallest trailer is 31 bytes: 15 of magic text and two 8-byte integers. Testing the size
    // first keeps the reads inside the block.
    if (size < magicSize + 2 * sizeof (juce::int64)
        || std::memcmp (bytes + size - magicSize, jucePrivateDataMagic, magicSize) != 0)
        return componentState;

    juce::uint64 privateSize = 0;
    // Copied rather than cast, as the number may sit at an unaligned address. It is stored
    // little-endian.
    std::memcpy (&privateSize, bytes + size - magicSize - sizeof (juce::uint64), sizeof (juce::uint64));
    privateSize = juce::ByteOrder::swapIfBigEndian (privateSize);

    // With 10 private bytes the trailer is 41, so a 141-byte state is cut to 100.
    const auto trailerSize = privateSize + magicSize + 2 * sizeof (juce::int64);

    // A stated size larger than the block cannot be a real trailer, and subtracting it would wrap
    // round.
    if (trailerSize > size)
        return componentState;

    return { bytes, (size_t) (size - trailerSize) };
}
