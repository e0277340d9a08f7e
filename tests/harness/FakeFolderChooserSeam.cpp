/*
 * Keeps requests and their completions in two vectors filled in step, and answer() runs the
 * completions oldest first.
 */
#include "harness/FakeFolderChooserSeam.h"

namespace qvtest
{
void FakeFolderChooserSeam::launch (juce::FileChooser& chooser, const Request& request, Completion onComplete)
{
    requests.push_back (request);
    completions.push_back (std::move (onComplete));
    // The real dialog gets an empty completion, so closing it answers nothing and the stored one
    // stays open.
    if (showsDialogs)
        QvFolderChooserSeam::launch (chooser, request, [] (const juce::File&) {});
}

bool FakeFolderChooserSeam::answer (const juce::File& chosen)
{
    if (answered >= (int) completions.size())
        return false;

    auto callback = std::move (completions[(size_t) answered++]);
    if (callback)
        callback (chosen);
    return true;
}
} // namespace qvtest
