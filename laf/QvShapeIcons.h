#pragma once
#include <juce_graphics/juce_graphics.h>

/** The step-shape icons: a small plot of each shape curve in a 100 x 100 box, built once.
    Shapes 0 to 35 are curves; every higher shape number shows a cross. Readers copy a path
    before transforming it and pass only indices 0 to 99. */
class QvShapeIcons
{
public:
    QvShapeIcons();

    /** Fills the set anew; calling it again gives the same paths. */
    void build();

    juce::Rectangle<float> box;
    std::vector<juce::Path> paths;

    // Each adds one sub-path. segment: 0 the whole width, 1 the left half, other the right half.
    static void addSineCurve (juce::Path&, juce::Rectangle<float> box, int segment, bool halfHeight);
    static void addTriangleCurve (juce::Path&, juce::Rectangle<float> box, int segment, bool halfHeight);
    static void addPowerSineCurve (juce::Path&, juce::Rectangle<float> box, int segment, bool halfHeight);
    static void addBlackmanCurve (juce::Path&, juce::Rectangle<float> box, int segment, bool halfHeight);
    static void addHannPoissonCurve (juce::Path&, juce::Rectangle<float> box, int segment, bool halfHeight);
};
