/*
 * Lists eight figures for the division boxes; their order fixes the parameter values, from 0 for
 * "x" to 7 for "__x".
 */
#include "grid/QvGridStepSubDiv.h"

QvGridStepSubDiv::QvGridStepSubDiv()
{
    juce::StringArray items;
    items.addArray ({ "x", "xx", "_x", "xxx", "xx_", "x_x", "_xx", "__x" });
    setUpBoxes (look.get(), items, "div", "grid_sdivstep", 2,
                "Step Division: sets the division of this step. Press&hold Shift key > changes all step values");
}

QvGridStepSubDiv::~QvGridStepSubDiv()
{
    releaseBoxes();
}
