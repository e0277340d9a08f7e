#include "core/QvSafeXmlReader.h"

#include "core/QvRegularFile.h"

bool QvSafeXmlReader::hasShallowNesting (const juce::String& text)
{
    // Errs on the deep side: '<' in comments or CDATA counts as an opening tag.
    int depth = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        if (p.getAndAdvance() != '<')
            continue;

        const auto next = *p;

        if (next == '/')
        {
            --depth;
            continue;
        }

        if (next == '?' || next == '!')
            continue;

        juce::juce_wchar previous = 0;
        while (! p.isEmpty() && *p != '>')
            previous = p.getAndAdvance();

        const bool closesItself = ! p.isEmpty() && previous == '/';

        if (! closesItself && ++depth > maxNesting)
            return false;
    }

    return true;
}

bool QvSafeXmlReader::isAcceptable (const juce::String& text)
{
    return text.getNumBytesAsUTF8() <= maxBytes
        && ! text.containsIgnoreCase ("<!DOCTYPE")
        && hasShallowNesting (text);
}

std::unique_ptr<juce::XmlElement> QvSafeXmlReader::parse (const juce::String& text)
{
    if (! isAcceptable (text))
        return nullptr;

    juce::XmlDocument document (text);
    document.setInputSource (nullptr);
    document.setEmptyTextElementsIgnored (true);
    return document.getDocumentElement();
}

std::unique_ptr<juce::XmlElement> QvSafeXmlReader::parse (const juce::MemoryBlock& data)
{
    if (data.getSize() > maxBytes)
        return nullptr;

    return parse (juce::String::createStringFromData (data.getData(), (int) data.getSize()));
}

std::unique_ptr<juce::XmlElement> QvSafeXmlReader::readStream (juce::InputStream& stream)
{
    juce::MemoryBlock data;
    // One byte past the cap tells an oversized stream from one that is exactly at it.
    stream.readIntoMemoryBlock (data, (ssize_t) maxBytes + 1);
    return parse (data);
}

std::unique_ptr<juce::XmlElement> QvSafeXmlReader::readFile (const juce::File& file)
{
    if (! QvRegularFile::isRegular (file) || file.getSize() > (juce::int64) maxBytes)
        return nullptr;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return nullptr;

    return readStream (stream);
}
