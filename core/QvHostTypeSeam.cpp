/*
 * Answers the host type through a replaceable object: current() returns what install() last
 * stored, or a function-local default when that is null.
 */
#include "core/QvHostTypeSeam.h"

namespace
{
const QvHostTypeSeam* installedSeam = nullptr;
} // namespace

juce::PluginHostType::HostType QvHostTypeSeam::getHostType() const
{
    return juce::PluginHostType().type;
}

const QvHostTypeSeam& QvHostTypeSeam::current()
{
    static const QvHostTypeSeam defaultSeam;
    return installedSeam != nullptr ? *installedSeam : defaultSeam;
}

void QvHostTypeSeam::install (const QvHostTypeSeam* seam)
{
    installedSeam = seam;
}
