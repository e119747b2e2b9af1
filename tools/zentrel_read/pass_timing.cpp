/*
 * Times reading passes over one GameScreen, each followed by a snapshot of the last game window
 * timed on its own. The three series of milliseconds are then each reduced to a median and a 90th
 * percentile.
 */
#include "tools/zentrel_read/pass_timing.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "game/location_state.h"
#include "screen/capture.h"

namespace zentrel_read {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

TimingSummary Summarise(std::vector<double> milliseconds) {
    TimingSummary summary;
    if (milliseconds.empty()) return summary;
    // Sorting the copy taken by value leaves the caller's series in pass order.
    std::sort(milliseconds.begin(), milliseconds.end());
    const std::size_t n = milliseconds.size();
    // For the sorted values {1, 2, 3, 4} the median is (2 + 3) / 2 = 2.5.
    summary.median =
        n % 2 == 1 ? milliseconds[n / 2] : (milliseconds[n / 2 - 1] + milliseconds[n / 2]) / 2;
    // Nearest rank: ceil(0.9 n), counted from 1.
    const std::size_t rank = (9 * n + 9) / 10;
    // For n = 10 the rank is (90 + 9) / 10 = 9, the ninth smallest value at index 8; n = 1 gives
    // rank 1, the only value.
    summary.p90 = milliseconds[std::min(rank, n) - 1];
    return summary;
}

PassTiming TimePasses(game::GameScreen& reader, int passes) {
    PassTiming timing;
    std::vector<double> pass;
    std::vector<double> snapshot;
    std::vector<double> rest;
    // Held as a reference, so after each Read it shows the state that pass left: AreaFound and
    // LastGameWindow.
    const game::GameLocationState& location = reader.Location();
    screen::CaptureSource captures;
    for (int i = 0; i < passes; ++i) {
        const Clock::time_point passStart = Clock::now();
        reader.Read();
        const Clock::time_point passEnd = Clock::now();
        if (location.AreaFound) ++timing.passesWithAnchor;
        // The browser window, as the pass's own snapshot takes it (a popup read in the pass
        // leaves the reader on the popup).
        const Clock::time_point snapshotStart = Clock::now();
        screen::SnapshotWindow(captures, location.LastGameWindow);
        const Clock::time_point snapshotEnd = Clock::now();
        pass.push_back(Milliseconds(passEnd - passStart));
        snapshot.push_back(Milliseconds(snapshotEnd - snapshotStart));
        // Clamped at zero because the snapshot is timed separately and may take longer than the
        // pass it is subtracted from.
        rest.push_back(std::max(0.0, pass.back() - snapshot.back()));
        ++timing.passes;
    }
    timing.pass = Summarise(pass);
    timing.snapshot = Summarise(snapshot);
    timing.rest = Summarise(rest);
    return timing;
}

}  // namespace zentrel_read
