#pragma once

// Fixed sizes shared across the instrument. The lead may add to this list.
namespace qv
{
    constexpr int numVoices        = 8;   // slice voices of the synthesiser
    constexpr int numFxNodes       = 7;   // effect nodes of the chain
    constexpr int numSlices        = 32;  // slice points of the SlicePoints tree
    constexpr int numSteps         = 16;  // steps of a pattern
    constexpr int numPatterns      = 24;  // patterns of the bank
    constexpr int meterCapacity    = 512; // values a QvGraphComp buffer holds
    constexpr int editorBaseWidth  = 1176;
    constexpr int editorBaseHeight = 738;
    constexpr float defaultEditorScale = 0.6f;
}
