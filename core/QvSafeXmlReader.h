#pragma once
#include <juce_core/juce_core.h>
#include <memory>

/** The one way XML from outside (preset archives, clipboard text, preset and bookmark files) is
    parsed. It refuses, changing nothing:
    - data larger than `maxBytes` (the caller may read at most that much);
    - any "<!DOCTYPE" (a DTD is the only road to entity expansion and external files);
    - elements nested deeper than `maxNesting` (JUCE's parser recurses once per level).
    The text is parsed from memory with no input source, so nothing in it can open a file.

    Usage: `if (auto xml = QvSafeXmlReader::parse (text)) ...`; for files and streams use
    `readFile` / `readStream`, which stop reading past the cap instead of loading the whole. */
class QvSafeXmlReader
{
public:
    static constexpr size_t maxBytes = 16 * 1024 * 1024;
    static constexpr int maxNesting = 256;

    /** The document element of `text`, or null when it isn't XML or is refused. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    /** The document element only when `text` is one whole, well-formed document: every tag closed
        by its own name, every attribute quoted, nothing but comments and processing instructions
        around the one root. JUCE's parser keeps what it read of a text cut short (inside the root's
        tag it even reports nothing), so a cut-off state would be applied in part. */
    static std::unique_ptr<juce::XmlElement> parseWhole (const juce::String& text);

    /** The same for raw bytes (UTF-8, or UTF-16 with a byte-order mark). */
    static std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& data);

    /** Reads at most `maxBytes` + 1 bytes from the stream; longer data is refused. */
    static std::unique_ptr<juce::XmlElement> readStream (juce::InputStream& stream);

    /** An existing regular file of at most `maxBytes`; anything else (a folder, a missing or
        larger file) gives null. */
    static std::unique_ptr<juce::XmlElement> readFile (const juce::File& file);

    /** Whether the text passes the checks above (size, no DOCTYPE, nesting). */
    static bool isAcceptable (const juce::String& text);

private:
    static bool hasShallowNesting (const juce::String& text);
    static bool isWholeDocument (const juce::String& text);
};
