#include "core/QvAttachmentPoller.h"

#include "core/QvParameterAttachment.h"

#include <algorithm>

namespace
{
// Touched on the message thread only.
QvAttachmentPoller* instance = nullptr;
} // namespace

QvAttachmentPoller::QvAttachmentPoller()
{
    startTimer (intervalMs);
}

QvAttachmentPoller::~QvAttachmentPoller()
{
    stopTimer();
}

void QvAttachmentPoller::add (QvParameterAttachment& attachment)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (instance == nullptr)
        instance = new QvAttachmentPoller();

    instance->attachments.push_back (&attachment);
}

void QvAttachmentPoller::remove (QvParameterAttachment& attachment)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (instance == nullptr)
        return;

    auto& list = instance->attachments;
    const auto found = std::find (list.begin(), list.end(), &attachment);

    if (found == list.end())
        return;

    // A widget's callback may delete attachments while a poll walks the list: their places are
    // cleared now and closed up after the walk.
    if (instance->polling)
    {
        *found = nullptr;
        return;
    }

    list.erase (found);

    if (list.empty())
    {
        delete instance;
        instance = nullptr;
    }
}

void QvAttachmentPoller::pollNow()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (instance != nullptr)
        instance->poll();
}

bool QvAttachmentPoller::isRunning() noexcept
{
    return instance != nullptr && instance->isTimerRunning();
}

int QvAttachmentPoller::getNumAttachments() noexcept
{
    if (instance == nullptr)
        return 0;

    const auto& list = instance->attachments;
    return (int) std::count_if (list.begin(), list.end(), [] (auto* a) { return a != nullptr; });
}

std::vector<juce::RangedAudioParameter*> QvAttachmentPoller::getAttachedParameters()
{
    JUCE_ASSERT_MESSAGE_THREAD

    std::vector<juce::RangedAudioParameter*> parameters;

    if (instance != nullptr)
        for (auto* attachment : instance->attachments)
            if (attachment != nullptr
                && std::find (parameters.begin(), parameters.end(), &attachment->getParameter()) == parameters.end())
                parameters.push_back (&attachment->getParameter());

    return parameters;
}

void QvAttachmentPoller::timerCallback()
{
    poll();
}

void QvAttachmentPoller::poll()
{
    // A poll started from a widget's callback inside a poll would walk the list twice at once.
    if (polling)
        return;

    polling = true;

    // By index: attachments created by a callback are appended and shown in the same walk.
    for (size_t i = 0; i < attachments.size(); ++i)
        if (auto* attachment = attachments[i])
            attachment->showIfChanged();

    polling = false;
    attachments.erase (std::remove (attachments.begin(), attachments.end(), nullptr), attachments.end());

    // This may be the timer's own callback; nothing touches the poller after it goes.
    if (attachments.empty())
    {
        instance = nullptr;
        delete this;
    }
}
