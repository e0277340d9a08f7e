#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** Opens a folder chooser without blocking. The default opens the operating system's dialog; tests
    derive from it to answer without a desktop. */
class QvFolderChooserSeam
{
public:
    /** What the chooser was made with; juce::FileChooser doesn't give it back. */
    struct Request
    {
        juce::String title;
        juce::File startFolder;
        int flags = 0;
        /** The wildcard of the files offered ("*.mid"); empty offers every file. */
        juce::String filePatterns {};
    };

    /** Receives the chosen folder, or juce::File() when the user cancelled. */
    using Completion = std::function<void (const juce::File& chosen)>;

    virtual ~QvFolderChooserSeam() = default;

    /** Launches `chooser`, which was built from `request`; `onComplete` runs on the message thread. */
    virtual void launch (juce::FileChooser& chooser, const Request& request, Completion onComplete);
};
