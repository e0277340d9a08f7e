#include "fxpanels/FxOrderToolBar.h"

#include "core/QvEditorServices.h"
#include "engine/fx/qvFxMainEngine.h"

namespace
{
// The items' image, which the text-only strip never shows: a double arrow, for dragging.
const char orderItemIconSvg[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
    R"(<path fill="#ffffff" d="M2 12 L8 6 L8 10 L16 10 L16 6 L22 12 L16 18 L16 14 L8 14 L8 18 Z"/>)"
    R"(</svg>)";

std::unique_ptr<juce::Drawable> makeOrderItemIcon()
{
    if (auto icon = juce::Drawable::createFromImageData (orderItemIconSvg, sizeof (orderItemIconSvg) - 1))
        return icon;
    // JUCE's toolbar button insists on an image.
    return std::make_unique<juce::DrawableRectangle>();
}

constexpr const char* orderItemTooltip = "FX Chain Order  :  you can change the order of fx chain";
} // namespace

//==============================================================================
FxOrderToolBar::DemoToolbarItemFactory::CustomToolbarButton::CustomToolbarButton (int id, const juce::String& itemText,
                                                                                   const QvColourPalette& palette)
    : juce::ToolbarButton (id, itemText, makeOrderItemIcon(), nullptr)
{
    setLookAndFeel (&buttonLook.get());
    setColour (juce::Toolbar::backgroundColourId, palette[QvColourPalette::fxGate + id]);
    setTooltip (orderItemTooltip);
}

FxOrderToolBar::DemoToolbarItemFactory::CustomToolbarButton::~CustomToolbarButton()
{
    setLookAndFeel (nullptr);
}

bool FxOrderToolBar::DemoToolbarItemFactory::CustomToolbarButton::getToolbarItemSizes (int, bool isVertical,
                                                                                       int& preferredSize,
                                                                                       int& minSize, int& maxSize)
{
    if (isVertical)
        return false;

    preferredSize = 100;
    minSize = 20;
    maxSize = 500;
    return true;
}

//==============================================================================
void FxOrderToolBar::DemoToolbarItemFactory::getAllToolbarItemIds (juce::Array<int>& ids)
{
    getDefaultItemSet (ids);
    ids.add (separatorBarId);
}

void FxOrderToolBar::DemoToolbarItemFactory::getDefaultItemSet (juce::Array<int>& ids)
{
    for (int id = 1; id <= qv::numFxNodes; ++id)
        ids.add (id);
}

juce::ToolbarItemComponent* FxOrderToolBar::DemoToolbarItemFactory::createItem (int itemId)
{
    const auto text = getItemText (itemId);
    return text.isEmpty() ? nullptr : new CustomToolbarButton (itemId, text, *palette);
}

juce::String FxOrderToolBar::DemoToolbarItemFactory::getItemText (int itemId)
{
    static const char* const texts[] { "EQ", "COMP", "LOFI", "DRIVE", "COMB", "DELAY", "REVERB" };
    return itemId >= 1 && itemId <= qv::numFxNodes ? texts[itemId - 1] : "";
}

//==============================================================================
FxOrderToolBar::FxOrderToolBar (juce::Value order)
{
    orderValue.referTo (order);
    addAndMakeVisible (toolbar);

    // Built before the page joins an editor, so only the value can take a damaged text's repair.
    const auto accepted = qvFxMainEngine::canonicalFxOrder (orderValue.toString());
    if (accepted.isNotEmpty())
        toolbar.restoreFromString (itemFactory, accepted);
    else
        toolbar.addDefaultItems (itemFactory);

    toolbar.setEditingActive (true);
    toolbar.setVertical (false);
    toolbar.setStyle (juce::Toolbar::textOnly);
    orderValue = toolbar.toString();

    toolbar.addMouseListener (this, true);
    orderValue.addListener (this);
    stopTimer();
    setOpaque (true);
}

FxOrderToolBar::~FxOrderToolBar()
{
    stopTimer();
    cancelPendingUpdate();
    orderValue.removeListener (this);
    toolbar.removeMouseListener (this);
}

void FxOrderToolBar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff473f31));
}

void FxOrderToolBar::resized()
{
    toolbar.setBounds (getLocalBounds());
}

void FxOrderToolBar::mouseUp (const juce::MouseEvent&)
{
    // A drop ends in a mouse-up; the order is taken once the strip has settled.
    startTimer (commitDelayMs);
}

void FxOrderToolBar::timerCallback()
{
    stopTimer();
    commitShownOrder (false);
}

void FxOrderToolBar::valueChanged (juce::Value&)
{
    // The value wins over a drag not yet committed.
    stopTimer();
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void FxOrderToolBar::handleAsyncUpdate()
{
    const auto text = orderValue.toString();
    // A text that is not this strip's own write coming back may have been written to the value
    // without the engine hearing of it: the engine is told what the strip now shows.
    const auto fromElsewhere = text != ownWrite;
    ownWrite.clear();

    showOrder (text);
    stopTimer();
    commitShownOrder (fromElsewhere);
}

void FxOrderToolBar::restoreOrder (const juce::String& order)
{
    showOrder (order);
    stopTimer();
    commitShownOrder (false);
}

void FxOrderToolBar::showOrder (const juce::String& order)
{
    // JUCE's reader would take repeated, missing or foreign ids; a refused text keeps the items.
    const auto accepted = qvFxMainEngine::canonicalFxOrder (order);
    if (accepted.isNotEmpty())
        toolbar.restoreFromString (itemFactory, accepted);
}

void FxOrderToolBar::commitShownOrder (bool alsoWhenUnchanged)
{
    auto shown = qvFxMainEngine::canonicalFxOrder (toolbar.toString());

    if (shown.isEmpty())
    {
        // The strip lost an item to other code: show the value's order again, or the default.
        shown = qvFxMainEngine::canonicalFxOrder (orderValue.toString());
        if (shown.isEmpty())
            shown = qv::defaultFxOrder;
        toolbar.restoreFromString (itemFactory, shown);
    }

    if (shown != orderValue.toString())
    {
        ownWrite = shown;
        orderValue = shown;
    }
    else if (! alsoWhenUnchanged)
    {
        return;
    }

    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        editor->setFxOrder (shown);
}
