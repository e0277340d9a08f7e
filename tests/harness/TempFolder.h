#pragma once
#include <juce_core/juce_core.h>

namespace qvtest
{
/** A folder of the test's own below the temporary folder, deleted with it. */
struct TempFolder
{
    explicit TempFolder (const juce::String& prefix = "qvtest", juce::String defaultText = "x")
        : root (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (prefix, "")),
          defaultFileText (std::move (defaultText))
    {
        root.createDirectory();
    }

    ~TempFolder() { root.deleteRecursively (false); }

    /** Writes a file below the root, making the folders on its way. */
    juce::File file (const juce::String& relative) const { return file (relative, defaultFileText); }

    juce::File file (const juce::String& relative, const juce::String& text) const
    {
        auto f = root.getChildFile (relative);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (text);
        return f;
    }

    juce::File folder (const juce::String& relative) const
    {
        auto f = root.getChildFile (relative);
        f.createDirectory();
        return f;
    }

    juce::String bytes (const juce::String& relative) const { return root.getChildFile (relative).loadFileAsString(); }

    juce::File root;
    juce::String defaultFileText;
};
} // namespace qvtest
