#pragma once
#include <juce_graphics/juce_graphics.h>
#include <array>

/** The user interface's fixed colours, one object per process shared through
    juce::SharedResourcePointer. Readers address a slot by number or by name; the numbering is
    fixed, and several slots hold equal values without being the same slot. Nothing changes a slot
    after construction. */
struct QvColourPalette
{
    QvColourPalette();

    static constexpr int numSlots = 40;

    enum Slot
    {
        light = 0,
        editorBackground = 1,
        tooltipBackground = 2,
        logoText = 3,
        gridRowHeader = 4,
        panelGrey = 5,
        editorDark = 6,
        editorText = 7,
        scrollThumb = 8,
        controlBackground = 13,
        pitchTrack = 14,
        stepAttack = 15,
        stepGate = 16,
        stepLevel = 17,
        stepProb = 18,
        toolRnd = 19,
        toolSetAll = 20,
        toolRot = 21,
        toolDup = 22,
        white = 23,
        sliceTable = 24,
        shapeTable = 25,
        accentEditor = 26,
        fxGate = 27,
        fxEq = 28,
        fxComp = 29,
        fxLofi = 30,
        fxDrive = 31,
        fxModFx = 32,
        fxDelay = 33,
        fxReverb = 34,
        fxConvo = 37,
        dialogBackground = 38,
        dialogText = 39
    };

    const juce::Colour& operator[] (int slot) const noexcept { return colours[(size_t) slot]; }

    std::array<juce::Colour, numSlots> colours {};
};
