#pragma once
#include "core/QvDialogSeam.h"
#include <vector>

namespace qvtest
{
/** Records message boxes and questions and answers them when the test says so. */
class FakeDialogSeam : public QvDialogSeam
{
public:
    struct Request
    {
        bool isQuestion = false;
        juce::String title, message, buttonText;
        juce::Component::SafePointer<juce::Component> associated;
        std::function<void (bool)> onAnswer;
        juce::MessageBoxIconType icon = juce::MessageBoxIconType::QuestionIcon;
    };

    void showMessage (const juce::String& title, const juce::String& message, const juce::String& buttonText,
                      juce::Component* associatedComponent, std::function<void()> onDismissed,
                      juce::MessageBoxIconType icon = juce::MessageBoxIconType::InfoIcon) override;
    void askOkCancel (const juce::String& title, const juce::String& message,
                      juce::Component* associatedComponent, std::function<void (bool)> onAnswer) override;

    /** Answers the oldest request still open (a message box ignores the flag); false when none is open. */
    bool answer (bool ok);

    std::vector<Request> requests;

private:
    int answered = 0;
};
} // namespace qvtest
