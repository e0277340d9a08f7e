/*
 * Starts the chooser's asynchronous dialog and hands its single result to the completion callback.
 */
#include "core/QvFolderChooserSeam.h"

void QvFolderChooserSeam::launch (juce::FileChooser& chooser, const Request& request, Completion onComplete)
{
    chooser.launchAsync (request.flags, [done = std::move (onComplete)] (const juce::FileChooser& fc)
    {
        done (fc.getResult());
    });
}
