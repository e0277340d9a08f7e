/*
 * Checks how stored parameter values, which may be missing, textual or out of range, become usable
 * numbers. Each test hands a table of cases to check, which runs them through
 * QvParamClamp::forParameter; the last test also calls the bare number rule and the lookup of a
 * parameter's kind. The rules differ by kind: a continuous value, an on/off switch or a mode
 * index.
 */
#include "core/QvParamClamp.h"
#include "core/QvParamTable.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{
struct Case
{
    const char* what;
    // A void var, written {}, stands for a property that is not there at all.
    juce::var stored;
    double expected;
};

// The comparison is exact. A NaN that slipped through would fail too, since it equals nothing, not
// even itself.
void check (const char* parameterId, const std::vector<Case>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ (QvParamClamp::forParameter (parameterId, c.stored), c.expected) << parameterId << ": " << c.what;
}

const auto notANumber = std::numeric_limits<double>::quiet_NaN();
const auto inf = std::numeric_limits<double>::infinity();
} // namespace

// Infinity counts as unusable and gives the default, not the nearest end of the range; "1e999"
// overflows and is treated alike. Finite values outside the range go to its ends.
TEST (ParamClamp, AKnobTakesItsDefaultForUnusableValuesAndIsLimitedToItsRange)
{
    // fx_eq_logain: 0..1, default 0.5.
    check ("fx_eq_logain", { { "missing", {}, 0.5 },
                             { "text", "loud", 0.5 },
                             { "empty text", "", 0.5 },
                             { "NaN text", "nan", 0.5 },
                             { "NaN number", notANumber, 0.5 },
                             { "infinity", -inf, 0.5 },
                             { "overflowing text", "1e999", 0.5 },
                             { "above", "7", 1.0 },
                             { "below", -3.0, 0.0 },
                             { "zero", "0", 0.0 },
                             { "padded", " 0.25 ", 0.25 },
                             { "number", 0.75, 0.75 } });
}

// The threshold is zero, not one half, so 0.2 already switches on.
TEST (ParamClamp, ASwitchIsOnAboveZeroAndTakesItsDefaultForUnusableValues)
{
    check ("fx_comp_onoff", { { "missing", {}, 0.0 },
                              { "text", "yes", 0.0 },
                              { "NaN", notANumber, 0.0 },
                              { "small", "0.2", 1.0 },
                              { "large", "7", 1.0 },
                              { "negative", "-1", 0.0 },
                              { "zero", 0, 0.0 },
                              { "boolean", true, 1.0 } });

    // A switch whose default is on stays on when its value is unusable.
    check ("ptrn_chn_sync", { { "missing", {}, 1.0 }, { "text", "off", 1.0 }, { "zero", "0", 0.0 } });
}

TEST (ParamClamp, TheLofiModeIsATruncatedButtonIndex)
{
    EXPECT_EQ (QvParamClamp::kindOf (QvParamTable::indexOfId ("fx_lofi_mode")), QvParamClamp::Kind::modeIndex);
    EXPECT_EQ (QvParamClamp::lastModeIndex (QvParamTable::indexOfId ("fx_lofi_mode")), 3);

    // Fractions are cut, not rounded: 2.7 gives 2. 1e300 fits no int, so it has to be limited
    // before it is converted.
    check ("fx_lofi_mode", { { "missing", {}, 0.0 },
                             { "text", "warm", 0.0 },
                             { "NaN", notANumber, 0.0 },
                             { "infinity", inf, 0.0 },
                             { "fraction", "2.7", 2.0 },
                             { "negative", "-1", 0.0 },
                             { "slightly negative", "-0.5", 0.0 },
                             { "above", "9", 3.0 },
                             { "huge", "1e300", 3.0 },
                             { "exact", 1, 1.0 } });
}

TEST (ParamClamp, TheBareRuleAndTheKinds)
{
    // The arguments are the stored value, the default, and the lowest and highest value allowed.
    EXPECT_EQ (QvParamClamp::number ({}, 4.0, 0.0, 10.0), 4.0);
    EXPECT_EQ (QvParamClamp::number ("x1", 4.0, 0.0, 10.0), 4.0);
    EXPECT_EQ (QvParamClamp::number ("12", 4.0, 0.0, 10.0), 10.0);
    // With a range starting at 1, a zero that was read gives 1, while a failed reading would give
    // the default, 4.
    EXPECT_EQ (QvParamClamp::number ("0.0", 4.0, 1.0, 10.0), 1.0) << "a real zero is a number";

    // This id and the next differ by one trailing letter yet are of different kinds, so the whole
    // id has to be compared.
    EXPECT_EQ (QvParamClamp::kindOf (QvParamTable::indexOfId ("fx_delay_fbx")), QvParamClamp::Kind::onOff);
    EXPECT_EQ (QvParamClamp::kindOf (QvParamTable::indexOfId ("fx_delay_fb")), QvParamClamp::Kind::value);
    EXPECT_EQ (QvParamClamp::kindOf (QvParamTable::indexOfId ("out_gain")), QvParamClamp::Kind::value);
    EXPECT_EQ (QvParamClamp::forParameter ("out_gain", "20"), 12.0);
    // An unknown id gives 0 whatever value is stored.
    EXPECT_EQ (QvParamClamp::forParameter ("no_such_id", "0.5"), 0.0);
}
