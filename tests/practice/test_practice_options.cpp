#include <gtest/gtest.h>

#include "practice/practice_options.h"

namespace practice {
namespace {

TEST(PracticeOptions, ReadsEveryOption) {
    const PracticeOptions o = ParsePracticeOptions(
        {"--seed",         "12",    "--popups",        "always", "--dialogs",  "never",
         "--out-of-time",  "0.5",   "--pods",          "1",      "--jam",      "0",
         "--opponent-ms",  "250",   "--turn-limit-ms", "9000",   "--zoom",     "110",
         "--log",          "x.log", "--device-scale",  "150",    "--resample", "bicubic",
         "--default-zoom", "67",    "--colours",       "-2"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.game.seed, 12u);
    EXPECT_EQ(o.game.popups, Frequency::kAlways);
    EXPECT_EQ(o.game.dialogs, Frequency::kNever);
    EXPECT_DOUBLE_EQ(o.game.outOfTimeChance, 0.5);
    EXPECT_DOUBLE_EQ(o.game.supplyPodChance, 1.0);
    EXPECT_DOUBLE_EQ(o.game.jamChance, 0.0);
    EXPECT_EQ(o.game.opponentDelayMs, 250u);
    EXPECT_EQ(o.game.turnTimeLimitMs, 9000u);
    EXPECT_EQ(o.display.zoomPercent, 110);
    EXPECT_EQ(o.display.deviceScalePercent, 150);
    EXPECT_EQ(o.display.resample, platform::Resample::kBicubic);
    EXPECT_EQ(o.display.defaultZoomPercent, 67);
    EXPECT_EQ(o.display.colours, (platform::ScreenColours{-2, false}));
    EXPECT_EQ(o.logPath, "x.log");
}

TEST(PracticeOptions, RejectsWhatItCannotUse) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},
        {"--popups", "often"},
        {"--pods", "1.5"},
        {"--zoom", "20"},
        {"--seed", "12x"},
        {"--colour", "red"},
        {"--jam", ""},
        {"--device-scale", "40"},
        {"--resample", "lanczos"},
        {"--default-zoom", "600"},
        {"--colours", "24bit"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front());
        EXPECT_FALSE(ParsePracticeOptions(args).error.empty());
    }
}

}  // namespace
}  // namespace practice
