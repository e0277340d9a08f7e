#pragma once
#include <juce_core/juce_core.h>
#include <memory>

/** A preset file: a ZIP archive "<name>.zip" holding one deflated entry "<name>.qvpreset", the
    state element as XML text (declaration, CR LF, attributes wrapped past 60 characters).

    Writing builds the archive in memory and puts it in place through a hidden temporary file in
    the target's folder, so a failed or interrupted save leaves any earlier archive as it was and
    nothing but the archive is ever created on disk.

    Reading treats the file as outside input: the first entry of any ZIP, stored or deflated and
    whatever its name, is read into memory (never extracted) up to the XML reader's cap and parsed
    by QvSafeXmlReader. */
class QvPresetArchive
{
public:
    /** Larger files are refused before their directory is read. */
    static constexpr juce::int64 maxArchiveBytes = 32 * 1024 * 1024;

    /** The archive's bytes, with `state` written as the entry `entryName`. */
    static juce::MemoryBlock build (const juce::XmlElement& state, const juce::String& entryName);

    /** Writes the archive to `archive`, creating its folder when missing. False, with the target
        untouched, when any step fails. */
    static bool write (const juce::XmlElement& state, const juce::File& archive, const juce::String& entryName);

    /** The element in the archive's first entry, or null when the file is no readable archive or
        its entry is refused. */
    static std::unique_ptr<juce::XmlElement> read (const juce::File& archive);
};
