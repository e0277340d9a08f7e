#pragma once
#include "QvIconBook.h"

/** The icons of the tab, zoom, preset-bar and label looks: the zoom buttons, the info disc, the
    menu bars, the round chevrons, undo, redo and reload. Kept apart from the book's own list so
    that each family of looks adds its drawings in one place. */
struct QvPanelIcons
{
    static void addTo (std::vector<QvIconSource>& icons);
};
