/*
 * Stores each dialog call as a request and runs its callback when answer() is called. Messages and
 * questions share one queue, and the index of the next open request only moves forward, so they
 * are answered in the order they came.
 */
#include "harness/FakeDialogSeam.h"

namespace qvtest
{
void FakeDialogSeam::showMessage (const juce::String& title, const juce::String& message,
                                  const juce::String& buttonText, juce::Component* associatedComponent,
                                  std::function<void()> onDismissed, juce::MessageBoxIconType icon)
{
    // The dismissal callback is wrapped to take a flag and drop it, so answer() can treat both
    // sorts alike.
    requests.push_back ({ false, title, message, buttonText, associatedComponent,
                          [done = std::move (onDismissed)] (bool) { if (done) done(); }, icon });
}

void FakeDialogSeam::askOkCancel (const juce::String& title, const juce::String& message,
                                  juce::Component* associatedComponent, std::function<void (bool)> onAnswer)
{
    requests.push_back ({ true, title, message, {}, associatedComponent, std::move (onAnswer) });
}

bool FakeDialogSeam::answer (bool ok)
{
    if (answered >= (int) requests.size())
        return false;

    // Moved out before the call, since a callback may open another dialog and make the vector
    // reallocate.
    auto callback = std::move (requests[(size_t) answered++].onAnswer);
    if (callback)
        callback (ok);
    return true;
}
} // namespace qvtest
