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

class EditorDisplay : public ::testing::TestWithParam<EditorCase> {};

TEST_P (EditorDisplay, TheModuleOpensItsEditorAtTheBaseSize)
{
    const auto& c = GetParam();
    juce::String error;
    const auto module = qvtest::ModuleLoader::findModule (c.pathVariable, error);
    ASSERT_TRUE (module.exists()) << error;

    qvtest::ModuleLoader loader;
    auto instance = loader.load (c.formatName, module, 48000.0, 512, error);
    ASSERT_NE (instance, nullptr) << error;
    ASSERT_TRUE (instance->hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (0);
    editor->setVisible (true);

    // No settings file in the test's home: scale 1.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return editor->getWidth() == 1176 && editor->getHeight() == 738; }, 5000))
        << c.label << " opened at " << editor->getWidth() << " x " << editor->getHeight();

    // Let the module map its own window before the host's goes, as a host's event loop would.
    qvtest::MessagePump::pumpFor (200);
    instance->editorBeingDeleted (editor.get());
    editor.reset();
    qvtest::MessagePump::pumpFor (100);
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
} // namespace
