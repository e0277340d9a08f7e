#include "harness/KitLookAsDefault.h"

namespace qvtest
{
KitLookAsDefault::KitLookAsDefault()
{
    juce::LookAndFeel::setDefaultLookAndFeel (&look.get());
    // Faces resolved under the previous default stay in JUCE's cache otherwise.
    juce::Typeface::clearTypefaceCache();
}

KitLookAsDefault::~KitLookAsDefault()
{
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}
} // namespace qvtest
