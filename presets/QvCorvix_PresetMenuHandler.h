#pragma once
#include "presets/QvPresetMenuHandler.h"
#include "presets/QvPresetPanel.h"
#include <array>

/** The effect page's presets (".qvcorvix"): a `corvix` element with the effect order and one child
    per effect, `eq`, `comp`, `lofi`, `drive`, `comb`, `delay`, `reverb`, each holding that panel's
    controls. Loading hands each child to the panel of its tag, so a partial, reordered or foreign
    file sets what it holds; only a file whose children carry no known tag is taken by position.

    The page that derives from it owns the panels, the order toolbar and the preset buttons and
    hands them over through the hooks below. */
class QvCorvix_PresetMenuHandler : public QvPresetMenuHandler
{
public:
    QvCorvix_PresetMenuHandler();
    ~QvCorvix_PresetMenuHandler() override;

    /** Called after a load; the page stores the shown name. */
    virtual void presetLoaded() {}

    /** Opens the preset menu at the "Preset" button; every choice is followed by an effect reset. */
    void showPresetMenu();

    /** The seven panels that presets hold, in file order. */
    virtual std::array<QvPresetPanel*, 7> getPresetPanels() noexcept = 0;
    /** The "Preset" button, which shows the name and anchors the menu. */
    virtual juce::TextButton& getPresetNameButton() noexcept = 0;

    const juce::String rootTag { "corvix" };

protected:
    /** Has the processor clear the effects' state; the page asks through the editor. */
    virtual void resetEffectChain() {}
    /** The effect order as text, as the order toolbar shows it. */
    virtual juce::String getFxOrder() = 0;
    /** Hands a loaded, non-empty order to the order toolbar. */
    virtual void restoreFxOrder (const juce::String& order) = 0;

    std::unique_ptr<juce::XmlElement> createPresetXml() override;
    void applyLoadedXml (const juce::XmlElement& root) override;
    void presetSavedAs (const juce::String& name) override;
    void showPresetName (const juce::String& name) override { getPresetNameButton().setButtonText (name); }

private:
    JUCE_DECLARE_NON_COPYABLE (QvCorvix_PresetMenuHandler)
};
