// qvtrenzo-icongen: builds every stored icon of the interface as a juce::Path, checks them and
// writes resources/QvIconData.cpp. The written file is committed, so a build never runs this.
//   qvtrenzo-icongen <path of resources/QvIconData.cpp>
#include "QvIconBook.h"
#include "QvIconChecks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: qvtrenzo-icongen <path of resources/QvIconData.cpp>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const auto sources = QvIconBook::build();

    // Check what will be written before writing it.
    std::vector<juce::MemoryBlock> blocks;
    std::vector<QvStoredIcon> icons;
    for (const auto& s : sources)
        blocks.push_back (QvIconBook::encode (s.path));
    for (size_t i = 0; i < sources.size(); ++i)
        icons.push_back ({ sources[i].name.toRawUTF8(), static_cast<const unsigned char*> (blocks[i].getData()),
                           (int) blocks[i].getSize(), sources[i].box, sources[i].origin });

    const auto faults = QvIconChecks::check (icons.data(), (int) icons.size());
    if (! faults.isEmpty())
    {
        std::cerr << faults.joinIntoString ("\n") << "\n";
        return 1;
    }

    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1])));
    if (! out.replaceWithText (QvIconBook::writeSource (sources), false, false, "\n"))
    {
        std::cerr << "cannot write " << out.getFullPathName() << "\n";
        return 1;
    }
    std::cout << "wrote " << sources.size() << " icons to " << out.getFullPathName() << "\n";
    return 0;
}
