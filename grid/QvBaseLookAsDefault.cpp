#include "grid/QvBaseLookAsDefault.h"

QvBaseLookAsDefault::QvBaseLookAsDefault()
{
    // JUCE keeps the default through a weak reference: when the last holder lets the shared look
    // go, its own look comes back.
    if (dynamic_cast<QvCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()) == nullptr)
        juce::LookAndFeel::setDefaultLookAndFeel (&baseLook.get());
}
