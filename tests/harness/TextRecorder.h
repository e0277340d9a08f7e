#pragma once
#include <juce_graphics/juce_graphics.h>

namespace qvtest
{
/** A graphics context on an image that also keeps every glyph drawn through it, so that a test
    can read back what a look wrote, where, and in which face. */
class TextRecorder
{
public:
    struct Glyph
    {
        juce::juce_wchar character; // 0 when the glyph maps to no plain printable character
        juce::Point<float> origin;  // the baseline's start, in the image
        juce::Font font;
    };

    explicit TextRecorder (juce::Image& image);
    ~TextRecorder();

    juce::Graphics& graphics();

    const std::vector<Glyph>& glyphs() const;

    /** Every glyph's character in drawing order; blanks are not drawn and so are not in it. */
    juce::String text() const;

private:
    class Context;
    std::unique_ptr<Context> context;
    std::unique_ptr<juce::Graphics> g;
};
} // namespace qvtest
