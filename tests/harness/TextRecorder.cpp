/*
 * Puts a software renderer of its own beneath a juce::Graphics, so each glyph is noted on its way
 * to the image and still drawn. Since the renderer receives glyph numbers, not characters, a
 * reverse table per typeface turns them back. glyphs() and text() read the list that drawing has
 * built up so far.
 */
#include "harness/TextRecorder.h"

#include <map>

namespace qvtest
{
class TextRecorder::Context : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit Context (const juce::Image& image) : juce::LowLevelGraphicsSoftwareRenderer (image) {}

    void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
    {
        const auto font = getFont();
        juce::Point<float> origin (transform.getTranslationX(), transform.getTranslationY());
        // The glyph's origin is in the graphics' current coordinates: the text area's, as looks
        // draw without moving the origin.
        glyphs.push_back ({ characterOf (font, glyphNumber), origin, font });
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
    }

    std::vector<Glyph> glyphs;

private:
    juce::juce_wchar characterOf (const juce::Font& font, int glyphNumber)
    {
        auto typeface = font.getTypefacePtr();
        if (typeface == nullptr)
            return 0;

        // Built on a typeface's first glyph and then reused, as glyph numbers mean different
        // characters in different faces.
        auto& table = tables[typeface.get()];
        if (table.empty())
        {
            // Printable ASCII without the space, 33 to 126; glyphs of other characters are
            // recorded as 0.
            for (juce::juce_wchar c = 33; c < 127; ++c)
            {
                juce::Array<int> numbers;
                juce::Array<float> offsets;
                typeface->getGlyphPositions (juce::String::charToString (c), numbers, offsets);
                // Characters that don't map to exactly one glyph are left out. When two share a
                // glyph, emplace keeps the lower one.
                if (numbers.size() == 1)
                    table.emplace (numbers[0], c);
            }
        }
        const auto found = table.find (glyphNumber);
        return found == table.end() ? 0 : found->second;
    }

    std::map<juce::Typeface*, std::map<int, juce::juce_wchar>> tables;
};

TextRecorder::TextRecorder (juce::Image& image)
    : context (std::make_unique<Context> (image)), g (std::make_unique<juce::Graphics> (*context))
{
}

TextRecorder::~TextRecorder()
{
    // The Graphics draws through the context by reference, so it must go first.
    g.reset();
}

juce::Graphics& TextRecorder::graphics() { return *g; }

const std::vector<TextRecorder::Glyph>& TextRecorder::glyphs() const { return context->glyphs; }

juce::String TextRecorder::text() const
{
    juce::String s;
    // The '?' for unknown glyphs keeps positions in the text in line with indices in glyphs().
    for (const auto& glyph : context->glyphs)
        s += juce::String::charToString (glyph.character == 0 ? (juce::juce_wchar) '?' : glyph.character);
    return s;
}
} // namespace qvtest
