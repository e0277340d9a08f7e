#pragma once
#include "engine/QvConstants.h"

// What the processor's side adds to the engine's sizes: the editor's frame.
namespace qv
{
    constexpr int editorBaseWidth      = 1176;
    constexpr int editorBaseHeight     = 738;
    // What "Reset Window Size" gives, and the stored window size before any is stored.
    constexpr int resetEditorWidth     = 705;
    constexpr int resetEditorHeight    = 442;
}
