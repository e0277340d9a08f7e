/*
 * Tests how the XML reader tells acceptable input from refused input, with a null result standing
 * for every refusal. The same limits are probed through text, memory blocks, streams and files, so
 * that no entry point skips a check the others make. Tests that need files build them in a new
 * temporary folder and delete it at the end, so they share no state and can run in any order.
 */
#include "core/QvSafeXmlReader.h"
#include <gtest/gtest.h>

namespace
{
// Takes a name that does not exist yet, so leftovers of an earlier run cannot leak into a test.
// The caller has to delete the folder.
juce::File freshFolder()
{
    auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("xmlreader", "");
    f.createDirectory();
    return f;
}

// Opens all the elements before closing any, so depth counts levels rather than siblings: 2 gives
// <a><a></a></a>.
juce::String nested (int depth)
{
    juce::String open, close;
    for (int i = 0; i < depth; ++i)
    {
        open << "<a>";
        close << "</a>";
    }
    return open + close;
}

TEST (SafeXmlReader, AcceptsPlainDocumentsAndRefusesDtdsDeepNestingAndNonXml)
{
    // The external entity case points at this file. Its text can only turn up in a parsed document
    // if the entity was resolved.
    const auto secret = freshFolder().getChildFile ("secret.txt");
    ASSERT_TRUE (secret.replaceWithText ("TOPSECRET"));

    struct Case { const char* what; juce::String text; bool parses; };
    const Case cases[] = {
        { "declaration and element", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ROOT a=\"1\"/>", true },
        { "comment before the element", "<!-- hi --><ROOT/>", true },
        { "nesting at the limit", nested (QvSafeXmlReader::maxNesting), true },
        { "nesting past the limit", nested (QvSafeXmlReader::maxNesting + 1), false },
        { "external entity", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"" + secret.getFullPathName()
                                  + "\">]><ROOT a=\"&x;\"/>", false },
        { "entity expansion", "<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><ROOT v=\"&b;\"/>", false },
        { "lower-case doctype", "<!doctype r><ROOT/>", false },
        { "doctype after the element", "<ROOT/><!DOCTYPE r>", false },
        { "garbage", "\x01\x02 not xml at all", false },
        { "empty", "", false },
        { "unclosed element", "<ROOT><a></ROOT>", false } };

    for (const auto& c : cases)
    {
        const auto xml = QvSafeXmlReader::parse (c.text);
        EXPECT_EQ (xml != nullptr, c.parses) << c.what;
        if (xml != nullptr)
        {
            // Reached for accepted documents, and also for one that should have been refused,
            // where it tells whether the file's content leaked as well.
            EXPECT_FALSE (xml->toString().contains ("TOPSECRET")) << c.what;
        }
    }

    secret.getParentDirectory().deleteRecursively();
}

TEST (SafeXmlReader, RefusesDataPastTheCapWithoutReadingItAll)
{
    // A document just past the cap: an element padded by a long attribute.
    const auto padding = juce::String::repeatedString ("x", (int) QvSafeXmlReader::maxBytes);
    // The padding alone fills the cap, and the markup around it adds 12 bytes.
    const auto oversized = "<ROOT p=\"" + padding + "\"/>";
    EXPECT_EQ (QvSafeXmlReader::parse (oversized), nullptr);

    juce::MemoryBlock bytes (oversized.toRawUTF8(), oversized.getNumBytesAsUTF8());
    EXPECT_EQ (QvSafeXmlReader::parse (bytes), nullptr);

    // A stream that never ends is cut at the cap and refused.
    struct EndlessStream : juce::InputStream
    {
        // An unknown length, so the reader cannot refuse by asking for the size and has to count
        // what it reads.
        juce::int64 getTotalLength() override { return -1; }
        bool isExhausted() override { return false; }
        int read (void* dest, int n) override { std::memset (dest, '<', (size_t) n); position += n; return n; }
        juce::int64 getPosition() override { return position; }
        bool setPosition (juce::int64) override { return false; }
        juce::int64 position = 0;
    } endless;
    EXPECT_EQ (QvSafeXmlReader::readStream (endless), nullptr);
    // One byte past the cap is enough to prove the excess. The remaining 65536 leave room for
    // reading in chunks.
    EXPECT_LE (endless.position, (juce::int64) QvSafeXmlReader::maxBytes + 1 + 65536);

    const auto small = "<ROOT/>";
    juce::MemoryInputStream fine (small, std::strlen (small), false);
    EXPECT_NE (QvSafeXmlReader::readStream (fine), nullptr);
}

TEST (SafeXmlReader, ReadsOnlyRegularFilesOfAllowedSize)
{
    const auto folder = freshFolder();
    const auto good = folder.getChildFile ("good.xml");
    ASSERT_TRUE (good.replaceWithText ("<ROOT a=\"2\"/>"));

    // UTF-16 with its byte-order mark is XML too.
    const auto wide = folder.getChildFile ("wide.xml");
    ASSERT_TRUE (wide.replaceWithText ("<ROOT a=\"3\"/>", true, true));

    const auto bigFile = folder.getChildFile ("big.xml");
    {
        // The block closes the stream before the file is read. Seeking past the cap and writing
        // one byte gives a size of maxBytes + 11 without producing that much data.
        juce::FileOutputStream out (bigFile);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (out.setPosition ((juce::int64) QvSafeXmlReader::maxBytes + 10));
        out.writeByte (' ');
    }

    EXPECT_EQ (QvSafeXmlReader::readFile (good)->getIntAttribute ("a"), 2);
    ASSERT_NE (QvSafeXmlReader::readFile (wide), nullptr);
    EXPECT_EQ (QvSafeXmlReader::readFile (wide)->getIntAttribute ("a"), 3);
    EXPECT_EQ (QvSafeXmlReader::readFile (bigFile), nullptr);
    EXPECT_EQ (QvSafeXmlReader::readFile (folder), nullptr);
    EXPECT_EQ (QvSafeXmlReader::readFile (folder.getChildFile ("missing.xml")), nullptr);

    folder.deleteRecursively();
}
} // namespace
