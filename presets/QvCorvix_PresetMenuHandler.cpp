/*
 * Turns the effect page's panels into one XML element and back, and runs the popup menu. The base
 * class calls createPresetXml() when it writes a file and applyLoadedXml() once it has parsed one.
 * Both walk the array from getPresetPanels(), so its order decides the child order on saving and
 * the fallback positions on loading.
 */
#include "presets/QvCorvix_PresetMenuHandler.h"

#include "core/PluginSettingState.h"

QvCorvix_PresetMenuHandler::QvCorvix_PresetMenuHandler()
    : QvPresetMenuHandler (".qvcorvix", "save preset as...", PluginSettingState::getDefaultEffectPresetFolder())
{
}

QvCorvix_PresetMenuHandler::~QvCorvix_PresetMenuHandler() = default;

std::unique_ptr<juce::XmlElement> QvCorvix_PresetMenuHandler::createPresetXml()
{
    auto xml = std::make_unique<juce::XmlElement> (rootTag);
    xml->setAttribute ("fxorder", getFxOrder());

    // A panel whose tree is invalid gives no XML and is left out; release() hands the child to its
    // new parent, which deletes it.
    for (auto* panel : getPresetPanels())
        if (auto child = panel->getStateTree().createXml())
            xml->addChildElement (child.release());

    return xml;
}

void QvCorvix_PresetMenuHandler::applyLoadedXml (const juce::XmlElement& root)
{
    if (! root.getTagName().equalsIgnoreCase (rootTag))
        return;

    const auto tree = juce::ValueTree::fromXml (root);
    const auto panels = getPresetPanels();

    bool anyKnownTag = false;
    // One known tag is enough to switch off loading by position: a file with a single reverb child
    // sets that panel and leaves the other six alone.
    for (auto* panel : panels)
        anyKnownTag = anyKnownTag || tree.getChildWithName (panel->getTag()).isValid();

    // Each child goes to the panel of its tag (the first of a repeated tag wins; foreign ones are
    // left out). Only a file whose children carry no known tag is taken by position.
    for (int i = 0; i < (int) panels.size(); ++i)
    {
        auto* panel = panels[(size_t) i];
        const auto child = anyKnownTag ? tree.getChildWithName (panel->getTag()) : tree.getChild (i);
        if (child.isValid())
            panel->loadFromTree (child);
    }

    const auto order = root.getStringAttribute ("fxorder");
    if (order.isNotEmpty())
        restoreFxOrder (order);

    const auto name = root.getStringAttribute ("presetname");
    // Set before presetLoaded(), so that the page's override can already read it; a file without
    // the attribute leaves the name empty.
    currentPresetName = name;
    getPresetNameButton().setButtonText (name);
    presetLoaded();
}

void QvCorvix_PresetMenuHandler::presetSavedAs (const juce::String& name)
{
    getPresetNameButton().setButtonText (name);
}

void QvCorvix_PresetMenuHandler::showPresetMenu()
{
    auto* page = getPresetPage();
    if (page == nullptr)
        return;

    auto& nameButton = getPresetNameButton();
    // The floors keep the menu usable on a tiny page: a height of 150 would give items of 7,
    // raised to 10.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&nameButton)
                             .withParentComponent (page)
                             .withMinimumWidth (juce::jmax (20, (int) (0.21f * (float) page->getWidth())))
                             .withStandardItemHeight (juce::jmax (10, (int) (0.05f * (float) page->getHeight())))
                             .withMaximumNumColumns (8);

    // The menu may answer after the page has gone.
    getPopupMenuSeam().show (createPresetMenu(), options,
                             [this, safePage = juce::Component::SafePointer<juce::Component> (page)] (int result)
                             {
                                 if (safePage == nullptr || result <= 0)
                                     return;
                                 // Carrying out the choice may destroy the page, and this handler
                                 // with it, so the pointer is tested again before the member call.
                                 presetMenuResult (result, safePage.getComponent());
                                 if (safePage != nullptr)
                                     resetEffectChain();
                             });

    nameButton.setState (juce::Button::buttonNormal);
}
