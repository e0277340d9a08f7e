/*
 * A text button captioned "Mono" that adds no behaviour of its own.
 */
#include "grid/MonoButton.h"

MonoButton::MonoButton() : juce::TextButton ("Mono") {}

MonoButton::~MonoButton() = default;
