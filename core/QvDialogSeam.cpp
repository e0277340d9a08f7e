/*
 * Builds JUCE alert windows that return at once and deliver the answer later through a callback.
 * askBeforeReplacing rests on askOkCancel, which is virtual, so an override that answers questions
 * also answers the overwrite question. Each callback is moved into the window's own handler, so it
 * outlives the call that asked.
 */
#include "core/QvDialogSeam.h"

void QvDialogSeam::showMessage (const juce::String& title, const juce::String& message,
                                const juce::String& buttonText, juce::Component* associatedComponent,
                                std::function<void()> onDismissed, juce::MessageBoxIconType icon)
{
    auto options = juce::MessageBoxOptions()
                       .withIconType (icon)
                       .withTitle (title)
                       .withMessage (message)
                       .withButton (buttonText)
                       .withAssociatedComponent (associatedComponent);

    // The button's result is ignored: with one button there is nothing to tell apart.
    juce::AlertWindow::showAsync (options, [done = std::move (onDismissed)] (int)
    {
        if (done)
            done();
    });
}

void QvDialogSeam::askOkCancel (const juce::String& title, const juce::String& message,
                                juce::Component* associatedComponent, std::function<void (bool)> onAnswer)
{
    auto options = juce::MessageBoxOptions()
                       .withIconType (juce::MessageBoxIconType::QuestionIcon)
                       .withTitle (title)
                       .withMessage (message)
                       .withButton ("OK")
                       .withButton ("Cancel")
                       .withAssociatedComponent (associatedComponent);

    // The first button answers 1, the second 0.
    juce::AlertWindow::showAsync (options, [answer = std::move (onAnswer)] (int result)
    {
        // Any result but 1 counts as a refusal.
        if (answer)
            answer (result == 1);
    });
}

void QvDialogSeam::askBeforeReplacing (const juce::File& target, juce::Component* associatedComponent,
                                       std::function<void()> write)
{
    // A folder of that name is no existing file either, so it raises no question here.
    if (! target.existsAsFile())
    {
        // Runs before this function returns, unlike the path through the question, so callers must
        // cope with both orders. write must hold a function, as neither path checks it.
        write();
        return;
    }

    askOkCancel ({}, "\"" + target.getFileName() + "\" already exists.\nOverwrite existing file?", associatedComponent,
                 [done = std::move (write)] (bool ok)
                 {
                     if (ok)
                         done();
                 });
}
