/*
 * Draws the rows of a file list and supplies the two icons they use. Both icons start as SVG text,
 * which one helper parses on demand and keeps in the object, so later rows only copy the result.
 * Row drawing scales its layout from the row's size, paints highlight, icon and name in that
 * order, and then either stops or goes on to the size and date columns.
 */
#include "laf/QvCLAF_FileBrowserComp.h"
#include "resources/QvBrowserSvg.h"

QvCLAF_FileBrowserComp::QvCLAF_FileBrowserComp() = default;
QvCLAF_FileBrowserComp::~QvCLAF_FileBrowserComp() = default;

namespace
{
// The holder keeps ownership of the returned image, so callers must not delete it or use it after
// this look is gone.
const juce::Drawable* keptImage (std::unique_ptr<juce::Drawable>& kept, const char* svgText)
{
    if (kept == nullptr)
        if (const auto xml = juce::parseXML (juce::String::fromUTF8 (svgText)))
            kept = juce::Drawable::createFromSVG (*xml);
    return kept.get();
}
} // namespace

const juce::Drawable* QvCLAF_FileBrowserComp::getDefaultFolderImage()
{
    return keptImage (folderImage, QvBrowserSvg::folder);
}

const juce::Drawable* QvCLAF_FileBrowserComp::getDefaultDocumentFileImage()
{
    return keptImage (documentImage, QvBrowserSvg::document);
}

void QvCLAF_FileBrowserComp::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                                 const juce::String& filename, juce::Image*,
                                                 const juce::String& fileSizeDescription,
                                                 const juce::String& fileTimeDescription, bool isDirectory,
                                                 bool isItemSelected, int, juce::DirectoryContentsDisplayComponent& list)
{
    auto* listComponent = dynamic_cast<juce::Component*> (&list);
    // The display interface is not itself a component, hence the cast above. If it fails, colours
    // come from this look instead of the list.
    const auto colourOf = [&] (int id) { return listComponent != nullptr ? listComponent->findColour (id) : findColour (id); };

    // The icon column grows and shrinks with the row, so that a scaled editor's rows keep their proportions.
    const auto k = (float) height / (float) baseRowHeight;
    // A 33 pixel row gives k = 1.5 and a 48 pixel icon column.
    const auto column = juce::roundToInt (32.0f * k);

    if (isItemSelected && listComponent != nullptr)
    {
        g.setColour (colourOf (juce::DirectoryContentsDisplayComponent::highlightColourId));
        // The highlight starts after the icon column, so the icon keeps its plain ground. Its size
        // is the whole list's, which leaves it to the clip region to hold it within the row.
        g.fillRect (column, 0, listComponent->getWidth() - column, listComponent->getHeight());
    }

    // The images are white: drawn as they are they would vanish on the browser's light frame,
    // so every row draws a copy in the list's text colour, whatever icon the system offered.
    if (const auto* image = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
    {
        // Replacing a colour alters the drawable itself. Done on the kept image, it would leave no
        // white to replace when the text colour next changes.
        auto tinted = image->createCopy();
        tinted->replaceColour (juce::Colours::white, colourOf (juce::DirectoryContentsDisplayComponent::textColourId));
        // The image is shrunk to fit if needed but never enlarged beyond its own size.
        tinted->drawWithin (g, juce::Rectangle<float> (2.0f * k, 2.0f * k, 28.0f * k, (float) height - 4.0f * k),
                            juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }

    g.setColour (colourOf (isItemSelected ? juce::DirectoryContentsDisplayComponent::highlightedTextColourId
                                          : juce::DirectoryContentsDisplayComponent::textColourId));
    g.setFont (juce::Font ("Medium", 10.0f, juce::Font::bold).withPointHeight (0.6f * (float) height));

    if (isDirectory || width <= maxNameOnlyRowWidth)
    {
        g.drawFittedText (filename, column, 0, width - column, height, juce::Justification::centredLeft, 1);
        return;
    }

    // In a row 600 wide at base height, size starts at 420 and date at 480. With the gap of 8, the
    // name gets 388 pixels, the size 52 and the date 112.
    const auto sizeX = juce::roundToInt (0.7f * (float) width);
    const auto dateX = juce::roundToInt (0.8f * (float) width);
    const auto gap = juce::roundToInt (8.0f * k);
    g.drawFittedText (filename, column, 0, sizeX - column, height, juce::Justification::centredLeft, 1);

    g.setFont (juce::Font ("Medium", 10.0f, juce::Font::bold).withHeight (0.5f * (float) height));
    // This grey is fixed, so selecting a row recolours its name but not its size and date.
    g.setColour (juce::Colour (0xff555555));
    g.drawFittedText (fileSizeDescription, sizeX, 0, dateX - sizeX - gap, height, juce::Justification::centredRight, 1);
    g.drawFittedText (fileTimeDescription, dateX, 0, width - dateX - gap, height, juce::Justification::centredRight, 1);
}
