#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

/** Says which host runs the plug-in. The default asks JUCE (juce::PluginHostType), whose answer
    is fixed per process; tests install a seam of their own to stand in for any host. */
class QvHostTypeSeam
{
public:
    virtual ~QvHostTypeSeam() = default;

    virtual juce::PluginHostType::HostType getHostType() const;

    /** The installed seam, or the default. Message thread. */
    static const QvHostTypeSeam& current();

    /** Makes `seam` the current one (null restores the default); the caller keeps it alive while
        it is installed. Message thread. */
    static void install (const QvHostTypeSeam* seam);
};
