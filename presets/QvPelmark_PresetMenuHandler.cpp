/*
 * Converts sixteen knob values to signed offsets for saving, and back with clamping for loading.
 * createPresetXml() reads stepValues directly, while applyLoadedXml() leaves that array alone and
 * hands the parsed tree to presetLoaded(), whose override can call stepValueFromTree() for each
 * step.
 */
#include "presets/QvPelmark_PresetMenuHandler.h"

#include "core/PluginSettingState.h"
#include <cmath>

QvPelmark_PresetMenuHandler::QvPelmark_PresetMenuHandler()
    : QvPresetMenuHandler (".qvpelmark", "Save preset as...", PluginSettingState::getDefaultGroovePresetFolder())
{
    stepValues.fill (0.5);
}

QvPelmark_PresetMenuHandler::~QvPelmark_PresetMenuHandler() = default;

std::unique_ptr<juce::XmlElement> QvPelmark_PresetMenuHandler::createPresetXml()
{
    auto xml = std::make_unique<juce::XmlElement> ("groove");
    for (int n = 1; n <= numSteps; ++n)
        xml->setAttribute ("grv_adj" + juce::String (n), stepValues[(size_t) n - 1] - 0.5);
    return xml;
}

// Step 1 with offset -0.2 comes to 0.3 and is raised to 0.5, while step 2 keeps 0.3. The offset
// must be finite, since NaN passes through jlimit.
double QvPelmark_PresetMenuHandler::stepValueFromOffset (int step, double offset)
{
    // Step 1 never moves before the bar's start.
    return juce::jlimit (step == 1 ? 0.5 : 0.0, 1.0, offset + 0.5);
}

double QvPelmark_PresetMenuHandler::stepValueFromTree (const juce::ValueTree& tree, int step)
{
    const auto& stored = tree.getProperty (juce::Identifier ("grv_adj" + juce::String (step)));
    const auto text = stored.toString().trim();
    const auto offset = text.getDoubleValue();

    // Text that isn't a number reads as 0 too, which is the grid; NaN or infinity must not pass.
    if (stored.isVoid() || ! std::isfinite (offset))
        return stepValueFromOffset (step, 0.0);

    return stepValueFromOffset (step, offset);
}

void QvPelmark_PresetMenuHandler::applyLoadedXml (const juce::XmlElement& root)
{
    // The hook runs before currentPresetName changes, so an override has to take the name from the
    // tree.
    presetLoaded (juce::ValueTree::fromXml (root));
    currentPresetName = root.getStringAttribute ("presetname");
}
