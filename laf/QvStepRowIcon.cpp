#include "laf/QvStepRowIcon.h"
#include "resources/QvIconData.h"

namespace
{
struct Entry
{
    const char* key;
    // The icon's area as insets from the widget: a fixed number of pixels and a share of H.
    float left, top, topShareOfHeight;
    bool tilted;
};

// Left and right insets are equal, and so are top and bottom.
const Entry entries[] = {
    { "slice", 0.0f, 0.0f, 0.0f, false }, { "onoff", 1.0f, 1.0f, 0.0f, false }, { "div", 1.0f, 0.0f, 0.16f, false },
    { "shape", 0.0f, 0.0f, 0.0f, false }, { "rev", 2.0f, 2.0f, 0.0f, false },   { "pitch", 0.0f, 0.0f, 0.0f, false },
    { "prob", 1.0f, 2.0f, 0.0f, false },  { "atk", 0.0f, 0.0f, 0.0f, true },    { "gate", 0.0f, 0.0f, 0.0f, true },
    { "lev", 0.0f, 0.0f, 0.0f, true },    { "lock", 0.0f, 0.0f, 0.0f, false },  { "dice", 2.0f, 2.0f, 0.0f, false },
};
} // namespace

QvStepRowIcon::Placed QvStepRowIcon::place (const juce::String& key, juce::Rectangle<float> size, bool withDice)
{
    for (const auto& e : entries)
    {
        if (key != e.key)
            continue;
        if (key == "dice" && ! withDice)
            return {};

        const auto w = size.getWidth(), h = size.getHeight();
        const auto top = e.top + e.topShareOfHeight * h;
        const juce::Rectangle<float> target (e.left, top, juce::jmax (w - 2.0f * e.left, 0.0f),
                                             juce::jmax (h - 2.0f * top, 0.0f));
        const auto* icon = QvIconData::find (("row-" + key).toRawUTF8());
        if (icon == nullptr || target.isEmpty())
            return { target, {} };

        auto path = icon->decode();
        // Tags and the loudspeaker stand tilted 45 degrees anticlockwise.
        if (e.tilted)
            path.applyTransform (juce::AffineTransform::rotation (1.75f * juce::MathConstants<float>::pi));
        path.applyTransform (path.getTransformToScaleToFit (target, true, juce::Justification::centred));
        return { target, path };
    }
    return {};
}
