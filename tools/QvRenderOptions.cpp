/*
 * Turns the command line into one checked set of options, or into an error text and no result.
 * parse() walks the arguments once, splitting off each value and storing it either as a number
 * checked against a table of limits or as a path. What depends on the whole line, such as the
 * required module and the existence of input files, is checked after the walk, so the order of the
 * options doesn't matter. When an option is repeated, the last value counts.
 */
#include "QvRenderOptions.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
// juce::String::getIntValue() reads "4x" as 4; a typo in a render length should not pass.
std::optional<double> parseNumber (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty())
        return std::nullopt;

    char* end = nullptr;
    errno = 0;
    const auto value = std::strtod (trimmed.toRawUTF8(), &end);

    // A stop before the terminator means trailing text, as in "4x", or no number at all. errno
    // catches values out of double's range, and the last test rejects "inf" and "nan", which
    // strtod accepts.
    if (errno != 0 || end == nullptr || *end != '\0' || ! std::isfinite (value))
        return std::nullopt;

    return value;
}

juce::File resolvePath (const juce::String& text)
{
    // getChildFile() returns an absolute path as it is and resolves a relative one against the
    // current directory.
    return juce::File::getCurrentWorkingDirectory().getChildFile (text.unquoted());
}

// Both limits are inclusive.
struct NumericOption
{
    const char* name;
    double minimum, maximum;
    bool wholeNumber;
};

// This table supplies the known names, the limits and the numbers in the error text. A new row
// also needs its own branch in parse(), or its value would be accepted and then dropped.
constexpr NumericOption numericOptions[] = {
    { "--bars",   1.0,      1000.0,   true },
    { "--bpm",    20.0,     999.0,    false },
    { "--rate",   8000.0,   384000.0, false },
    { "--block",  1.0,      65536.0,  true },
    { "--settle", 0.0,      60000.0,  true },
};

const NumericOption* findNumericOption (const juce::String& name)
{
    for (auto& option : numericOptions)
        if (name == option.name)
            return &option;

    return nullptr;
}
} // namespace

juce::String QvRenderOptions::getUsage()
{
    // The defaults quoted here repeat the member initialisers in the header and have to be changed
    // together with them.
    return "usage: qvtrenzo-render --plugin PATH [options]\n"
           "\n"
           "Loads a QV-Trenzo module (a .vst3 bundle or a VST2 .so), plays it against a 4/4\n"
           "transport from bar 1 and writes the output as a 24-bit stereo WAV.\n"
           "\n"
           "  --plugin PATH   module to load: QV-Trenzo.vst3 or QV-Trenzo.so (required)\n"
           "  --state FILE    instrument state to restore first: the chunk the instrument saves,\n"
           "                  or the same element as XML text\n"
           "  --sample FILE   audio file the instrument should slice\n"
           "  --bars N        bars to render (default 4)\n"
           "  --bpm T         tempo in beats per minute (default 120)\n"
           "  --rate SR       sample rate in Hz (default 48000)\n"
           "  --block B       block size in samples (default 512)\n"
           "  --settle MS     milliseconds the instance runs stopped before the render, so that a\n"
           "                  restored sample is ready (default 500)\n"
           "  --out FILE      WAV file to write (default render.wav)\n"
           "  --check         write no WAV: print the module's identity and parameters, then\n"
           "                  check that a second instance given the first one's state returns it\n"
           "  --help          print this text\n"
           "\n"
           "Exit status: 0 on success, 1 when the module cannot be loaded or the render fails,\n"
           "2 on bad arguments or a missing input file.\n";
}

