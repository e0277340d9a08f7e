#include "laf/QvCLAF_TabbedComp.h"

QvCLAF_TabbedComp::QvCLAF_TabbedComp() = default;
QvCLAF_TabbedComp::~QvCLAF_TabbedComp() = default;
