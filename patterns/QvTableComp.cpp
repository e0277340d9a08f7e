/*
 * Runs one table of four weighted entries in either of two kinds, fixed at construction: only the
 * matching box array is filled, and getBox hides the difference. Boxes get their items in the
 * constructor and their parameters later, in attachMenus. resized computes the areas, places the
 * children from them, and mouseDown uses the same areas to find which shape box was pressed. A
 * shape popup then goes through the box's launcher when one is set, or else through the box's own
 * call-out.
 */
#include "patterns/QvTableComp.h"

#include "grid/QvCustomComboBox_Wave2.h"
#include "laf/QvLayout.h"

// Exists to let the owner redirect where the popup opens; the rest of the box's behaviour is
// inherited.
class QvTableComp::ShapeBox : public QvCustomComboBox_Wave2
{
public:
    CallOutLauncher launcher;

protected:
    juce::CallOutBox* launchDesktopCallOut (std::unique_ptr<juce::Component> popup, juce::Rectangle<int> screenArea) override
    {
        // The popup is moved in exactly one of the two branches, so ownership passes either to the
        // launcher or to the base class.
        if (launcher != nullptr)
            return launcher (std::move (popup), screenArea);
        return QvCustomComboBox_Wave2::launchDesktopCallOut (std::move (popup), screenArea);
    }
};

namespace
{
constexpr int tableSliceItems = 32; // "--" and the slices 1 to 32
constexpr int tableShapeItems = 48; // "--" and "1" to "48"; the last one has no shape
} // namespace

// The boxes are not bound to parameters yet; that needs attachMenus.
QvTableComp::QvTableComp (bool slice, int table)
    : isSlice (slice), tableIndex (table), weightBars (slice, table)
{
    addAndMakeVisible (weightBars);

    for (int i = 0; i < numEntries; ++i)
    {
        if (isSlice)
        {
            setUpBox (*sliceBoxes.add (new QvComboBox()), tableSliceItems);
        }
        else
        {
            auto* box = shapeBoxes.add (new ShapeBox());
            setUpBox (*box, tableShapeItems);
            // Presses fall through the box and its child components to this panel, whose mouseDown
            // opens the popup. Without this the box would take the press itself.
            box->setInterceptsMouseClicks (false, false);
        }
    }
}

QvTableComp::~QvTableComp()
{
    // The attachments were made with references to the boxes, so they go first, while the boxes
    // are still whole.
    menuAttachments.clear();
    for (auto* box : sliceBoxes)
        box->setLookAndFeel (nullptr);
    for (auto* box : shapeBoxes)
        box->setLookAndFeel (nullptr);
}

void QvTableComp::setUpBox (juce::ComboBox& box, int numItems)
{
    addAndMakeVisible (box);
    box.setName (isSlice ? "slice" : "shape");
    box.setLookAndFeel (&menuLook.get());
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::centred);
    box.setScrollWheelEnabled (true);

    const auto accent = (*palette)[isSlice ? QvColourPalette::sliceTable : QvColourPalette::shapeTable];
    box.setColour (juce::ComboBox::backgroundColourId, accent);
    box.setColour (juce::ComboBox::outlineColourId, accent);
    box.setColour (juce::ComboBox::textColourId, (*palette)[QvColourPalette::light]);

    // Item ids start at 1 because a ComboBox keeps id 0 for no selection. The index is one less
    // than the id: "--" is index 0 and the item "n" has index n, which is what the attachments
    // work with.
    box.addItem ("--", 1);
    for (int n = 1; n <= numItems; ++n)
        box.addItem (juce::String (n), n + 1);
}

// Can be called again: the old menu attachments are dropped before new ones are made, so a box
// never has two at once.
void QvTableComp::attachMenus (juce::AudioProcessorValueTreeState& state)
{
    weightBars.attachSliders (state);

    menuAttachments.clear();
    // Table and entry numbers count from 1 in the parameter ids: tableIndex 1 and i = 2 in a shape
    // table give "shptable2_menu3".
    const auto prefix = juce::String (isSlice ? "slctable" : "shptable") + juce::String (tableIndex + 1) + "_menu";
    // The slice items spread one to one over 0 to 32 anyway; the shape boxes have one item more
    // than the parameter has values, so their items are the values themselves.
    const auto items = isSlice ? QvComboBoxAttachment::Items::spreadOverRange : QvComboBoxAttachment::Items::indexIsValue;
    for (int i = 0; i < numEntries; ++i)
        menuAttachments.add (new QvComboBoxAttachment (state, prefix + juce::String (i + 1), getBox (i), items));
}

// Each box keeps its own copy. An empty launcher brings back the default call-out, and a slice
// table has no boxes for this to reach.
void QvTableComp::setShapeCallOutLauncher (CallOutLauncher launcher)
{
    for (auto* box : shapeBoxes)
        box->launcher = launcher;
}

// The index must be 0 to 3; outside that the array yields nullptr, which is dereferenced here.
juce::ComboBox& QvTableComp::getBox (int index)
{
    if (isSlice)
        return *sliceBoxes[index];
    return *shapeBoxes[index];
}

QvCustomComboBox_Wave2* QvTableComp::getShapeBox (int index)
{
    return shapeBoxes[index];
}

