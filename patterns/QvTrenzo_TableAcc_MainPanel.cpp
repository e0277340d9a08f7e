/*
 * Binds four tables and an accent editor to the plug-in state and places them by fractions of the
 * panel's size. resized() runs computeLayout() first, which fills the cached areas and divider
 * path that paint() then draws from. The order of rectangles in pageAreas must match the order of
 * widgets in resized().
 */
#include "patterns/QvTrenzo_TableAcc_MainPanel.h"

#include "laf/QvLayout.h"

QvTrenzo_TableAcc_MainPanel::QvTrenzo_TableAcc_MainPanel (juce::AudioProcessorValueTreeState& state)
{
    for (int t = 0; t < 2; ++t)
    {
        for (auto* table : { &getSliceTable (t), &getShapeTable (t) })
        {
            addAndMakeVisible (*table);
            table->attachMenus (state);
        }
    }

    addAndMakeVisible (accentEditor);
    accentEditor.getBars().attachSliders (state);
}

QvTrenzo_TableAcc_MainPanel::~QvTrenzo_TableAcc_MainPanel() = default;

void QvTrenzo_TableAcc_MainPanel::computeLayout()
{
    if (getLocalBounds() == layoutBounds)
        return;

    storeLayoutBounds();
    const auto w = getWidth(), h = getHeight();
    const auto third = 0.3333f * (float) w;
    const auto middleWidth = juce::jmax (0.0f, 0.6666f * (float) w - third);

    const auto a = QvLayout::part (0.3333f, w);
    // The margin at a table's side is a tenth of the middle column: a width of 900 gives a column
    // of about 300 and a margin of 29.
    const auto c = (int) (0.1f * (0.6666f * (float) w - third));
    const auto tw = juce::jmax (0, a - 2 * c);
    const auto th = QvLayout::part (0.35f, h);
    const auto v = QvLayout::part (0.1f, h);

    dividerPath.clear();
    for (auto x : { third, third + middleWidth })
        dividerPath.addLineSegment ({ x, 0.0f, x, (float) h }, 1.0f);

    // Centres both rows and their gap vertically: with h 600, th 210 and v 60, the first row
    // starts at 60.
    const auto y1 = (h - 2 * th - v) / 2;
    const auto rightX = juce::jmin (w, 2 * a) + c;
    const auto rightY = QvLayout::part (0.36f, h);
    const juce::Point<int> corners[] = { { c, y1 }, { c, y1 + th + v }, { a + c, y1 }, { a + c, y1 + th + v }, { rightX, rightY } };

    // Stays empty when the tables have no size; resized() then reads past the end, where
    // juce::Array gives an empty rectangle.
    pageAreas.clearQuick();
    if (tw > 0 && th > 0)
        for (auto corner : corners)
            pageAreas.add ({ corner.x, corner.y, tw, th });

    const auto titleHeight = QvLayout::part (0.3f, th);
    // Lifting the title by slightly more than its height leaves a small gap above the editor.
    accentTitleArea = { rightX, rightY - QvLayout::part (1.05f, titleHeight), tw, titleHeight };
}

void QvTrenzo_TableAcc_MainPanel::resized()
{
    computeLayout();
    juce::Component* parts[] = { &sliceTable1, &sliceTable2, &shapeTable1, &shapeTable2, &accentEditor };
    for (int i = 0; i < 5; ++i)
        parts[i]->setBounds (pageAreas[i]);
}

void QvTrenzo_TableAcc_MainPanel::paint (juce::Graphics& g)
{
    const auto light = (*palette)[QvColourPalette::light];
    g.setColour (light.darker (0.5f));
    g.strokePath (dividerPath, juce::PathStrokeType (0.5f));

    g.setColour (light.darker (0.6f));
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.5f * (float) accentTitleArea.getHeight()));
    g.drawFittedText ("ACCENT", accentTitleArea, juce::Justification::centred, 1, 0.3f);
}
