#include "laf/QvCLAF_FileBrowserComp.h"
#include "resources/QvBrowserSvg.h"

QvCLAF_FileBrowserComp::QvCLAF_FileBrowserComp() = default;
QvCLAF_FileBrowserComp::~QvCLAF_FileBrowserComp() = default;

namespace
{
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
    const auto colourOf = [&] (int id) { return listComponent != nullptr ? listComponent->findColour (id) : findColour (id); };

    if (isItemSelected && listComponent != nullptr)
    {
        g.setColour (colourOf (juce::DirectoryContentsDisplayComponent::highlightColourId));
        g.fillRect (32, 0, listComponent->getWidth() - 32, listComponent->getHeight());
    }

    // The images are white: drawn as they are they would vanish on the browser's light frame,
    // so every row draws a copy in the list's text colour, whatever icon the system offered.
    if (const auto* image = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
    {
        auto tinted = image->createCopy();
        tinted->replaceColour (juce::Colours::white, colourOf (juce::DirectoryContentsDisplayComponent::textColourId));
        tinted->drawWithin (g, juce::Rectangle<int> (2, 2, 28, height - 4).toFloat(),
                            juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }

    g.setColour (colourOf (isItemSelected ? juce::DirectoryContentsDisplayComponent::highlightedTextColourId
                                          : juce::DirectoryContentsDisplayComponent::textColourId));
    g.setFont (juce::Font ("Medium", 10.0f, juce::Font::bold).withPointHeight (0.6f * (float) height));

    if (isDirectory || width <= maxNameOnlyRowWidth)
    {
        g.drawFittedText (filename, 32, 0, width - 32, height, juce::Justification::centredLeft, 1);
        return;
    }

    const auto sizeX = juce::roundToInt (0.7f * (float) width);
    const auto dateX = juce::roundToInt (0.8f * (float) width);
    g.drawFittedText (filename, 32, 0, sizeX - 32, height, juce::Justification::centredLeft, 1);

    g.setFont (juce::Font ("Medium", 10.0f, juce::Font::bold).withHeight (0.5f * (float) height));
    g.setColour (juce::Colour (0xff555555));
    g.drawFittedText (fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, 1);
    g.drawFittedText (fileTimeDescription, dateX, 0, width - dateX - 8, height, juce::Justification::centredRight, 1);
}
