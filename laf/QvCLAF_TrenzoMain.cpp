#include "laf/QvCLAF_TrenzoMain.h"

QvCLAF_TrenzoMain::QvCLAF_TrenzoMain() = default;
QvCLAF_TrenzoMain::~QvCLAF_TrenzoMain() = default;
