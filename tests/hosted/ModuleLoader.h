#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

namespace qvtest
{
/** Creates instances of the built modules the way a host does: through JUCE's VST3 and VST2
    hosting, by path. The test build names each module in an environment variable. */
class ModuleLoader
{
public:
    ModuleLoader();

    /** The module named by the environment variable, or an empty File with the reason in error. */
    static juce::File findModule (const char* pathVariable, juce::String& error);

    /** A new instance from the module, or nullptr with the reason in error. formatName is
        juce::AudioPluginFormat::getName(): "VST3" or "VST". */
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::String& formatName, const juce::File& module,
                                                     double sampleRate, int blockSize, juce::String& error);

private:
    juce::AudioPluginFormatManager formats;

    JUCE_DECLARE_NON_COPYABLE (ModuleLoader)
};
} // namespace qvtest
