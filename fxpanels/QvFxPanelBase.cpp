/*
 * Does the shared work of an effect page: it styles the widgets, binds them to parameters, lays
 * out and draws the frame, and copies widget values to and from a tree. Layout runs in a fixed
 * order, because each step reads areas the one before has stored: layoutFrame sets the panel,
 * header and on/off areas and empties the cells, layoutKnobGrid appends cells, and placeKnobs
 * hands them out. Binding and the tree entries share one id order, the on/off switch first and
 * then the knobs. Both tree directions poll the attachments before they touch a widget.
 */
#include "fxpanels/QvFxPanelBase.h"
#include "laf/QvLayout.h"

#include "core/QvAttachmentPoller.h"
#include "core/QvParamClamp.h"

// Pulls a value near the middle to exactly 0.5, so 0.48 becomes 0.5 and 0.46 stays. Both floats
// lie slightly below their decimal values, so 0.47 itself snaps and 0.53 does not. JUCE asks for
// this on user input; a value given to setValue does not pass through here.
double QvFxPanelBase::SnapSlider_Center::snapValue (double attemptedValue, DragMode)
{
    // The bounds are the float values, compared with the double.
    return attemptedValue > 0.47f && attemptedValue < 0.53f ? 0.5 : attemptedValue;
}

QvFxPanelBase::QvFxPanelBase (juce::String panelTag) : tag (std::move (panelTag))
{
}

QvFxPanelBase::~QvFxPanelBase() = default;

// A ValueTree is a handle to shared data, so a caller that edits the returned tree edits the
// panel's own.
juce::ValueTree QvFxPanelBase::getStateTree()
{
    return stateTree;
}

void QvFxPanelBase::loadFromTree (const juce::ValueTree&)
{
}

void QvFxPanelBase::setupFxKnob (juce::Slider& knob, juce::LookAndFeel* look, juce::String name, juce::String tooltip,
                                 juce::Colour accent)
{
    // The knob becomes a child first, because getLookAndFeel below also answers with a look
    // inherited from the parent; a knob that already draws with the wanted look is left alone. The
    // knob does not own the look, so the caller has to keep it alive.
    addAndMakeVisible (knob);
    knob.setName (name);
    knob.setTooltip (tooltip);
    if (&knob.getLookAndFeel() != look)
        knob.setLookAndFeel (look);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // JUCE measures these angles clockwise from the top, so the knob turns through 288 degrees,
    // from 216 to 504, and its middle value points straight up at 360.
    knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
    knob.setRange (0.0, 1.0, 0.001);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, (*palette)[QvColourPalette::controlBackground]);
    knob.setColour (juce::Slider::trackColourId, accent);
    knob.setColour (juce::Slider::textBoxTextColourId, (*palette)[QvColourPalette::light].darker (0.97f));
}

