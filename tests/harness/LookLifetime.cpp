/*
 * Tells whether anything still holds one of the listed shared looks or the palette, by taking a
 * reference to each and reading its count.
 */
#include "harness/LookLifetime.h"

#include "laf/QvCLAF_Base.h"
#include "laf/QvCLAF_BrowserButton.h"
#include "laf/QvCLAF_DivButton.h"
#include "laf/QvCLAF_DivMenu.h"
#include "laf/QvCLAF_InfoSvgLabel.h"
#include "laf/QvCLAF_LogoLabel.h"
#include "laf/QvCLAF_SampleNameLabel.h"
#include "laf/QvCLAF_SliceButton.h"
#include "laf/QvCLAF_SliceMenu.h"
#include "laf/QvCLAF_TabbedComp.h"
#include "laf/QvCLAF_TooltipLabel.h"
#include "laf/QvCLAF_TrenzoMain.h"
#include "laf/QvCLAF_WaveButton.h"
#include "laf/QvCLAF_WaveMenu.h"
#include "laf/QvColourPalette.h"

namespace qvtest
{
namespace
{
template <typename... Shared>
bool noneHeld()
{
    // An unheld type is created for the probe and gives 1; one other holder gives 2. The
    // temporaries live until the whole chain is evaluated, so a listed type that itself held a
    // later one would make the result false.
    return ((juce::SharedResourcePointer<Shared>().getReferenceCount() == 1) && ...);
}
} // namespace

bool noLookOrPaletteAlive()
{
    return noneHeld<QvCLAF_TrenzoMain, QvCLAF_TooltipLabel, QvCLAF_BrowserButton, QvCLAF_SampleNameLabel,
                    QvCLAF_InfoSvgLabel, QvCLAF_LogoLabel, QvCLAF_TabbedComp, QvCLAF_Base, QvColourPalette,
                    QvCLAF_SliceMenu, QvCLAF_DivMenu, QvCLAF_WaveMenu, QvCLAF_SliceButton, QvCLAF_DivButton,
                    QvCLAF_WaveButton>();
}
} // namespace qvtest
