// Written by tools/qvtrenzo-icongen; do not edit. Each array is a juce::Path in stream form.
#include "resources/QvIconData.h"

#include <cstring>

namespace
{
// tableMenuArrow
const unsigned char icon0[] = {
    110, 109, 51, 51, 27, 65, 154, 153, 49, 65, 108, 0, 0, 0, 0, 51, 51, 179, 63, 108, 51, 51, 179, 63,
    0, 0, 0, 0, 108, 51, 51, 27, 65, 205, 204, 4, 65, 108, 0, 0, 144, 65, 0, 0, 0, 0, 108, 51,
    51, 155, 65, 51, 51, 179, 63, 99, 101,
};

const QvStoredIcon icons[] = {
    { "tableMenuArrow", icon0, (int) sizeof (icon0), { 0.000000000f, 0.000000000f, 19.399999619f, 11.100000381f }, QvStoredIcon::Origin::numbers },
};
} // namespace

namespace QvIconData
{
const QvStoredIcon* all() { return icons; }
int count() { return 1; }

const QvStoredIcon* find (const char* name)
{
    for (int i = 0; i < count(); ++i)
        if (std::strcmp (all()[i].name, name) == 0)
            return all() + i;
    return nullptr;
}
} // namespace QvIconData