void QvFxPanelBase::setupOnOffButton (juce::Button& button, juce::LookAndFeel* look)
{
    addAndMakeVisible (button);
    if (&button.getLookAndFeel() != look)
        button.setLookAndFeel (look);
    button.setClickingTogglesState (true);
    button.setTooltip ("FX On/Off  :  sets fx on/off state");

    // On and off get the same colours here, so telling the two states apart is left to the look.
    const auto light = (*palette)[QvColourPalette::light];
    for (auto id : { juce::TextButton::buttonOnColourId, juce::TextButton::buttonColourId,
                     juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        button.setColour (id, light);
}

void QvFxPanelBase::drawPanelFrame (juce::Graphics& g, juce::Rectangle<float> panel, juce::Rectangle<float> header,
                                    juce::String title, juce::Colour accent, juce::Colour textColour)
{
    // The inner rectangle starts below the header. A panel 200 wide and high with a header of 22
    // has an inset of 2.2, so the inner part begins 24.2 down and is 173.6 high.
    const auto inset = 0.011f * panel.getWidth();
    const auto inner = juce::Rectangle<float> (panel.getX() + inset, panel.getY() + inset + header.getHeight(),
                                               juce::jmax (0.0f, panel.getWidth() - 2.0f * inset),
                                               juce::jmax (0.0f, panel.getHeight() - 2.0f * inset - header.getHeight()));

    juce::Path frame;
    frame.addRoundedRectangle (panel, 6.0f);
    frame.addRoundedRectangle (inner, 9.0f);
    frame.closeSubPath();
    // With the even-odd rule the inner rectangle, covered twice, becomes a hole, and one fill
    // paints border and header together. Non-zero winding would paint over the whole panel.
    frame.setUsingNonZeroWinding (false);

    g.setGradientFill (juce::ColourGradient (accent.brighter (0.1f), panel.getTopLeft(), accent.darker (0.3f),
                                             panel.getBottomRight(), false));
    g.fillPath (frame);

    g.setColour (textColour);
    g.setFont (juce::Font ("SemiBold", 10.0f, juce::Font::bold).withPointHeight (0.78f * header.getHeight()));
    // The band drops the top 11 % of the header and keeps its bottom edge, which sets the title
    // slightly below the header's middle.
    const juce::Rectangle<float> titleBand (header.getX(), header.getY() + 0.11f * header.getHeight(), header.getWidth(),
                                            juce::jmax (0.0f, 0.89f * header.getHeight()));
    g.drawFittedText (title, titleBand.toNearestInt(), juce::Justification::centred, 1, 0.5f);
}

void QvFxPanelBase::bind (std::unique_ptr<QvSliderAttachment>& holder, juce::AudioProcessorValueTreeState& state,
                          const juce::String& parameterId, juce::Slider& slider)
{
    // The old attachment has to go first: make_unique runs before the assignment, so without the
    // reset two attachments would drive the slider for a moment.
    holder.reset();
    holder = std::make_unique<QvSliderAttachment> (state, parameterId, slider);
}

void QvFxPanelBase::bind (std::unique_ptr<QvButtonAttachment>& holder, juce::AudioProcessorValueTreeState& state,
                          const juce::String& parameterId, juce::Button& button)
{
    // Reset first for the same reason as with the slider.
    holder.reset();
    holder = std::make_unique<QvButtonAttachment> (state, parameterId, button);
}

void QvFxPanelBase::bindInOrder (juce::AudioProcessorValueTreeState& state, const juce::StringArray& ids,
                                 const juce::Array<juce::Slider*>& knobs, std::unique_ptr<QvButtonAttachment>& onOffAttachment,
                                 std::vector<std::unique_ptr<QvSliderAttachment>>& knobAttachments)
{
    // The first id belongs to the on/off button, so knob i takes ids[i + 1]: three ids go with two
    // knobs.
    jassert (knobs.size() + 1 == ids.size());
    bind (onOffAttachment, state, ids[0], onOffButton);
    // Sized before the loop, since bind works on a reference to an element and growing the vector
    // could move it. Attachments beyond the new count are destroyed.
    knobAttachments.resize ((size_t) knobs.size());
    for (int i = 0; i < knobs.size(); ++i)
        bind (knobAttachments[(size_t) i], state, ids[i + 1], *knobs[i]);
    // Runs last, once the button and the knobs have their attachments.
    updateEnabledState();
}

int QvFxPanelBase::part (float fraction, int length) noexcept
{
    return QvLayout::part (fraction, length);
}

bool QvFxPanelBase::layoutFrame()
{
    // Local bounds start at 0, 0, so moving the panel without resizing it keeps the layout. A true
    // result tells the caller that the cells were emptied and need filling again.
    if (getLocalBounds() == layoutBounds)
        return false;

    storeLayoutBounds();

    const auto w = getWidth(), h = getHeight();
    // Taken from the height for all four sides, so the margin is equal around the panel.
    const auto m = part (0.02f, h);
    panelArea = juce::Rectangle<int> (m, m, juce::jmax (0, w - 2 * m), juce::jmax (0, h - 2 * m)).toFloat();

    const auto panelHeight = panelArea.getHeight();
    headerArea = panelArea.withHeight (juce::jmax (0.0f, panelHeight - 0.89f * panelHeight));

    // layoutKnobGrid only appends; cells left from an earlier size would stay in front and
    // placeKnobs would use those.
    cellAreas.clearQuick();

    // The button sits inside the header. At a height of 400 the panel starts near 8 and its header
    // is about 42 high, so the button starts near 16 and is about 28 high. Its width follows the
    // height too, which keeps its proportions, and the limits stop a tiny panel from giving a
    // negative size.
    const auto top = part (0.036f, h);
    const auto bottom = (int) (headerArea.getBottom() - (float) part (0.01f, h));
    const auto shrink = (int) (0.07f * headerArea.getHeight());
    onOffArea = { (int) (0.05f * headerArea.getWidth()), juce::jmin (bottom, top) + shrink, juce::jmax (0, part (0.17f, h)),
                  juce::jmax (0, juce::jmax (0, bottom - top) - 2 * shrink) };
    return true;
}

QvFxPanelBase::ContentArea QvFxPanelBase::getContentArea() const
{
    const auto panel = panelArea.toNearestInt();
    // A tenth of the header's height is kept free below it: a panel 400 high has a header of 44,
    // so 48 are cut and 352 remain.
    const auto headerCut = (int) (1.1f * headerArea.getHeight());
    return { panel, panel.getY() + headerCut, juce::jmax (0, panel.getHeight() - headerCut) };
}

void QvFxPanelBase::layoutKnobGrid (int columns, float cellWidthFraction)
{
    const auto content = getContentArea();
    const auto pw = content.panel.getWidth(), h2 = content.height;

    const auto cw = juce::jmax (0, part (cellWidthFraction, pw));
    const auto ch = juce::jmax (0, part (0.4f, h2));
    const auto gx = part (0.02f, pw);
    const auto gy = part (0.05f, h2);
    // Half of what cells and gaps leave over goes to each side, which centres the grid. Three
    // cells of 150 with gaps of 10 in a width of 500 leave 30, so the columns start at 15, 175 and
    // 335. A grid wider than the panel gives a negative offset and sticks out on both sides.
    const auto dx = (pw - (columns - 1) * gx - columns * cw) / 2;
    const auto dy = (h2 - 2 * ch - gy) / 2;

    // Cells are stored row by row, so with three columns the second row starts at index 3.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < columns; ++column)
            cellAreas.add ({ content.panel.getX() + dx + column * (cw + gx), content.top + dy + row * (ch + gy), cw, ch });
}

void QvFxPanelBase::placeKnobs (const juce::Array<juce::Slider*>& knobs, const juce::Array<int>& cells)
{
    for (int i = 0; i < knobs.size(); ++i)
    {
        // An empty list puts knob i in cell i. Otherwise the list needs an entry for each knob, as
        // JUCE's array answers 0 past its end. An index without a cell, such as -1, gives the knob
        // empty bounds, so it does not show.
        const auto cell = cells.isEmpty() ? i : cells[i];
        knobs[i]->setBounds (juce::isPositiveAndBelow (cell, cellAreas.size()) ? cellAreas[cell] : juce::Rectangle<int>());
    }

    onOffButton.setBounds (onOffArea);
}

void QvFxPanelBase::fillAndDrawFrame (juce::Graphics& g, const juce::String& title, int accentSlot, bool fill)
{
    const auto light = (*palette)[QvColourPalette::light];
    // The frame leaves its inside unpainted, so this fill is what shows there and in the margin.
    if (fill)
        g.fillAll (light);

    drawPanelFrame (g, panelArea, headerArea, title, (*palette)[accentSlot], light);
}

void QvFxPanelBase::enableWhileOn (const juce::Array<juce::Slider*>& sliders)
{
    const auto on = onOffButton.getToggleState();
    for (auto* slider : sliders)
        slider->setEnabled (on);
}

std::vector<QvFxPanelBase::TreeEntry> QvFxPanelBase::onOffAndKnobs (const juce::StringArray& ids,
                                                                    const juce::Array<juce::Slider*>& knobs)
{
    // The order matches bindInOrder, so one id list serves both, and each id is also the property
    // name. The entries hold plain pointers and must not outlive the widgets.
    jassert (knobs.size() + 1 == ids.size());
    std::vector<TreeEntry> entries { { ids[0], &onOffButton, ids[0] } };
    for (int i = 0; i < knobs.size(); ++i)
        entries.push_back ({ ids[i + 1], knobs[i], ids[i + 1] });
    return entries;
}

juce::ValueTree QvFxPanelBase::writeTree (const std::vector<TreeEntry>& entries) const
{
    // A widget may not yet show a value the host has just set.
    QvAttachmentPoller::pollNow();

    // A new tree on each call; stateTree is not touched.
    juce::ValueTree tree (tag);

    // A widget that is not a button is taken to be a slider without a check, so entries may hold
    // only these two kinds.
    for (const auto& entry : entries)
    {
        // Switches are stored as whole numbers.
        if (auto* button = dynamic_cast<juce::Button*> (entry.widget))
            tree.setProperty (entry.property, button->getToggleState() ? 1 : 0, nullptr);
        else
            tree.setProperty (entry.property, static_cast<juce::Slider*> (entry.widget)->getValue(), nullptr);
    }

    return tree;
}

void QvFxPanelBase::readTree (const juce::ValueTree& tree, const std::vector<TreeEntry>& entries,
                              juce::NotificationType sliderNotification)
{
    // An invalid tree leaves all widgets as they are.
    if (! tree.isValid())
        return;

    // A widget still showing an older value would take a stored value equal to it as no change,
    // and the parameter would keep what the host set.
    QvAttachmentPoller::pollNow();

    for (const auto& entry : entries)
    {
        // A missing gain read as 0 would be a full cut, and a NaN would reach the parameter.
        const auto value = QvParamClamp::forParameter (entry.parameterId, tree.getProperty (entry.property));

        // Any value above 0 switches a button on. Buttons notify synchronously whatever the caller
        // passed; sliderNotification applies to the sliders alone, whose values are first rounded
        // to float precision.
        if (auto* button = dynamic_cast<juce::Button*> (entry.widget))
            button->setToggleState (value > 0.0, juce::sendNotificationSync);
        else
            static_cast<juce::Slider*> (entry.widget)->setValue ((double) (float) value, sliderNotification);
    }
}
