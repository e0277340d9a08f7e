/*
 * Parses XML from memory once its raw text has passed several checks. A file goes through
 * readFile, readStream, the raw-byte parse and the text parse in turn, and each of them applies
 * the size limit, so oversized data is dropped as early as possible. isAcceptable guards both
 * parse and parseWhole; parseWhole adds a scan that keeps a stack of open tag names and refuses
 * text that JUCE's parser would accept in part. Every refusal comes back as a null pointer.
 */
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

        // Declarations, comments and processing instructions open no element, so they leave the
        // depth alone.
        if (next == '?' || next == '!')
            continue;

        juce::juce_wchar previous = 0;
        // Remembers the character before the closing bracket: a slash there means the tag closes
        // itself and adds no depth.
        while (! p.isEmpty() && *p != '>')
            previous = p.getAndAdvance();

        const bool closesItself = ! p.isEmpty() && previous == '/';

        // The depth rises only for a tag that stays open. 256 open elements pass, and the 257th
        // inside them is refused.
        if (! closesItself && ++depth > maxNesting)
            return false;
    }

    return true;
}

bool QvSafeXmlReader::isAcceptable (const juce::String& text)
{
    // The size is tested first, so text over the limit is refused before either scan runs.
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
    // Blank text between tags, such as indentation, then yields no child elements.
    document.setEmptyTextElementsIgnored (true);
    return document.getDocumentElement();
}

bool QvSafeXmlReader::isWholeDocument (const juce::String& text)
{
    auto p = text.getCharPointer();

    const auto startsWith = [&p] (const char* literal)
    {
        // Compares only as many characters as the literal has and leaves p in place, so the
        // branches below can try one opener after another.
        return juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (literal), (int) strlen (literal)) == 0;
    };

    // Moves past the first `terminator` after the current place; false when there is none.
    const auto skipPast = [&p] (const char* terminator)
    {
        const auto found = juce::CharacterFunctions::find (p, juce::CharPointer_ASCII (terminator));
        if (found.isEmpty())
            return false;
        p = found + (int) strlen (terminator);
        return true;
    };

    const auto isNameChar = [] (juce::juce_wchar c)
    {
        return c != 0 && ! juce::CharacterFunctions::isWhitespace (c) && c != '<' && c != '>' && c != '/'
            && c != '=' && c != '"' && c != '\'';
    };

    const auto readName = [&p, &isNameChar]
    {
        const auto start = p;
        while (isNameChar (*p))
            ++p;
        return juce::String (start, p);
    };

    juce::StringArray open;
    bool rootClosed = false;

    while (! p.isEmpty())
    {
        const auto c = *p;

        if (c != '<')
        {
            // Outside the root only blanks may stand; inside it, text.
            if (open.isEmpty() && ! juce::CharacterFunctions::isWhitespace (c))
                return false;
            ++p;
            continue;
        }

        // These openers must be tried before the last branch, where an exclamation or question
        // mark would pass as a name character.
        if (startsWith ("<!--"))
        {
            if (! skipPast ("-->"))
                return false;
        }
        else if (startsWith ("<?"))
        {
            if (! skipPast ("?>"))
                return false;
        }
        else if (startsWith ("<![CDATA["))
        {
            if (open.isEmpty() || ! skipPast ("]]>"))
                return false;
        }
        else if (startsWith ("</"))
        {
            p += 2;
            const auto name = readName();
            p.incrementToEndOfWhitespace();
            // The name must match the innermost open tag: with b opened inside a, closing a first
            // fails here.
            if (open.isEmpty() || name != open[open.size() - 1] || *p != '>')
                return false;
            ++p;
            open.remove (open.size() - 1);
            // Becomes true when the last open tag goes; from then on only blanks, comments and
            // processing instructions pass.
            rootClosed = open.isEmpty();
        }
        else
        {
            // A second root element ends the scan.
            if (rootClosed)
                return false;

            ++p;
            const auto name = readName();
            if (name.isEmpty())
                return false;

            for (;;)
            {
                p.incrementToEndOfWhitespace();

                if (*p == '>')
                {
                    ++p;
                    open.add (name);
                    break;
                }

                if (*p == '/' && p[1] == '>')
                {
                    p += 2;
                    // A self-closing tag never enters the stack, so it closes the root only when
                    // it is the root itself.
                    rootClosed = open.isEmpty();
                    break;
                }

                // name = "value" or 'value', the value holding no '<'.
                if (readName().isEmpty())
                    return false;
                p.incrementToEndOfWhitespace();
                if (*p != '=')
                    return false;
                ++p;
                p.incrementToEndOfWhitespace();

                const auto quote = *p;
                if (quote != '"' && quote != '\'')
                    return false;
                ++p;
                // Stops at the matching quote, at an opening bracket or at the end of the text.
                // Only the first leaves p on the quote, so a value cut short fails the next test.
                while (! p.isEmpty() && *p != quote && *p != '<')
                    ++p;
                if (*p != quote)
                    return false;
                ++p;
            }
        }
    }

    // False for text without any element and for text that ends while a tag is still open.
    return rootClosed && open.isEmpty();
}

std::unique_ptr<juce::XmlElement> QvSafeXmlReader::parseWhole (const juce::String& text)
{
    if (! isAcceptable (text) || ! isWholeDocument (text))
        return nullptr;

    juce::XmlDocument document (text);
    document.setInputSource (nullptr);
    document.setEmptyTextElementsIgnored (true);
    auto element = document.getDocumentElement();

    // A warning (an unknown entity, a bad escape) also means text that isn't what was written.
    return document.getLastParseError().isEmpty() ? std::move (element) : nullptr;
}

std::unique_ptr<juce::XmlElement> QvSafeXmlReader::parse (const juce::MemoryBlock& data)
{
    // Checked before decoding, which also keeps the cast to int in range. The text is measured
    // again as UTF-8 afterwards, as UTF-16 input can grow when converted.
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
    // The file type is tested before the stream opens, so a FIFO can't block here. The size is
    // only a first screen: if the file grows afterwards, the cap in readStream still holds.
    if (! QvRegularFile::isRegular (file) || file.getSize() > (juce::int64) maxBytes)
        return nullptr;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return nullptr;

    return readStream (stream);
}
