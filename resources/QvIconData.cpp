// Written by tools/qvtrenzo-icongen; do not edit. Each array is a juce::Path in stream form.
#include "resources/QvIconData.h"

#include <cstring>

namespace
{
const QvStoredIcon* const icons = nullptr;
} // namespace

namespace QvIconData
{
const QvStoredIcon* all() { return icons; }
int count() { return 0; }

const QvStoredIcon* find (const char* name)
{
    for (int i = 0; i < count(); ++i)
        if (std::strcmp (all()[i].name, name) == 0)
            return all() + i;
    return nullptr;
}
} // namespace QvIconData
