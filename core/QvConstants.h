#pragma once
#include "engine/QvConstants.h"

// What the processor's side adds to the engine's sizes: the editor's frame and the meters.
namespace qv
{
    constexpr int meterCapacity        = 512; // values a QvGraphComp buffer holds
    constexpr int editorBaseWidth      = 1176;
    constexpr int editorBaseHeight     = 738;
    constexpr float defaultEditorScale = 0.6f;
    constexpr int defaultEditorWidth   = (int) ((float) editorBaseWidth * defaultEditorScale);
    constexpr int defaultEditorHeight  = (int) ((float) editorBaseHeight * defaultEditorScale);
}
