/*
 * Carries values both ways between one parameter and a widget's callback. Reading runs from the
 * poller through showIfChanged to show; writing runs through setIfChanged, which skips a value
 * already held, notifies the host and then shows the result at once. A caller of
 * setValueAsPartOfGesture must put beginGesture before it and endGesture after it.
 */
#include "core/QvParameterAttachment.h"

#include "core/QvAttachmentPoller.h"

#include <functional>

QvParameterAttachment::QvParameterAttachment (juce::RangedAudioParameter& p, std::function<void (float)> callback,
                                              juce::UndoManager* um)
    : parameter (p), undoManager (um), onParameterChanged (std::move (callback)), lastShown (p.getValue())
{
    // lastShown already holds the current value, so polling stays silent until the parameter
    // changes; the first display needs sendInitialUpdate.
    QvAttachmentPoller::add (*this);
}

QvParameterAttachment::~QvParameterAttachment()
{
    QvAttachmentPoller::remove (*this);
}

void QvParameterAttachment::sendInitialUpdate()
{
    show (parameter.getValue());
}

void QvParameterAttachment::showIfChanged()
{
    const auto value = parameter.getValue();

    if (! std::equal_to<float>() (value, lastShown))
        show (value);
}

void QvParameterAttachment::show (float normalisedValue)
{
    // Stored before the callback runs, so a callback that leads back into showIfChanged finds the
    // value already shown and doesn't repeat it.
    lastShown = normalisedValue;

    if (onParameterChanged != nullptr)
        onParameterChanged (parameter.convertFrom0to1 (normalisedValue));
}

void QvParameterAttachment::setValueAsCompleteGesture (float plainValue)
{
    setIfChanged (plainValue, true);
}

void QvParameterAttachment::beginGesture()
{
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    parameter.beginChangeGesture();
}

void QvParameterAttachment::setValueAsPartOfGesture (float plainValue)
{
    setIfChanged (plainValue, false);
}

void QvParameterAttachment::endGesture()
{
    parameter.endChangeGesture();
}

void QvParameterAttachment::setIfChanged (float plainValue, bool asWholeGesture)
{
    const auto value = parameter.convertTo0to1 (plainValue);

    if (std::equal_to<float>() (parameter.getValue(), value))
        return;

    if (asWholeGesture)
        beginGesture();

    parameter.setValueNotifyingHost (value);

    if (asWholeGesture)
        endGesture();

    // JUCE's attachment hears its own change at once on the message thread; so does this one.
    showIfChanged();
}
