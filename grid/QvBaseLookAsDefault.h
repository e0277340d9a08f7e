#pragma once
#include "laf/QvCLAF_Base.h"

/** Holds the shared base look and makes it the process default while JUCE's own look is the
    default, so components without a look (a desktop call-out outside any editor) draw as ours do.
    An editor's look, already the default while an editor lives, is never replaced. */
class QvBaseLookAsDefault
{
public:
    QvBaseLookAsDefault();

private:
    juce::SharedResourcePointer<QvCLAF_Base> baseLook;
};
