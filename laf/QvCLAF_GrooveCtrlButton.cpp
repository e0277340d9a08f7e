#include "laf/QvCLAF_GrooveCtrlButton.h"

QvCLAF_GrooveCtrlButton::QvCLAF_GrooveCtrlButton() = default;
QvCLAF_GrooveCtrlButton::~QvCLAF_GrooveCtrlButton() = default;
