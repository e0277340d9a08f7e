#include "laf/QvCLAF_PanelSelButton.h"

QvCLAF_PanelSelButton::QvCLAF_PanelSelButton() = default;
QvCLAF_PanelSelButton::~QvCLAF_PanelSelButton() = default;
