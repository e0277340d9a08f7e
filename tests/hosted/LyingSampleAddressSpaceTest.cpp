#include "ModuleLoader.h"
#include "harness/ChunkedSampleFile.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>

namespace
{
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif
#else
constexpr bool addressSanitizer = false;
#endif

// The address space every 32-bit host gives a plug-in, in the kilobytes of `ulimit -v`.
constexpr int addressSpaceKiB = 2500 * 1024;
} // namespace

// A valid WAV followed by a chunk declaring nearly 4 GB: a reader that allocates what the chunk
// declares finds no such space in a 32-bit host and crashes it. Both modules, each in a render
// host of its own whose address space is cut down to that size.
TEST (LyingSampleInSmallAddressSpace, AChunkDeclaringFourGigabytesLeavesTheHostRunning)
{
    if (addressSanitizer)
        GTEST_SKIP() << "the address sanitizer's shadow memory needs more address space than the limit leaves";

    const auto renderHost = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                .getParentDirectory().getSiblingFile ("tools").getChildFile ("qvtrenzo-render");
    ASSERT_TRUE (renderHost.existsAsFile()) << renderHost.getFullPathName();

    qvtest::WavFixtures fixtures;
    const qvtest::ChunkedSampleFile wave (qvtest::ChunkedSampleFile::Container::riff, 2, 48000);
    const auto lying = wave.write (fixtures.getFolder().getChildFile ("lying.wav"),
                                   { wave.format (48000), wave.audio (48000),
                                     qvtest::ChunkedSampleFile::metadata ("smpl", 60, 0xfffffff0u) });

    for (const auto* variable : { "QV_VST3_PATH", "QV_VST2_PATH" })
    {
        SCOPED_TRACE (variable);
        juce::String error;
        const auto module = qvtest::ModuleLoader::findModule (variable, error);
        ASSERT_TRUE (module.exists()) << error;

        const auto out = fixtures.getFolder().getChildFile (juce::String (variable) + ".wav");
        const auto quoted = [] (const juce::File& f) { return f.getFullPathName().quoted ('\''); };
        const auto script = "ulimit -v " + juce::String (addressSpaceKiB) + " && exec " + quoted (renderHost)
                          + " --plugin " + quoted (module) + " --sample " + quoted (lying)
                          + " --bars 1 --rate 48000 --block 512 --out " + quoted (out);

        juce::ChildProcess child;
        ASSERT_TRUE (child.start (juce::StringArray { "/bin/sh", "-c", script }));
        const auto output = child.readAllProcessOutput();
        ASSERT_TRUE (child.waitForProcessToFinish (120000));
        EXPECT_EQ (child.getExitCode(), 0u) << output;
        EXPECT_TRUE (out.existsAsFile()) << output;
    }
}
