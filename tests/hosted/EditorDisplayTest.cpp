#include "harness/ImageProbes.h"
#include "harness/MessagePump.h"
#include "ModuleLoader.h"
#include "ModuleSession.h"
#include "harness/X11Pointer.h"
#include "harness/WavFixtures.h"
#include "laf/QvColourPalette.h"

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
        ASSERT_NO_FATAL_FAILURE (loadInstance());
        ASSERT_NO_FATAL_FAILURE (openEditor());
    }

    void loadInstance()
    {
        const auto& c = GetParam();
        juce::String error;
        const auto module = qvtest::ModuleLoader::findModule (c.pathVariable, error);
        ASSERT_TRUE (module.exists()) << error;

        instance = loader.load (c.formatName, module, 48000.0, 512, error);
        ASSERT_NE (instance, nullptr) << error;
        ASSERT_TRUE (instance->hasEditor());
    }

    void openEditor()
    {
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
    // After the instance, so that it goes first.
    std::unique_ptr<qvtest::ModuleSession> session;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

TEST_P (EditorDisplay, TheModuleOpensItsEditorAtTheBaseSize)
{
    ASSERT_NO_FATAL_FAILURE (showEditor());

    // No settings file in the test's home: scale 1.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return editor->getWidth() == 1176 && editor->getHeight() == 738; }, qvtest::MessagePump::eventBoundMs))
        << GetParam().label << " opened at " << editor->getWidth() << " x " << editor->getHeight();
}

// The module draws with its own copy of the looks and faces, so its captured window is the
// picture a user gets.
class ModuleEditorSnapshotDisplay : public EditorDisplay
{
protected:
    static constexpr int baseWidth = 1176;

    /** The instance given a sample cut into four slices through its own chunk, played until it
        sounds, then its editor shown with its first picture drawn (ink where the logo goes). */
    void showEditorWithSample()
    {
        ASSERT_NO_FATAL_FAILURE (loadInstance());
        session = std::make_unique<qvtest::ModuleSession> (*instance, 48000.0, 512);

        juce::XmlElement state ("QVTRENZO");
        state.setAttribute ("samplepath", fixtures.writeSine ("module-pages", 110.0, 1.0, 48000.0, 1, 0.8f).getFullPathName());
        for (int n = 1; n <= 32; ++n)
            state.setAttribute ("slice" + juce::String (n), n <= 4 ? (n - 1) * 0.25 : -1.0);
        state.setAttribute ("sliceEnd", 1.0);
        for (int step = 1; step <= 16; ++step)
            state.setAttribute ("grid_slicestep" + juce::String (step), (step - 1) % 4);
        ASSERT_TRUE (session->restore (state));
        ASSERT_TRUE (session->playUntil ([] (const juce::AudioBuffer<float>& b) { return b.getMagnitude (0, b.getNumSamples()) > 0.05f; },
                                         10000)) << "the sample never sounded";

        ASSERT_NO_FATAL_FAILURE (openEditor());
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return editor->isShowing() && editor->getWidth() == baseWidth; }, qvtest::MessagePump::eventBoundMs));

        // The module paints in its own window inside the host's: a first capture can precede its first paint.
        ASSERT_TRUE (waitForPicture ([&] (const juce::Image& shot) { return inkIn (shot, scaled (shot, logo)) > 40; }));
    }

    /** Captures the window until the picture passes `check` (at most one capture every 40 ms:
        each is kept for good); `picture` then holds it. */
    bool waitForPicture (const std::function<bool (const juce::Image&)>& check, int timeoutMs = qvtest::MessagePump::eventBoundMs)
    {
        auto lastCapture = 0u;
        return qvtest::MessagePump::pumpUntil ([&]
        {
            const auto now = juce::Time::getMillisecondCounter();
            if (lastCapture != 0 && now - lastCapture < 40)
                return false;
            lastCapture = now;
            picture = captureWindow (editor->getWindowHandle());
            return picture.isValid() && check (picture);
        }, timeoutMs);
    }

    /** Editor units to the capture's pixels, which follow the window system's scale. */
    static juce::Rectangle<int> scaled (const juce::Image& shot, juce::Rectangle<int> r)
    {
        return (r.toFloat() * ((float) shot.getWidth() / (float) baseWidth)).toNearestInt();
    }

    void keepPicture (const juce::String& suffix)
    {
        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile ("snapshots");
        folder.createDirectory();
        const auto file = folder.getChildFile (juce::String ("module-") + GetParam().label + "-1176" + suffix + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }

    const juce::Rectangle<int> logo { 167, 0, 117, 28 };
    qvtest::WavFixtures fixtures;
    juce::Image picture;
};

