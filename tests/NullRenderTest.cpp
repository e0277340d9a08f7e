// The instrument's sound over a fixed set of renders (tools/QvNullCases), checked against the levels
// the set had before the engine's speed work: any change to the arithmetic that a listener could
// hear moves a peak or an RMS far beyond the tolerance. tools/null-reference.sh does the
// sample-by-sample comparison against a render of an earlier commit; regenerate this table with
// `qvtrenzo-nullrender --out DIR --figures` only for a change that is meant to be heard.
#include "QvNullCases.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

// Names the case in test output instead of printing its bytes.
void PrintTo (const QvNullCases::Case& c, std::ostream* os)
{
    *os << c.name;
}

namespace
{
struct NullFigures
{
    double peakLeft, peakRight, rmsLeft, rmsRight;
};

// dBFS per channel; peak then RMS. The demo, groove and chainer cases and miditrig-512 were taken
// again when their notes came to fall where a render one sample at a time puts them: each had held a
// note past the next one's start to the end of its block, played a figure's hit where the block
// layout put it, or fired MIDI steps at the start of their block.
const std::map<juce::String, NullFigures> storedNullFigures {
    { "demo-64", { -2.429140, -3.432834, -17.667207, -17.569552 } },
    { "heavy-64", { -0.088786, -0.089932, -8.737151, -8.500020 } },
    { "demo-512", { -2.429140, -3.432834, -17.667207, -17.569552 } },
    { "heavy-512", { -0.087585, -0.089202, -8.782739, -8.560599 } },
    { "eq-min", { -1.546166, -1.939755, -17.991572, -17.967843 } },
    { "eq-max", { 17.402026, 17.933053, 2.869881, 2.858102 } },
    { "comp-min", { 7.980241, 7.794488, -7.942903, -7.982324 } },
    { "comp-max", { 17.351295, 17.165542, 1.359736, 1.320895 } },
    { "lofi-min", { 0.328829, 0.121589, -12.063811, -12.104081 } },
    { "lofi-max", { 11.068725, 10.690670, -10.430810, -10.413595 } },
    { "drive-min", { 0.522140, 0.618137, -11.864758, -11.940949 } },
    { "drive-max", { 2.655394, 2.841792, -14.267093, -14.201084 } },
    { "comb-min", { 11.737864, 11.529907, -3.164364, -3.203040 } },
    { "comb-max", { 17.008228, 17.556243, 5.576951, 5.907640 } },
    { "delay-min", { 7.334221, 7.306793, -8.306054, -8.347354 } },
    { "delay-max", { 18.983903, 19.290888, 0.998320, 1.392579 } },
    { "rev-min", { -7.389615, -8.195574, -19.209118, -19.093715 } },
    { "rev-max", { 14.933259, 14.338583, 2.706084, 2.651998 } },
    { "lofi-mode0.33", { 9.369327, 9.458989, -4.186213, -4.194147 } },
    { "lofi-mode0.67", { 9.371863, 9.457017, -4.186456, -4.194351 } },
    { "delay-free-64", { 7.090587, 7.780847, -6.364278, -7.020253 } },
    { "groove-64", { -2.430725, -3.471239, -18.929870, -18.903053 } },
    { "chainer-64", { -2.464434, -3.454525, -17.744269, -17.583049 } },
    { "miditrig-64", { -2.899374, -3.740703, -20.810983, -20.844471 } },
    { "groove-512", { -2.430725, -3.471239, -18.929870, -18.903053 } },
    { "chainer-512", { -2.464434, -3.454525, -17.744269, -17.583049 } },
    { "miditrig-512", { -2.899374, -3.740703, -20.810983, -20.844471 } },
};

constexpr double nullToleranceDb = 1.0e-4;

class NullRender : public ::testing::TestWithParam<QvNullCases::Case>
{
};

TEST_P (NullRender, LevelsMatchTheStoredFigures)
{
    const auto& c = GetParam();
    const auto stored = storedNullFigures.find (c.name);
    ASSERT_NE (stored, storedNullFigures.end()) << "no stored figures for " << c.name;

    qvtest::TempFolder folder ("qvnull");
    const QvNullCases cases (folder.root);
    const auto buffer = cases.render (c);
    ASSERT_EQ (buffer.getNumSamples(), (int) (c.seconds * QvNullCases::sampleRate)) << "the instrument never became ready";

    const auto levels = QvNullCases::measure (buffer);
    const auto& expected = stored->second;
    EXPECT_NEAR (levels.peakDb[0], expected.peakLeft, nullToleranceDb);
    EXPECT_NEAR (levels.peakDb[1], expected.peakRight, nullToleranceDb);
    EXPECT_NEAR (levels.rmsDb[0], expected.rmsLeft, nullToleranceDb);
    EXPECT_NEAR (levels.rmsDb[1], expected.rmsRight, nullToleranceDb);
}

std::string nameOfNullCase (const ::testing::TestParamInfo<QvNullCases::Case>& info)
{
    return info.param.name.replaceCharacters ("-.", "__").toStdString();
}

INSTANTIATE_TEST_SUITE_P (Renders, NullRender, ::testing::ValuesIn (QvNullCases::makeCases()), nameOfNullCase);

TEST (NullRenderSet, EveryStoredFigureBelongsToACase)
{
    const auto cases = QvNullCases::makeCases();

    for (const auto& [name, figures] : storedNullFigures)
        EXPECT_TRUE (std::any_of (cases.begin(), cases.end(), [&] (const auto& c) { return c.name == name; }))
            << name << " is stored but never rendered";
}
} // namespace
