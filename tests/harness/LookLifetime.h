#pragma once

namespace qvtest
{
/** True when no editor, box or popup holds any of the shared looks or the palette any more: only
    the probe's own reference is counted. */
bool noLookOrPaletteAlive();
} // namespace qvtest
