#pragma once
#include "core/QvFolderChooserSeam.h"
#include <vector>

namespace qvtest
{
/** Records each chooser request and answers it with a folder (or a cancel) when the test says so. */
class FakeFolderChooserSeam : public QvFolderChooserSeam
{
public:
    void launch (juce::FileChooser& chooser, const Request& request, Completion onComplete) override;

    /** Answers the oldest open request; juce::File() cancels. False when none is open. */
    bool answer (const juce::File& chosen);

    std::vector<Request> requests;
    /** Also opens the toolkit's own dialog, as the real seam does (only for choosers made without
        the operating system's dialog), so a test can measure it; answers still come from answer(). */
    bool showsDialogs = false;

private:
    std::vector<Completion> completions;
    int answered = 0;
};
} // namespace qvtest
