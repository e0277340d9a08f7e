#pragma once
#include "laf/QvCLAF_Base.h"
#include <memory>

/** Look of the sample browser's folder tree: its rows (icon, name, and for files in rows wider
    than 450 also size and date) and its folder and document images, parsed from SVG once. */
class QvCLAF_FileBrowserComp : public QvCLAF_Base
{
public:
    QvCLAF_FileBrowserComp();
    ~QvCLAF_FileBrowserComp() override;

    /** Rows up to this width show the name only. */
    static constexpr int maxNameOnlyRowWidth = 450;
    /** The row height the icon column's 32 pixels belong to; taller or shorter rows scale the column. */
    static constexpr int baseRowHeight = 22;

    /** The kept image, parsed on first use; null while parsing fails (tried again next time). */
    const juce::Drawable* getDefaultFolderImage() override;
    const juce::Drawable* getDefaultDocumentFileImage() override;

    void drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File& file,
                             const juce::String& filename, juce::Image* icon,
                             const juce::String& fileSizeDescription, const juce::String& fileTimeDescription,
                             bool isDirectory, bool isItemSelected, int itemIndex,
                             juce::DirectoryContentsDisplayComponent& list) override;

private:
    std::unique_ptr<juce::Drawable> folderImage, documentImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_FileBrowserComp)
};
