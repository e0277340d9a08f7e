/*
 * Builds eight rhythm figures as paths in a 100 by 100 square: a note is a full-height block, a
 * rest a thin line along the bottom. Path 0 is one block filling the square.
 */
#include "QvDivisionIcons.h"

QvDivisionIcons::QvDivisionIcons()
{
    build();
}

void QvDivisionIcons::build()
{
    box = { 0.0f, 0.0f, 100.0f, 100.0f };
    // Cleared first so that a repeated build doesn't add to old shapes.
    for (auto& p : paths)
        p.clear();

    const auto w = box.getWidth();
    const auto bottom = box.getBottom();
    // Two cells are 45 wide at 0 and 55; three are 27.4 wide at 0, 36.3 and 72.6.
    const auto c2 = juce::jmax (w - 0.55f * w, 0.0f);
    const auto c3 = juce::jmax (w - 0.726f * w, 0.0f);
    const float two[] = { box.getX(), 0.55f * w };
    const float three[] = { box.getX(), box.getX() + 0.5f * w - 0.5f * c3, 0.726f * w };

    auto note = [this] (juce::Path& p, float x, float cw) { p.addRectangle (x, box.getY(), cw, box.getHeight()); };
    auto rest = [bottom] (juce::Path& p, float x, float cw) { p.addLineSegment ({ x, bottom, x + cw, bottom }, 2.0f); };

    note (paths[0], box.getX(), w);

    const char* const figures[] = { "xx", "_x", "xxx", "xx_", "x_x", "_xx", "__x" };
    // Path v takes figures[v - 1], so path 4 is "xx_", two notes and a rest.
    for (int v = 1; v < 8; ++v)
    {
        const juce::String figure (figures[v - 1]);
        const auto* cells = figure.length() == 2 ? two : three;
        const auto cw = figure.length() == 2 ? c2 : c3;
        for (int c = 0; c < figure.length(); ++c)
        {
            if (figure[c] == 'x')
                note (paths[(size_t) v], cells[c], cw);
            else
                rest (paths[(size_t) v], cells[c], cw);
        }
    }
}
