/*
 * Ties a button's toggle state to one parameter in both directions: the parameter's value comes in
 * through setValue, and a click goes out through buttonClicked. Both share ignoreCallbacks, so a
 * change that came from the parameter isn't written back to it as a new gesture.
 */
#include "core/QvButtonAttachment.h"

QvButtonAttachment::QvButtonAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                                        juce::Button& b)
    : button (b)
{
    if (auto* parameter = state.getParameter (parameterID))
        attach (*parameter, state.undoManager);
}

QvButtonAttachment::QvButtonAttachment (juce::RangedAudioParameter& parameter, juce::Button& b, juce::UndoManager* um)
    : button (b)
{
    attach (parameter, um);
}

QvButtonAttachment::~QvButtonAttachment()
{
    button.removeListener (this);
}

void QvButtonAttachment::attach (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager)
{
    attachment = std::make_unique<QvParameterAttachment> (parameter, [this] (float f) { setValue (f); }, undoManager);
    sendInitialUpdate();
    button.addListener (this);
}

void QvButtonAttachment::sendInitialUpdate()
{
    if (attachment != nullptr)
        attachment->sendInitialUpdate();
}

void QvButtonAttachment::setValue (float plainValue)
{
    const juce::ScopedValueSetter<bool> ignoring (ignoreCallbacks, true);
    // Synchronous, so that buttonClicked runs while ignoreCallbacks is still set; a later
    // notification would find it restored.
    button.setToggleState (plainValue >= 0.5f, juce::sendNotificationSync);
}

void QvButtonAttachment::buttonClicked (juce::Button*)
{
    // attachment can't be null here, because attach creates it before it registers the listener.
    if (! ignoreCallbacks)
        attachment->setValueAsCompleteGesture (button.getToggleState() ? 1.0f : 0.0f);
}
