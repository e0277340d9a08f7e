#include "laf/QvCLAF_LogoLabel.h"

QvCLAF_LogoLabel::QvCLAF_LogoLabel() = default;
QvCLAF_LogoLabel::~QvCLAF_LogoLabel() = default;