juce::String QvTableComp::getTitle() const
{
    return juce::String (isSlice ? "SLICE TABLE " : "SHAPE TABLE ") + juce::String (tableIndex + 1);
}

void QvTableComp::computeLayout()
{
    if (getLocalBounds() == layoutBounds)
        return;

    storeLayoutBounds();
    const auto w = getWidth(), h = getHeight();

    const auto e = QvLayout::part (0.02f, h);
    frameArea = juce::Rectangle<int> (e, e, juce::jmax (0, w - 2 * e), juce::jmax (0, h - 2 * e)).toFloat();
    const auto frameHeight = frameArea.getHeight();
    // The header is the top 11 % of the frame: about 21 of 192 when the panel is 200 high.
    headerArea = frameArea.withHeight (juce::jmax (0.0f, frameHeight - 0.89f * frameHeight));

    const auto inset = QvLayout::part (0.05f, w);
    const auto top = (int) (headerArea.getBottom() + (float) juce::jmax (1, QvLayout::part (0.05f, h)));
    const auto bottom = QvLayout::part (0.77f, h);
    // When the panel is too low for the header and the bars, the top is pulled up to the bottom
    // line and the height becomes 0 rather than negative.
    weightArea = { inset, juce::jmin (top, bottom), juce::jmax (0, w - 2 * inset), juce::jmax (0, bottom - top) };

    const auto boxWidth = QvLayout::part (0.23f, weightArea.getWidth());
    const auto gap = QvLayout::part (0.1f, boxWidth);
    const auto boxTop = weightArea.getBottom() + juce::jmax (1, QvLayout::part (0.05f, weightArea.getHeight()));
    const auto boxBottom = QvLayout::part (0.945f, h);
    // Centres the row of boxes under the bars. For a panel 300 wide the bars start at about 15 and
    // are 270 wide, boxes are 62 and gaps 6, so the row takes 266 and starts at 17; the others
    // follow at 85, 153 and 221.
    auto x = weightArea.getX() + (weightArea.getWidth() - 3 * gap - numEntries * boxWidth) / 2;

    // Emptied first so that a new size replaces the four areas instead of adding to them.
    menuAreas.clearQuick();
    for (int i = 0; i < numEntries; ++i, x += boxWidth + gap)
        menuAreas.add ({ x, juce::jmin (boxTop, boxBottom), boxWidth, juce::jmax (0, boxBottom - boxTop) });
}

void QvTableComp::resized()
{
    // Has to come first: until it has run, menuAreas is empty and the boxes would get empty
    // bounds.
    computeLayout();
    for (int i = 0; i < numEntries; ++i)
        getBox (i).setBounds (menuAreas[i]);
    weightBars.setBounds (weightArea);
}

void QvTableComp::closePopup (QvCustomComboBox_Wave2& box)
{
    box.hidePopup();
    box.repaint();

    // Left open, the old call-out would stay beside the new one.
    box.closeCallOut();
}

void QvTableComp::mouseDown (const juce::MouseEvent& e)
{
    if (isSlice)
        return;

    for (int i = 0; i < menuAreas.size(); ++i)
    {
        // Positions are relative to this panel, as are the areas, because the boxes let the press
        // through.
        if (! menuAreas.getReference (i).toFloat().contains (e.position))
            continue;

        auto& box = *shapeBoxes[i];
        // A press on a box that is already open closes its popup and then opens a fresh one, so it
        // does not act as a toggle.
        if (box.isPopupActive() || box.getOpenCallOut() != nullptr)
            closePopup (box);
        box.showPopup();
        return;
    }
}

void QvTableComp::paint (juce::Graphics& g)
{
    const auto accent = (*palette)[isSlice ? QvColourPalette::sliceTable : QvColourPalette::shapeTable];
    const auto headerHeight = headerArea.getHeight();
    const auto r = 0.009f * frameArea.getWidth();

    juce::Path frame;
    frame.addRoundedRectangle (frameArea, 6.0f);
    frame.addRoundedRectangle (frameArea.getX() + r, frameArea.getY() + r + headerHeight,
                               juce::jmax (0.0f, frameArea.getWidth() - 2.0f * r),
                               juce::jmax (0.0f, frameArea.getHeight() - 2.0f * r - headerHeight), 9.0f);
    frame.closeSubPath();
    // Even-odd filling leaves the inner rectangle open, so only the header and a rim of 0.9 % of
    // the width are painted.
    frame.setUsingNonZeroWinding (false);

    g.setGradientFill (juce::ColourGradient (accent.brighter (0.1f), frameArea.getTopLeft(), accent.darker (0.3f),
                                             frameArea.getBottomRight(), false));
    g.fillPath (frame);

    g.setColour ((*palette)[QvColourPalette::light]);
    g.setFont (juce::Font ("SemiBold", 10.0f, juce::Font::bold).withPointHeight (0.73f * headerHeight));
    const auto drop = 0.08f * headerHeight;
    // The text area starts 8 % of the header's height lower and is shortened by as much, so the
    // title sits slightly below centre without leaving the header.
    const juce::Rectangle<float> titleArea (headerArea.getX(), headerArea.getY() + drop, headerArea.getWidth(), headerHeight - drop);
    g.drawFittedText (getTitle(), titleArea.toNearestInt(), juce::Justification::centred, 1, 0.5f);
}
