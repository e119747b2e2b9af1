// The table of settings fields: the defaults of the numbers lie within their ranges, and the
// range correction that loading applies puts back only what its range says.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>

#include "core/setting_fields.h"

namespace {

TEST(SettingFields, EveryNumbersDefaultLiesWithinItsRange) {
    // A value put back to its default must then be one the readers accept.
    const SettingsRecord defaults;
    for (const SettingField& field : kSettingFields) {
        SCOPED_TRACE(field.key);
        const auto* number = std::get_if<int SettingsRecord::*>(&field.member);
        ASSERT_EQ(number != nullptr, field.range.has_value());
        if (number != nullptr) {
            EXPECT_TRUE(field.range->Contains(defaults.**number));
        }
    }
}

TEST(SettingFields, CorrectOutOfRangeResetsTheSpeedAndKeepsThePlayTime) {
    struct Case {
        int playSpeed;
        int playTime;
        int expectedSpeed;
    };
    // clang-format off
    const Case cases[] = {
        {1, 0, 1}, {10, kPlayTimeNeverStop, 10},  // both ends of both ranges
        {0, -1, 4}, {11, kPlayTimeNeverStop + 1, 4},
        {INT_MIN, INT_MIN, 4}, {INT_MAX, INT_MAX, 4},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playSpeed << ", " << c.playTime);
        SettingsRecord values;
        values.PlaySpeed = c.playSpeed;
        values.PlayTime = c.playTime;
        // Fields without a range stay as they are, whatever their value.
        values.AlwaysPlayAgain = false;
        values.SoundFile = "";
        CorrectOutOfRange(values);
        EXPECT_EQ(values.PlaySpeed, c.expectedSpeed);
        EXPECT_EQ(values.PlayTime, c.playTime);
        EXPECT_FALSE(values.AlwaysPlayAgain);
        EXPECT_EQ(values.SoundFile, "");
    }
}

}  // namespace
