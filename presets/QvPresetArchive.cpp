/*
 * Packs a state element into a ZIP in memory and writes it out, or checks a file and parses its
 * first entry back. An empty block from build() is the failure signal that write() tests before
 * touching the target.
 */
#include "presets/QvPresetArchive.h"
#include "core/QvFileReplacer.h"
#include "core/QvRegularFile.h"
#include "core/QvSafeXmlReader.h"

juce::MemoryBlock QvPresetArchive::build (const juce::XmlElement& state, const juce::String& entryName)
{
    // The default text format: declaration, CR LF line ends, attributes wrapped past 60 characters.
    const auto text = state.toString();

    juce::ZipFile::Builder builder;
    // The builder owns the stream, which keeps its own copy of the text; level 1 is the fastest
    // deflate.
    builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true),
                      1, entryName, juce::Time::getCurrentTime());

    juce::MemoryOutputStream out;
    if (! builder.writeToStream (out, nullptr))
        return {};

    return out.getMemoryBlock();
}

bool QvPresetArchive::write (const juce::XmlElement& state, const juce::File& archive, const juce::String& entryName)
{
    const auto bytes = build (state, entryName);
    return ! bytes.isEmpty() && QvFileReplacer::replaceWithData (archive, bytes.getData(), bytes.getSize());
}

std::unique_ptr<juce::XmlElement> QvPresetArchive::read (const juce::File& archive)
{
    if (! QvRegularFile::isRegular (archive) || archive.getSize() > maxArchiveBytes)
        return nullptr;

    juce::ZipFile zip (archive);

    if (zip.getNumEntries() < 1)
        return nullptr;

    // The size the archive declares is checked before anything is inflated.
    if (const auto* entry = zip.getEntry (0); entry == nullptr || entry->uncompressedSize > (juce::int64) QvSafeXmlReader::maxBytes)
        return nullptr;

    // The stream reads through zip, so it is declared later and destroyed first.
    std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (0));

    if (stream == nullptr)
        return nullptr;

    return QvSafeXmlReader::readStream (*stream);
}
