#include "core/QvRegularFile.h"

#include <filesystem>

bool QvRegularFile::isRegular (const juce::File& file)
{
    return isRegular (file.getFullPathName());
}

bool QvRegularFile::isRegular (const juce::String& absolutePath)
{
    if (absolutePath.isEmpty() || ! juce::File::isAbsolutePath (absolutePath))
        return false;

    // status() follows links, so a link to a device is judged by the device.
    std::error_code error;
    const auto status = std::filesystem::status (std::filesystem::u8path (absolutePath.toStdString()), error);
    return ! error && std::filesystem::is_regular_file (status);
}
