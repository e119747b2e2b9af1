#pragma once
// The main dialog's window timers, by id, and their periods. One-shot timers are killed by
// their own handler and re-armed explicitly; the others repeat until killed.

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/play_pace.h"
#include "core/setting_fields.h"
#include "core/settings.h"

namespace controller {

enum TimerId : std::uint32_t {
    kTrayTimer = 103,           // hide the minimised dialog into the tray (the shell's)
    kMonitorTimer = 104,        // read the game while auto-play is off; status pane
    kPlayTimer = 105,           // one play step per tick during auto-play
    kPlayTimeLimitTimer = 106,  // the play time is up: no new game after this one
    kClockTimer = 107,          // elapsed auto-play time in pane 1
    kClockEnableTimer = 108,    // the clock may show from one minute after start-up on
    kFrontTimer = 109,          // keep the game window in front during auto-play
    kHintWaitTimer = 110,       // Show Hint waits for the engine's worker
    kPlayWaitTimer = 112,       // a play step waits for the engine's worker
    kActivityTimer = 113,       // samples the user's primary button during auto-play
};

inline constexpr std::uint32_t kTrayDelayMs = 100;
inline constexpr std::uint32_t kMonitorPeriodMs = 500;
inline constexpr std::uint32_t kFirstPlayTickMs = 500;
inline constexpr std::uint32_t kClockPeriodMs = 1000;
inline constexpr std::uint32_t kClockEnableMs = 60000;
inline constexpr std::uint32_t kFrontCheckMs = 500;
inline constexpr std::uint32_t kFrontGraceMs = 3000;
inline constexpr std::uint32_t kEngineWaitMs = 20;
// Holding the primary button this long without moving it ends auto-play. The button is
// sampled this often, whatever the play speed, so that a release between two samples of a
// slow pace is not missed.
inline constexpr std::uint32_t kHoldStillStopMs = 3000;
inline constexpr std::uint32_t kActivitySampleMs = 100;
// A pointer move of more than this many pixels counts as the user being active.
inline constexpr float kActivityDistance = 15.0F;
// Play Hint gives up after this long when the engine answers nothing.
inline constexpr std::uint32_t kPlayHintGiveUpMs = 3000;
// Pressing AutoPlay moves the pointer this far up, off the button.
inline constexpr std::int32_t kAutoPlayPointerLift = 25;

// The play-time limit for the settings' PlayTime 0..5 (1, 2, 4, 8, 16, 24 hours); 0 for
// kPlayTimeNeverStop (no limit) and for any other value.
inline std::uint32_t PlayTimeLimitMs(int playTime) {
    constexpr std::uint32_t kHourMs = 3600000;
    constexpr std::uint32_t kHours[] = {1, 2, 4, 8, 16, 24};
    static_assert(std::size(kHours) == kPlayTimeNeverStop);
    if (playTime < 0 || playTime >= kPlayTimeNeverStop) return 0;
    return kHours[playTime] * kHourMs;
}

}  // namespace controller
