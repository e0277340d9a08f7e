#include "laf/QvCLAF_InfoSvgLabel.h"

QvCLAF_InfoSvgLabel::QvCLAF_InfoSvgLabel() = default;
QvCLAF_InfoSvgLabel::~QvCLAF_InfoSvgLabel() = default;
