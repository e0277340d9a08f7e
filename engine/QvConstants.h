#pragma once

// The counts, default orders and ID prefixes that the engine and the processor share, named once.
// Stored IDs never change: saved states and host automation address parameters by them.
namespace qv
{
    constexpr int numVoices           = 8;   // slice voices of the synthesiser
    constexpr int numFxNodes          = 7;   // effect nodes of the chain
    constexpr int numSlices           = 32;  // slice points of the SlicePoints tree
    constexpr int numSteps            = 16;  // steps of a pattern
    constexpr int numPatterns         = 24;  // patterns of the bank
    constexpr int numChainerPositions = 64;  // pattern slots the chainer walks through
    constexpr int numPickEntries      = 4;   // {weight, value} entries of a slice or shape table
    constexpr int numAccentSliders    = 4;   // accent sliders, one per step modulo 4
    constexpr int numDistinctShapes   = 36;  // step shapes that differ; higher slots are the straight line
    constexpr int numSubDivFigures    = 8;   // ways a step can divide into hits

    // What a step's slice row may hold: a slice 0..31, or one of these choices after them.
    constexpr int randomSlice     = numSlices;      // any of the used slices
    constexpr int sliceTable1     = numSlices + 1;  // a pick from slice table 1
    constexpr int sliceTable2     = numSlices + 2;  // a pick from slice table 2
    constexpr int restSlice       = numSlices + 3;  // no note
    constexpr int numSliceChoices = numSlices + 4;

    // Every node once, in chain order; the ids are the nodes' positions counted from 1.
    constexpr const char* defaultFxOrder = "TB:1 2 3 4 5 6 7";

    // A pattern's step rows, in parameter order. Each row is one parameter per step, its ID the
    // row's prefix followed by the step number 1..16.
    enum StepRow
    {
        sliceRow, onOffRow, subDivRow, shapeRow, reverseRow, pitchRow, probabilityRow, attackRow, gateRow, levelRow,
        numStepRows
    };

    constexpr const char* stepRowIdPrefixes[numStepRows] = {
        "grid_slicestep", "grid_onoffstep", "grid_sdivstep", "grid_wavestep", "grid_revstep",
        "grid_pitchstep", "grid_probstep", "grid_atkstep", "grid_decstep", "grid_volstep"
    };

    // The per-step lock row follows the step rows among the parameters; it edits, it isn't part of a pattern.
    constexpr const char* stepLockIdPrefix = "grid_lockstep";

    constexpr int meterCapacity = 512; // values of one block that reach a level meter's analysis
}
