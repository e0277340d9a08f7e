#include "laf/QvCLAF_SampleNameLabel.h"

QvCLAF_SampleNameLabel::QvCLAF_SampleNameLabel() = default;
QvCLAF_SampleNameLabel::~QvCLAF_SampleNameLabel() = default;