TEST_P (ModuleEditorSnapshotDisplay, TheLogoAndTheSampleLineCarryInk)
{
    ASSERT_NO_FATAL_FAILURE (showEditorWithSample());
    ASSERT_NO_FATAL_FAILURE (keepPicture (""));

    const juce::Rectangle<int> sampleLine (823, 33, 317, 16);
    EXPECT_GT (inkIn (picture, scaled (picture, logo)), 40) << "the product logo";
    EXPECT_GT (inkIn (picture, scaled (picture, sampleLine)), 40) << "the sample-file caption and name";
}

TEST_P (ModuleEditorSnapshotDisplay, EveryTabAndFooterPageOpensAtAClick)
{
    qvtest::X11Pointer pointer;
    if (! pointer.isAvailable())
        GTEST_SKIP() << "no XTEST on this display";
    ASSERT_NO_FATAL_FAILURE (showEditorWithSample());

    // Places in editor units at the base size: where each tab and footer button is pressed, a
    // point on it that shows whether it is the one in front, and the area its page fills.
    const juce::Rectangle<int> tabPage (10, 58, 1156, 576), footerPage (140, 642, 930, 68);
    const juce::Point<int> restingPlace (600, 4);
    const juce::SharedResourcePointer<QvColourPalette> palette;
    const auto frontTab = (*palette)[QvColourPalette::light];

    const auto toScreen = [&] (juce::Point<int> p) { return editor->localPointToGlobal (p); };
    const auto pixel = [&] (const juce::Image& shot, juce::Point<int> p)
    {
        const auto at = scaled (shot, { p.x, p.y, 1, 1 }).getPosition();
        return shot.getPixelAt (at.x, at.y);
    };
    const auto differ = [&] (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        const auto r = scaled (a, area);
        int count = 0;
        for (int y = r.getY(); y < r.getBottom(); y += 2)
            for (int x = r.getX(); x < r.getRight(); x += 2)
                count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return count;
    };

    struct Press
    {
        const char* page;
        juce::Point<int> at;
        bool footer;
    };
    const Press presses[] = {
        { "fx", { 115, 42 }, false },      { "groove", { 184, 42 }, false }, { "table", { 279, 42 }, false },
        { "trenzo", { 47, 42 }, false },   { "pattern", { 71, 675 }, true }, { "midi", { 71, 700 }, true },
        { "main", { 71, 651 }, true },
    };

    // The footer's lit button, as the output page shows it at first.
    const auto litButton = pixel (picture, { 14, 651 });
    for (const auto& press : presses)
    {
        SCOPED_TRACE (press.page);
        const auto before = picture.createCopy();
        pointer.click (toScreen (press.at));
        pointer.moveTo (toScreen (restingPlace));

        const auto area = press.footer ? footerPage : tabPage;
        const auto shown = [&] (const juce::Image& shot)
        {
            const auto inFront = press.footer ? pixel (shot, { 14, press.at.y }) == litButton
                                              : pixel (shot, { press.at.x, 31 }) == frontTab;
            return inFront && differ (shot, before, area) > area.getWidth() * area.getHeight() / 400;
        };
        EXPECT_TRUE (waitForPicture (shown)) << "the page never came up";
        ASSERT_NO_FATAL_FAILURE (keepPicture (juce::String ("-") + press.page));
    }

    // The pointer stays on the server: off every window the next tests open.
    pointer.moveTo (toScreen ({ baseWidth + 50, 800 }));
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
