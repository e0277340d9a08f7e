/*
 * Leaves set-up and layout to QvShapeScroller.
 */
#include "grid/WavePanelViewPort2.h"

#include "grid/QvShapeScroller.h"

WavePanelViewPort2::WavePanelViewPort2 (QvCustomComboBox_Wave2& owner)
    : shapePanel (owner)
{
    QvShapeScroller::setUp (*this, viewport, shapePanel);
}

WavePanelViewPort2::~WavePanelViewPort2()
{
    // The grid is a member, so the viewport lets go before either is destroyed.
    viewport.setViewedComponent (nullptr, false);
}

void WavePanelViewPort2::resized()
{
    QvShapeScroller::layOut (*this, viewport, shapePanel);
}
