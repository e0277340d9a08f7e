#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** Shows message boxes and OK/Cancel questions without blocking. The default shows JUCE's
    asynchronous alert windows; tests derive from it to record the request and answer it. */
class QvDialogSeam
{
public:
    virtual ~QvDialogSeam() = default;

    /** A box with one button; `onDismissed` (may be empty) runs once when it goes. Overrides must
        keep the default icon, which callers rely on through the base. */
    virtual void showMessage (const juce::String& title, const juce::String& message,
                              const juce::String& buttonText, juce::Component* associatedComponent,
                              std::function<void()> onDismissed,
                              juce::MessageBoxIconType icon = juce::MessageBoxIconType::InfoIcon);

    /** An OK/Cancel question; `onAnswer` runs once, with true for OK. */
    virtual void askOkCancel (const juce::String& title, const juce::String& message,
                              juce::Component* associatedComponent, std::function<void (bool ok)> onAnswer);

    /** Runs `write` at once when `target` is no existing file; otherwise only after OK to a
        question that names the file a save would replace. */
    void askBeforeReplacing (const juce::File& target, juce::Component* associatedComponent, std::function<void()> write);
};
