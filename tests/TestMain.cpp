#include "harness/HomeSandbox.h"
#include "harness/X11AtomPreloader.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    // First of all: nothing the tests run may write settings or caches into the real home.
    int result = 1;
    {
        qvtest::HomeSandbox sandbox;

        // JUCE on Linux reads its font folders from this variable before the system's fonts.conf,
        // and only when it first lists fonts. An empty folder leaves it no system font to fall
        // back to, so text draws only where a face is really embedded.
#ifdef __linux__
        const auto noFonts = sandbox.getHome().getChildFile ("no-fonts");
        noFonts.createDirectory();
        setenv ("JUCE_FONT_PATH", noFonts.getFullPathName().toRawUTF8(), 1);
#endif

        ::testing::InitGoogleTest (&argc, argv);

        // Under a bare X server (xvfb-run) the display tests' windows need these atoms.
        qvtest::X11AtomPreloader atoms;

        // The main thread becomes JUCE's message thread; no display is needed for this.
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    return result;
}
