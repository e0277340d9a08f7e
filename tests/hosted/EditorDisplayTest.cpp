#include "harness/ImageProbes.h"
#include "harness/MessagePump.h"
#include "ModuleLoader.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

// The built modules open their editor as a host does, in a real window: needs a display.
namespace
{
struct EditorCase
{
    const char* label;
    const char* formatName;
    const char* pathVariable;
};

void PrintTo (const EditorCase& editorCase, std::ostream* os)
{
    *os << editorCase.label;
}

/** Pixels of `area` that differ from its most common colour by more than a faint shade. */
int inkIn (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    const auto fill = qvtest::mostCommonColour (image, area);
    int ink = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            ink += std::abs (p.getRed() - fill.getRed()) + std::abs (p.getGreen() - fill.getGreen())
                           + std::abs (p.getBlue() - fill.getBlue()) > 60 ? 1 : 0;
        }
    return ink;
}

/** The window's picture as an ordinary image. JUCE 7.0.5 leaves the shared-memory flag of the
    image it captures unset, so freeing that image may ask the X server to detach a segment that
    does not exist, and Xlib's handler then ends the program. The captured images are therefore
    kept, never freed, and only their copies are used. */
juce::Image captureWindow (void* handle)
{
    static auto* keptCaptures = new juce::Array<juce::Image>();
    const auto captured = juce::createSnapshotOfNativeWindow (handle);
    if (! captured.isValid())
        return {};
    keptCaptures->add (captured);

    juce::Image copy (juce::Image::RGB, captured.getWidth(), captured.getHeight(), false,
                      juce::SoftwareImageType());
    juce::Graphics g (copy);
    g.drawImageAt (captured, 0, 0);
    return copy;
}

class EditorDisplay : public ::testing::TestWithParam<EditorCase>
{
protected:
    /** Loads the module and shows its editor in a window of its own, as a host does. */
    void showEditor()
    {
        const auto& c = GetParam();
        juce::String error;
        const auto module = qvtest::ModuleLoader::findModule (c.pathVariable, error);
        ASSERT_TRUE (module.exists()) << error;

        instance = loader.load (c.formatName, module, 48000.0, 512, error);
        ASSERT_NE (instance, nullptr) << error;
        ASSERT_TRUE (instance->hasEditor());

        editor.reset (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    void TearDown() override
    {
        if (editor == nullptr)
            return;

        // Let the module map its own window before the host's goes, as a host's event loop would.
        qvtest::MessagePump::pumpFor (200);
        instance->editorBeingDeleted (editor.get());
        editor.reset();
        qvtest::MessagePump::pumpFor (100);
    }

    qvtest::ModuleLoader loader;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

TEST_P (EditorDisplay, TheModuleOpensItsEditorAtTheBaseSize)
{
    ASSERT_NO_FATAL_FAILURE (showEditor());

    // No settings file in the test's home: scale 1.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return editor->getWidth() == 1176 && editor->getHeight() == 738; }, 5000))
        << GetParam().label << " opened at " << editor->getWidth() << " x " << editor->getHeight();
}

// The module draws with its own copy of the looks and faces, so its captured window is the
// picture a user gets.
class ModuleEditorSnapshotDisplay : public EditorDisplay {};

TEST_P (ModuleEditorSnapshotDisplay, TheLogoAndTheSampleLineCarryInk)
{
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE (showEditor());
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return editor->isShowing() && editor->getWidth() == 1176; }, 5000));

    // The module paints in its own window inside the host's: wait until the picture has ink where
    // the logo goes (a first capture can precede the module's first paint).
    const juce::Rectangle<int> logo (167, 0, 117, 28), sampleLine (823, 33, 317, 16);
    juce::Image shot;
    qvtest::MessagePump::pumpUntil ([&]
    {
        shot = captureWindow (editor->getWindowHandle());
        return shot.isValid() && inkIn (shot, logo) > 40;
    }, 5000);
    ASSERT_TRUE (shot.isValid());

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile ("snapshots");
    folder.createDirectory();
    const auto file = folder.getChildFile (juce::String ("module-") + c.label + "-1176.png");
    file.deleteFile();
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (shot, out));
    }

    // The capture follows the window system's scale; the regions are in editor units.
    const auto scale = (float) shot.getWidth() / 1176.0f;
    const auto scaled = [scale] (juce::Rectangle<int> r) { return (r.toFloat() * scale).toNearestInt(); };
    EXPECT_GT (inkIn (shot, scaled (logo)), 40) << "the product logo";
    EXPECT_GT (inkIn (shot, scaled (sampleLine)), 40) << "the sample-file caption and name";

}

const EditorCase editorCases[] = {
    { "Vst3", "VST3", "QV_VST3_PATH" },
    { "Vst2", "VST", "QV_VST2_PATH" },
};

std::string caseName (const ::testing::TestParamInfo<EditorCase>& param)
{
    return param.param.label;
}

INSTANTIATE_TEST_SUITE_P (Modules, EditorDisplay, ::testing::ValuesIn (editorCases), caseName);
INSTANTIATE_TEST_SUITE_P (Modules, ModuleEditorSnapshotDisplay, ::testing::ValuesIn (editorCases), caseName);
} // namespace
