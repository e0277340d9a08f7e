#include "laf/QvCLAF_PresetButton.h"

QvCLAF_PresetButton::QvCLAF_PresetButton() = default;
QvCLAF_PresetButton::~QvCLAF_PresetButton() = default;
