#pragma once
#include "laf/QvStoredIcon.h"

#include <vector>

/** An icon as the generator makes it, before it is stored. */
struct QvIconSource
{
    juce::String name;
    juce::Rectangle<float> box;
    QvStoredIcon::Origin origin;
    juce::Path path;
};

/** The icons of the interface as paths, and how they become the stored arrays in resources/. */
struct QvIconBook
{
    /** Every stored icon, in the order the data file lists them. */
    static std::vector<QvIconSource> build();

    /** Text cut from the outlines of an embedded Saira weight ("Bold", "Black"...), fitted into
        `box` with its proportions kept and centred. */
    static juce::Path lettering (const juce::String& text, const juce::String& weight, juce::Rectangle<float> box);

    /** A closed outline through the points, in order. */
    static juce::Path polygon (std::initializer_list<juce::Point<float>> points);

    /** A disc of radius r around (cx, cy). */
    static juce::Path circle (float cx, float cy, float r);

    /** The path's stream form, as QvStoredIcon::decode reads it. */
    static juce::MemoryBlock encode (const juce::Path& path);

    /** The text of resources/QvIconData.cpp for these icons. */
    static juce::String writeSource (const std::vector<QvIconSource>& icons);
};
