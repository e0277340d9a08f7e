/*
 * Checks how QvCLAF_TableMenu places a combo box's text and what it paints, where the box's
 * component name ("slice", "shape" or another) selects the treatment. TableBox supplies a box of
 * 100 items, and draw() has the look paint it into an image. The drawing test then compares such
 * images with that of a box with no selection, which stands for the plain frame and arrow.
 */
#include "harness/ImageProbes.h"
#include "harness/KitLookAsDefault.h"
#include "laf/QvCLAF_TableMenu.h"

#include <gtest/gtest.h>

namespace
{
struct TableBox
{
    TableBox (const char* name, int selectedIndex, int w = 100, int h = 40)
    {
        box.setName (name);
        // Item i has id i and index i - 1, so index 99 is the last item and -1 selects none.
        for (int i = 1; i <= 100; ++i)
            box.addItem (juce::String (i), i);
        box.setSelectedItemIndex (selectedIndex, juce::dontSendNotification);
        box.setSize (w, h);
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff283038));
        box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    }
    juce::ComboBox box;
};

juce::Image draw (QvCLAF_TableMenu& look, juce::ComboBox& box, int width, int height)
{
    // The image takes the box's own size, not the width and height handed to the look, so a call
    // with 0 by 0 still leaves a full canvas to search for ink.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, box.getWidth()), box.getHeight(), true);
    juce::Graphics g (image);
    look.drawComboBox (g, width, height, false, 0, 0, 0, 0, box);
    return image;
}

} // namespace

TEST (TableMenuLook, SliceBoxesShowTextOthersHideIt)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_TableMenu look;
    for (auto name : { "slice", "shape", "other" })
    {
        SCOPED_TRACE (name);
        TableBox t (name, 0);
        juce::Label label;
        look.positionComboBoxText (t.box, label);
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (4, 0, 75, 39));
        EXPECT_EQ (label.getJustificationType(), juce::Justification::topLeft);
        EXPECT_FLOAT_EQ (label.getMinimumHorizontalScale(), 0.1f);
        EXPECT_EQ (label.getFont().getTypefaceName(), "Bold");
        if (juce::String (name) == "slice")
            EXPECT_NEAR (label.getFont().getHeightInPoints(), 26.0f, 0.01f);
        else
            EXPECT_FLOAT_EQ (label.getFont().getHeight(), 0.1f);
    }
}

TEST (TableMenuLook, OnlyASelectedShapeDrawsAnIconAndTheArrowIsAlwaysThere)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_TableMenu look;

    // The boxes share size and colours, so a difference from the plain image can come only from
    // the name or the selected index.
    TableBox noShape ("shape", -1), other ("other", 3), slice ("slice", 3), shape ("shape", 3), cross ("shape", 99);
    const auto plain = draw (look, noShape.box, 100, 40);
    EXPECT_TRUE (qvtest::sameImages (draw (look, other.box, 100, 40), plain));
    EXPECT_TRUE (qvtest::sameImages (draw (look, slice.box, 100, 40), plain));
    EXPECT_FALSE (qvtest::sameImages (draw (look, shape.box, 100, 40), plain));
    EXPECT_FALSE (qvtest::sameImages (draw (look, cross.box, 100, 40), plain));
    EXPECT_EQ (plain.getPixelAt (30, 20), juce::Colour (0xff283038));

    // Without a face the arrow still shows, in its zone right of 0.7 of the frame.
    const auto arrowOnly = draw (look, shape.box, 0, 0);
    EXPECT_FALSE (qvtest::anyInk (arrowOnly, { 0, 0, 69, 40 }));
    EXPECT_TRUE (qvtest::anyInk (arrowOnly, { 69, 14, 22, 12 }));
    EXPECT_FALSE (qvtest::anyInk (arrowOnly, { 69, 0, 22, 13 }));
    EXPECT_FALSE (qvtest::anyInk (arrowOnly, { 69, 27, 22, 13 }));

    // Two pixels wide leaves an empty frame and no room for the icon or the arrow, which must not
    // then be drawn at their design sizes.
    TableBox narrow ("shape", 3, 2, 40);
    EXPECT_FALSE (qvtest::anyInk (draw (look, narrow.box, 2, 40), { 0, 0, 2, 40 }));
    // The frame is the box less one pixel on each side: 2 - 2 = 0 wide and 40 - 2 = 38 high.
    EXPECT_EQ (look.boxArea, juce::Rectangle<float> (1.0f, 1.0f, 0.0f, 38.0f));
}
