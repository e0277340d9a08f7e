// qvtrenzo-nullrender: renders the fixed set of cases a sound-preserving change must leave as they
// are, writes each as a 32-bit float WAV and prints its levels; given the folder of an earlier
// render, it also subtracts sample by sample and prints each residual's peak.
#include "QvNullCases.h"

#include "harness/HomeSandbox.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstring>
#include <cstdio>

namespace
{
void printUsage()
{
    std::printf ("usage: qvtrenzo-nullrender --out DIR [--compare REFERENCE_DIR] [--only NAME] [--block N] [--figures]\n"
                 "  --out DIR        writes one WAV per case into DIR\n"
                 "  --compare DIR    subtracts the same cases rendered earlier into DIR; exit 1 when a residual\n"
                 "                   peaks above -100 dBFS or a case is missing\n"
                 "  --block N        renders every case in blocks of N samples instead of its own size\n"
                 "                   (1: the render every block size must give the same notes as)\n"
                 "  --figures        prints the levels as rows of the null test's table\n");
}

// Starts out as the answer for two buffers that cannot be subtracted. A peakDb of -999 also stands
// for a difference of zero, so comparable has to be read first.
struct Residual
{
    bool comparable = false;
    bool bitExact = false;
    double peakDb = -999.0;
};

// Walks both buffers once, tracking bit equality and the largest absolute difference over all
// channels. Buffers that differ in channel count or length return early with comparable still
// false.
Residual subtract (const juce::AudioBuffer<float>& now, const juce::AudioBuffer<float>& before)
{
    Residual residual;

    if (now.getNumChannels() != before.getNumChannels() || now.getNumSamples() != before.getNumSamples())
        return residual;

    residual.comparable = true;
    residual.bitExact = true;
    double peak = 0.0;

    for (int ch = 0; ch < now.getNumChannels(); ++ch)
        for (int i = 0; i < now.getNumSamples(); ++i)
        {
            const auto a = now.getSample (ch, i), b = before.getSample (ch, i);
            // Comparing the bytes is stricter than ==: 0.0 and -0.0 subtract to nothing, yet they
            // clear bitExact.
            residual.bitExact = residual.bitExact && std::memcmp (&a, &b, sizeof (float)) == 0;
            // Widening to double before subtracting keeps float rounding out of very small
            // residuals.
            peak = juce::jmax (peak, std::abs ((double) a - (double) b));
        }

    // The logarithm of zero is minus infinity, hence the fixed floor. A peak of 0.00001 gives 20 *
    // -5 = -100 dB.
    residual.peakDb = peak > 0.0 ? 20.0 * std::log10 (peak) : -999.0;
    return residual;
}
} // namespace

int main (int argc, char** argv)
{
    juce::File outFolder, referenceFolder;
    juce::String only;
    bool figures = false;
    // Zero means that --block was not given; a given value is raised to at least 1, so the two
    // cannot be confused.
    int blockOverride = 0;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const auto cwd = juce::File::getCurrentWorkingDirectory();

        // Each option with a value consumes it through ++i. When the value is missing, the test
        // fails and the argument falls through to the usage text with exit code 2.
        if (arg == "--out" && i + 1 < argc)           outFolder = cwd.getChildFile (argv[++i]);
        else if (arg == "--compare" && i + 1 < argc)  referenceFolder = cwd.getChildFile (argv[++i]);
        else if (arg == "--only" && i + 1 < argc)     only = argv[++i];
        else if (arg == "--block" && i + 1 < argc)    blockOverride = juce::jmax (1, juce::String (argv[++i]).getIntValue());
        else if (arg == "--figures")                  figures = true;
        else { printUsage(); return arg == "--help" ? 0 : 2; }
    }

    if (outFolder == juce::File())
    {
        printUsage();
        return 2;
    }

    // Declared before the JUCE initialiser and the cases, so it is destroyed after both.
    qvtest::HomeSandbox home;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const QvNullCases cases (outFolder.getChildFile ("samples"));
    bool allNull = true;

    std::printf ("%-16s %6s %9s %9s %9s %9s%s\n", "case", "block", "peak L", "peak R", "rms L", "rms R",
                 referenceFolder != juce::File() ? "  residual peak" : "");

    // Each case is taken by value, so the block override below changes this copy alone.
    for (auto c : QvNullCases::makeCases())
    {
        if (only.isNotEmpty() && c.name != only)
            continue;

        if (blockOverride > 0)
            c.blockSize = blockOverride;

        const auto buffer = cases.render (c);

        // An empty buffer marks a case that failed to render. The remaining cases still run, but
        // the exit code becomes 1.
        if (buffer.getNumSamples() == 0)
        {
            std::printf ("%-16s the instrument never became ready\n", c.name.toRawUTF8());
            allNull = false;
            continue;
        }

        QvNullCases::writeWav (outFolder.getChildFile (c.name + ".wav"), buffer);
        const auto levels = QvNullCases::measure (buffer);

        // This branch skips the comparison, so with --figures the exit code reflects only whether
        // the cases rendered, even when --compare is given.
        if (figures)
        {
            std::printf ("    { \"%s\", { %.6f, %.6f, %.6f, %.6f } },\n", c.name.toRawUTF8(), levels.peakDb[0],
                         levels.peakDb[1], levels.rmsDb[0], levels.rmsDb[1]);
            continue;
        }

        std::printf ("%-16s %6d %9.4f %9.4f %9.4f %9.4f", c.name.toRawUTF8(), c.blockSize, levels.peakDb[0],
                     levels.peakDb[1], levels.rmsDb[0], levels.rmsDb[1]);

        if (referenceFolder != juce::File())
        {
            const auto reference = QvNullCases::readWav (referenceFolder.getChildFile (c.name + ".wav"));
            const auto residual = subtract (buffer, reference);
            // comparable must be part of the test, because the default peak of -999 would
            // otherwise pass. The limit is inclusive: -100.0 passes and -99.9 does not.
            const auto isNull = residual.comparable && residual.peakDb <= -100.0;
            allNull = allNull && isNull;

            if (! residual.comparable)
                std::printf ("  MISSING or a different length");
            else if (residual.bitExact)
                std::printf ("  bit-exact");
            else
                std::printf ("  %8.1f dBFS%s", residual.peakDb, isNull ? "" : "  ABOVE -100 dBFS");
        }

        std::printf ("\n");
    }

    return allNull ? 0 : 1;
}
