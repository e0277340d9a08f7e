/*
 * Fills the browser's colour table once, at construction.
 */
#include "laf/QvBrowserColours.h"

// The order must follow Index, since lookups go by place: the fourth colour, 0xffdf5514, is
// rowHighlight (3).
QvBrowserColours::QvBrowserColours()
    : colours { juce::Colour (0xff626a6a), juce::Colour (0xff473028), juce::Colour (0xffffffff),
                juce::Colour (0xffdf5514), juce::Colour (0xfffd4d47), juce::Colour (0xff4b5151),
                juce::Colour (0xff4b5151), juce::Colour (0xffffffff), juce::Colour (0xffffffff),
                juce::Colour (0xff626a6a), juce::Colour (0xffe1e1d6), juce::Colour (0xffefefe9),
                juce::Colour (0xff473028) }
{
}
