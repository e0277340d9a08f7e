#pragma once
#include "laf/QvCLAF_Base.h"

namespace qvtest
{
/** The base look as the process's default look-and-feel for the life of the object, as the editor
    installs its own: every font then resolves to an embedded face. The test programs run without
    system fonts, so text drawn through JUCE's own look has no face at all. */
class KitLookAsDefault
{
public:
    KitLookAsDefault();
    ~KitLookAsDefault();

    QvCLAF_Base& get() { return look.get(); }

private:
    juce::SharedResourcePointer<QvCLAF_Base> look;
};
} // namespace qvtest
