#include "laf/QvCLAF_BrowserButton.h"

QvCLAF_BrowserButton::QvCLAF_BrowserButton() = default;
QvCLAF_BrowserButton::~QvCLAF_BrowserButton() = default;
