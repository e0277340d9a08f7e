/*
 * Fills the palette once, from a table of alpha, red, green and blue values whose order is the
 * slot numbering.
 */
#include "laf/QvColourPalette.h"

// Eight values to a row: slot 19, toolRnd, is the fourth in the third row, 0xff476c56. Inserting a
// value would shift all later slots.
QvColourPalette::QvColourPalette()
{
    // Slot 11 is never written and stays transparent black.
    static constexpr juce::uint32 argb[numSlots] = {
        0xffe1e1d6, 0xff272725, 0xff272725, 0xffdbd3d1, 0xff273b3e, 0xff626a6a, 0xff181820, 0xffe5dfd8,
        0xff41a49e, 0xffe88565, 0xfff0b51f, 0x00000000, 0xff736959, 0xff423f3f, 0xffea700b, 0xfffe741c,
        0xffea4061, 0xfff97d75, 0xffffc30b, 0xff476c56, 0xffdca809, 0xffed7170, 0xff9e8ad8, 0xffffffff,
        0xff249696, 0xffcf6648, 0xff5a7e55, 0xff822c1b, 0xff822c1b, 0xffd4282d, 0xfff55b1d, 0xffc2942d,
        0xff4e7496, 0xff2ea08d, 0xff585858, 0xff4e7496, 0xff2ea08d, 0xff585858, 0xff242021, 0xffeae8d3 };

    for (int slot = 0; slot < numSlots; ++slot)
        if (slot != 11)
            colours[(size_t) slot] = juce::Colour (argb[slot]);
}
