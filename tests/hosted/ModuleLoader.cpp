/*
 * Turns an environment variable into a checked module path, then that path into a hosted plug-in
 * instance. Failures come back as an empty file or null pointer, with the reason in the caller's
 * error string, so callers test the result first.
 */
#include "ModuleLoader.h"

#include <cstdlib>

namespace qvtest
{
ModuleLoader::ModuleLoader()
{
    // The manager takes ownership of each format and deletes it.
    formats.addFormat (new juce::VST3PluginFormat());
    formats.addFormat (new juce::VSTPluginFormat());
}

juce::File ModuleLoader::findModule (const char* pathVariable, juce::String& error)
{
    const auto* path = std::getenv (pathVariable);

    if (path == nullptr || *path == 0)
    {
        error = juce::String (pathVariable) + " is not set; the test build sets it to the built module";
        return {};
    }

    const juce::File module (juce::String::fromUTF8 (path));

    // Accepts a directory too, since a VST3 module can be a bundle folder.
    if (! module.exists())
    {
        error = "module not built: " + module.getFullPathName();
        return {};
    }

    return module;
}

std::unique_ptr<juce::AudioPluginInstance> ModuleLoader::load (const juce::String& formatName, const juce::File& module,
                                                               double sampleRate, int blockSize, juce::String& error)
{
    juce::AudioPluginFormat* format = nullptr;

    for (auto* candidate : formats.getFormats())
        if (candidate->getName() == formatName)
            format = candidate;

    // The null check comes first: an unregistered format name leaves nothing to ask about the
    // file.
    if (format == nullptr || ! format->fileMightContainThisPluginType (module.getFullPathName()))
    {
        error = module.getFullPathName() + " is not a " + formatName + " module";
        return nullptr;
    }

    juce::PluginDescription description;

    if (formatName == "VST3")
    {
        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, module.getFullPathName());

        if (found.size() != 1)
        {
            error = "the VST3 module lists " + juce::String (found.size()) + " plug-ins, not 1";
            return nullptr;
        }

        // Copied because the array deletes its descriptions when this block ends.
        description = *found.getFirst();
    }
    else
    {
        // A VST2 scan would open and close the module before the instance opens it again.
        description.fileOrIdentifier = module.getFullPathName();
        // The manager picks the format by this name, so path and name suffice here.
        description.pluginFormatName = formatName;
    }

    auto instance = formats.createPluginInstance (description, sampleRate, blockSize, error);

    // Puts the module's path before the reason the manager left in error.
    if (instance == nullptr)
        error = "could not create an instance of " + module.getFullPathName() + ": " + error;

    return instance;
}
} // namespace qvtest
