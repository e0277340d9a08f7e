/*
 * Drives the default question and message box through real JUCE alert windows. A test asks the
 * seam to show a box, pumps the message loop until the window is found, clicks a button by its
 * text and pumps again until the callback has run and the window is gone. Callbacks are collected
 * or counted, because one that came twice would be a failure too.
 */
#include "core/QvDialogSeam.h"
#include "harness/MessagePump.h"
#include "harness/OpenAlertWindow.h"

#include <gtest/gtest.h>

// The default seam shows JUCE's own alert windows: needs a display.
namespace
{
using qvtest::openAlertWindow;

// Looks at direct children only and returns the first match, or null, which the tests assert
// against before clicking.
juce::Button* buttonWithText (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

TEST (DialogSeamDisplay, TheDefaultQuestionShowsARealBoxWhoseAnswerArrivesOnce)
{
    for (const auto& [buttonText, expectOk] : { std::pair { "OK", true }, std::pair { "Cancel", false } })
    {
        QvDialogSeam seam;
        std::vector<bool> answers;
        seam.askOkCancel ("Overwrite", "Overwrite existing file?", nullptr, [&] (bool ok) { answers.push_back (ok); });
        EXPECT_TRUE (answers.empty()) << "asynchronous: no answer before the box is used";

        juce::AlertWindow* box = nullptr;
        // The window pointer is assigned inside the condition, so box is set as soon as the pump
        // succeeds; eventBoundMs limits the wait.
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return (box = openAlertWindow()) != nullptr; }, qvtest::MessagePump::eventBoundMs));
        EXPECT_TRUE (box->isOnDesktop());
        EXPECT_EQ (box->getName(), "Overwrite");
        EXPECT_EQ (box->getNumButtons(), 2);

        auto* button = buttonWithText (*box, buttonText);
        ASSERT_NE (button, nullptr) << buttonText;
        // triggerClick posts a message and returns, so the answer needs the pump below.
        button->triggerClick();
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return ! answers.empty(); }, qvtest::MessagePump::eventBoundMs));
        // A second answer would come before the box is gone.
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return openAlertWindow() == nullptr; }, qvtest::MessagePump::eventBoundMs));
        // Flushes what is still queued, so that a late second answer is in the list before it is
        // counted.
        qvtest::MessagePump::dispatchPending();
        ASSERT_EQ (answers.size(), 1u) << buttonText;
        EXPECT_EQ (answers[0], expectOk);
        EXPECT_EQ (openAlertWindow(), nullptr) << "the box is gone";
    }
}

TEST (DialogSeamDisplay, TheDefaultMessageBoxTellsItsDismissalOnce)
{
    QvDialogSeam seam;
    int dismissed = 0;
    seam.showMessage ("Preset folder not found", "Choose another folder.", "OK", nullptr, [&] { ++dismissed; },
                      juce::MessageBoxIconType::NoIcon);

    juce::AlertWindow* box = nullptr;
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return (box = openAlertWindow()) != nullptr; }, qvtest::MessagePump::eventBoundMs));
    EXPECT_EQ (box->getNumButtons(), 1);
    EXPECT_EQ (box->getAlertType(), juce::MessageBoxIconType::NoIcon) << "the icon asked for";
    auto* ok = buttonWithText (*box, "OK");
    ASSERT_NE (ok, nullptr);
    ok->triggerClick();
    // Waits for more than zero, not for exactly one, so that a double call ends the wait and fails
    // at the count below.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return dismissed > 0; }, qvtest::MessagePump::eventBoundMs));
    // A second dismissal would come before the box is gone.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return openAlertWindow() == nullptr; }, qvtest::MessagePump::eventBoundMs));
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (dismissed, 1);
}
} // namespace
