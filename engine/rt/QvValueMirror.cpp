#include "engine/rt/QvValueMirror.h"

QvValueMirror::QvValueMirror (juce::Value& target, int initial)
    : latest (initial), published (initial)
{
    value.referTo (target);
    value = initial;
    value.addListener (this);
}

QvValueMirror::~QvValueMirror()
{
    value.removeListener (this);
}

void QvValueMirror::publish()
{
    const auto current = latest.load (std::memory_order_relaxed);

    if (current != published)
    {
        published = current;
        value = current;
    }
}

void QvValueMirror::valueChanged (juce::Value&)
{
    // Text that is not a number reads as 0, as everywhere the pattern value is read.
    const auto shown = value.toString().getIntValue();

    // Our own publish coming back changes nothing; anything else is a write from the message thread.
    if (shown != published)
    {
        published = shown;
        latest.store (shown, std::memory_order_relaxed);
    }
}
