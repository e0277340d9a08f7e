/*
 * Turns the command line into render options and hands them to a host, whose run result becomes
 * the exit code. A parse error ends with 2 and a help request with 0, both before JUCE's GUI is
 * initialised.
 */
#include "QvRenderHost.h"
#include "QvRenderOptions.h"
#include <iostream>

int main (int argc, char* argv[])
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    juce::String error;
    const auto options = QvRenderOptions::parse (args, error);

    if (! options.has_value())
    {
        std::cerr << "qvtrenzo-render: error: " << error << "\n"
                  << "qvtrenzo-render --help lists the options" << std::endl;
        return 2;
    }

    if (options->helpRequested)
    {
        std::cout << QvRenderOptions::getUsage();
        return 0;
    }

    // Hosting needs a message manager; this one opens no window and no display connection.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    QvRenderHost host (*options);
    return host.run();
}
