/*
 * Leaves set-up and layout to QvShapeScroller.
 */
#include "grid/WavePanelViewPort.h"

#include "grid/QvShapeScroller.h"

WavePanelViewPort::WavePanelViewPort (QvCustomComboBox_Wave& owner)
    : shapePanel (owner)
{
    QvShapeScroller::setUp (*this, viewport, shapePanel);
}

WavePanelViewPort::~WavePanelViewPort()
{
    // The grid is a member, so the viewport lets go before either is destroyed.
    viewport.setViewedComponent (nullptr, false);
}

void WavePanelViewPort::resized()
{
    QvShapeScroller::layOut (*this, viewport, shapePanel);
}
