/*
 * Couples a slider and a parameter in both directions. `attach` gives the slider the parameter's
 * text conversion, default and range, then pushes the current value and registers as listener
 * last. Parameter changes come in through `setValue`, slider changes go out through
 * `sliderValueChanged`, and `ignoreCallbacks` keeps the first from echoing back as the second.
 * Without a matching parameter `attachment` stays null and nothing is set on the slider.
 */
#include "core/QvSliderAttachment.h"

QvSliderAttachment::QvSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                                        juce::Slider& s)
    : slider (s)
{
    if (auto* parameter = state.getParameter (parameterID))
        attach (*parameter, state.undoManager);
}

QvSliderAttachment::QvSliderAttachment (juce::RangedAudioParameter& parameter, juce::Slider& s, juce::UndoManager* um)
    : slider (s)
{
    attach (parameter, um);
}

QvSliderAttachment::~QvSliderAttachment()
{
    slider.removeListener (this);
}

void QvSliderAttachment::attach (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager)
{
    attachment = std::make_unique<QvParameterAttachment> (parameter, [this] (float f) { setValue (f); }, undoManager);

    // The text functions hold the parameter by reference and stay on the slider after this object
    // is gone, so the parameter must outlive their use.
    slider.valueFromTextFunction = [&parameter] (const juce::String& text)
    {
        return (double) parameter.convertFrom0to1 (parameter.getValueForText (text));
    };
    slider.textFromValueFunction = [&parameter] (double value)
    {
        return parameter.getText (parameter.convertTo0to1 ((float) value), 0);
    };
    slider.setDoubleClickReturnValue (true, parameter.convertFrom0to1 (parameter.getDefaultValue()));

    // The slider may narrow its start and end; the parameter's skew and snapping still apply.
    const auto range = parameter.getNormalisableRange();
    // Works on a copy with replaced ends: a linear 0..10 range narrowed to 2..6 maps 0.5 to 4, not
    // 5.
    auto within = [range] (double start, double end)
    {
        auto r = range;
        r.start = (float) start;
        r.end = (float) end;
        return r;
    };

    juce::NormalisableRange<double> sliderRange {
        (double) range.start, (double) range.end,
        [within] (double start, double end, double normalised) { return (double) within (start, end).convertFrom0to1 ((float) normalised); },
        [within] (double start, double end, double mapped) { return (double) within (start, end).convertTo0to1 ((float) mapped); },
        [within] (double start, double end, double mapped) { return (double) within (start, end).snapToLegalValue ((float) mapped); }
    };
    sliderRange.interval = range.interval;
    sliderRange.skew = range.skew;
    sliderRange.symmetricSkew = range.symmetricSkew;
    slider.setNormalisableRange (sliderRange);

    sendInitialUpdate();
    // Setting a value the slider already has notifies nobody, so its own hook is called once
    // regardless.
    slider.valueChanged();
    slider.addListener (this);
}

void QvSliderAttachment::sendInitialUpdate()
{
    if (attachment != nullptr)
        attachment->sendInitialUpdate();
}

void QvSliderAttachment::beginGesture()
{
    if (attachment != nullptr)
        attachment->beginGesture();
}

void QvSliderAttachment::endGesture()
{
    if (attachment != nullptr)
        attachment->endGesture();
}

void QvSliderAttachment::setValue (float plainValue)
{
    // The notification must be synchronous: a posted one would arrive after the flag is back down
    // and be written to the parameter as a user's change.
    const juce::ScopedValueSetter<bool> ignoring (ignoreCallbacks, true);
    slider.setValue (plainValue, juce::sendNotificationSync);
}

void QvSliderAttachment::sliderValueChanged (juce::Slider*)
{
    if (! ignoreCallbacks)
        attachment->setValueAsPartOfGesture ((float) slider.getValue());
}

void QvSliderAttachment::sliderDragStarted (juce::Slider*)
{
    beginGesture();
}

void QvSliderAttachment::sliderDragEnded (juce::Slider*)
{
    endGesture();
}
