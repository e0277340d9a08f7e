/*
 * Fills the shape boxes with the numbers 1 to 52, so an entry's item index, 0 to 51, is one less
 * than its text.
 */
#include "grid/QvGridStepCurve.h"

QvGridStepCurve::QvGridStepCurve()
{
    juce::StringArray items;
    for (int i = 1; i <= 52; ++i)
        items.add (juce::String (i));
    setUpBoxes (look.get(), items, "shape", "grid_wavestep", 3,
                "Step Shape :sets the shape of sample playback behavior of this step. Press&hold Shift key > changes all step values");
}

QvGridStepCurve::~QvGridStepCurve()
{
    releaseBoxes();
}
