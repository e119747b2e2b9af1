// The summary of timed passes: median and 90th percentile by nearest rank.

#include <gtest/gtest.h>

#include <vector>

#include "tools/zentrel_read/pass_timing.h"

namespace zentrel_read {
namespace {

TEST(PassTiming, MedianAndNinetiethPercentile) {
    struct Case {
        const char* what;
        std::vector<double> values;
        double median, p90;
    };
    const Case cases[] = {
        {"none", {}, 0, 0},
        {"one", {4}, 4, 4},
        {"two: the mean of both, p90 the larger", {1, 3}, 2, 3},
        {"odd count, unsorted", {5, 1, 4, 2, 3}, 3, 5},
        // Ten values: 90 % of them (nine) lie at or below the ninth.
        {"ten", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 5.5, 9},
        // Eleven values: ceil(9.9) = 10th.
        {"eleven", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100}, 6, 10},
        {"twenty: the 18th",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         10.5,
         18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TimingSummary summary = Summarise(c.values);
        EXPECT_DOUBLE_EQ(summary.median, c.median);
        EXPECT_DOUBLE_EQ(summary.p90, c.p90);
    }
}

}  // namespace
}  // namespace zentrel_read
