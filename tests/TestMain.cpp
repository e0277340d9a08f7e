#include "harness/HomeSandbox.h"
#include "harness/X11AtomPreloader.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    // First of all: nothing the tests run may write settings or caches into the real home.
    int result = 1;
    {
        qvtest::HomeSandbox sandbox;
        ::testing::InitGoogleTest (&argc, argv);

        // Under a bare X server (xvfb-run) the display tests' windows need these atoms.
        qvtest::X11AtomPreloader atoms;

        // The main thread becomes JUCE's message thread; no display is needed for this.
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    return result;
}
