#pragma once
#include "laf/QvStoredIcon.h"

/** Every stored icon of the interface, written into QvIconData.cpp by tools/qvtrenzo-icongen. */
namespace QvIconData
{
const QvStoredIcon* all();
int count();

/** The icon of that name, or nullptr. */
const QvStoredIcon* find (const char* name);
} // namespace QvIconData