std::optional<QvRenderOptions> QvRenderOptions::parse (const juce::StringArray& args, juce::String& error)
{
    QvRenderOptions result;
    bool pluginGiven = false;

    for (int i = 0; i < args.size(); ++i)
    {
        auto name = args[i];
        juce::String value;
        bool hasInlineValue = false;

        if (name == "--help" || name == "-h")
        {
            // Returns at once, past the checks at the end, so help works without --plugin. A bad
            // argument before it is still reported first.
            result.helpRequested = true;
            return result;
        }

        if (name == "--check")
        {
            result.checkOnly = true;
            continue;
        }

        // Both "--bars 8" and "--bars=8".
        if (name.startsWith ("--") && name.containsChar ('='))
        {
            // Only the first "=" splits, so a path may contain more of them: "--out=a=b.wav" gives
            // "a=b.wav".
            value = name.fromFirstOccurrenceOf ("=", false, false);
            name = name.upToFirstOccurrenceOf ("=", false, false);
            hasInlineValue = true;
        }

        const bool known = name == "--plugin" || name == "--state" || name == "--sample" || name == "--out"
                           || findNumericOption (name) != nullptr;

        if (! known)
        {
            error = "unknown argument \"" + args[i] + "\"";
            return std::nullopt;
        }

        if (! hasInlineValue)
        {
            // "--block --bars 8" is a forgotten value, not a block size of "--bars".
            if (i + 1 >= args.size() || args[i + 1].startsWith ("--"))
            {
                error = name + " needs a value";
                return std::nullopt;
            }

            // Steps over the value, so that the loop doesn't read it as the next option.
            value = args[++i];
        }

        // Catches "--out=" and an empty quoted argument, which do have a value, but a blank one.
        if (value.trim().isEmpty())
        {
            error = name + " needs a value";
            return std::nullopt;
        }

        if (auto* numeric = findNumericOption (name))
        {
            const auto number = parseNumber (value);

            // "--bars 2.5" lies within the limits but is refused, because its floor is 2. The
            // casts to int below therefore lose nothing.
            if (! number.has_value() || *number < numeric->minimum || *number > numeric->maximum
                || (numeric->wholeNumber && std::floor (*number) != *number))
            {
                error = name + " takes " + (numeric->wholeNumber ? "a whole number" : "a number")
                        + " from " + juce::String (numeric->minimum) + " to " + juce::String (numeric->maximum)
                        + ", not \"" + value + "\"";
                return std::nullopt;
            }

            if (name == "--bars")        result.bars = (int) *number;
            else if (name == "--bpm")    result.bpm = *number;
            else if (name == "--rate")   result.sampleRate = *number;
            else if (name == "--block")  result.blockSize = (int) *number;
            else if (name == "--settle") result.settleMs = (int) *number;
            continue;
        }

        const auto file = resolvePath (value);

        if (name == "--plugin")
        {
            result.plugin = file;
            pluginGiven = true;
        }
        else if (name == "--state")
        {
            result.stateFile = file;
        }
        else if (name == "--sample")
        {
            result.sampleFile = file;
        }
        else
        {
            // Only --out can get here, since the known names were checked above; a new path option
            // needs a branch of its own before this one.
            result.outFile = file;
        }
    }

    if (! pluginGiven)
    {
        error = "--plugin is required";
        return std::nullopt;
    }

    // exists() rather than existsAsFile(), because a .vst3 bundle is usually a folder.
    if (! result.plugin.exists())
    {
        error = "module not found: " + result.plugin.getFullPathName();
        return std::nullopt;
    }

    // A default-constructed File means the option was not given; run() uses the same test to skip
    // the step.
    if (result.stateFile != juce::File() && ! result.stateFile.existsAsFile())
    {
        error = "state file not found: " + result.stateFile.getFullPathName();
        return std::nullopt;
    }

    if (result.sampleFile != juce::File() && ! result.sampleFile.existsAsFile())
    {
        error = "sample file not found: " + result.sampleFile.getFullPathName();
        return std::nullopt;
    }

    if (result.outFile.isDirectory())
    {
        error = "--out names a folder: " + result.outFile.getFullPathName();
        return std::nullopt;
    }

    return result;
}
