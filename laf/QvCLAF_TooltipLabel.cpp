#include "laf/QvCLAF_TooltipLabel.h"

QvCLAF_TooltipLabel::QvCLAF_TooltipLabel() = default;
QvCLAF_TooltipLabel::~QvCLAF_TooltipLabel() = default;
