// The three play buttons: AutoPlay switches continuous auto-play on and off, Play Hint plays
// exactly one action, Show Hint shows the next shot on the board display without touching the
// game.

#include "controller/play_controller.h"
#include "controller/timer_ids.h"
#include "platform/system.h"

namespace controller {

void PlayController::OnAutoPlay() {
    // Auto-play cannot start without a located game area. A page seen at a display scale is
    // brought forward for the zoom steps, and auto-play starts once it is located.
    if (!flags_.autoPlay && !reader_.LocateGameArea()) {
        const game::GameLocationState& location = reader_.Location();
        if (location.ScaledPageSeenInWindow && !location.ScaleOutOfReach) {
            reader_.BringGameToFront();
            autoPlayOnceLocated_ = true;
        }
        return;
    }
    autoPlayOnceLocated_ = false;
    flags_.autoPlay = !flags_.autoPlay;
    const bool on = flags_.autoPlay;
    platform::System& os = platform::Os();

    if (on && !flags_.playHintOnce) {
        // Off the button, so that the pointer resting there is not taken for the user holding
        // still over the game.
        const platform::Point cursor = os.CursorPos();
        os.SetCursorPos({cursor.x, cursor.y - kAutoPlayPointerLift});
    }
    if (!on) flags_.playHintOnce = false;

    lastRefusal_ = game::ClickRefusal::kNone;
    if (on) {
        clicksLost_ = false;
        lostClicks_.Forget();
    }
    holdSince_.reset();
    if (on) {
        Arm(kPlayTimer, kFirstPlayTickMs);
        Arm(kActivityTimer, kActivitySampleMs);
        StartPlayTimeLimit();
        autoPlayStart_ = secondsNow_();
        Arm(kClockTimer, kClockPeriodMs);
    } else {
        Kill(kPlayTimer);
        Kill(kActivityTimer);
        Kill(kPlayTimeLimitTimer);
        Kill(kClockTimer);
    }

    // Each period of auto-play has a play-time limit of its own.
    if (on) playTimeExpired_ = false;

    if (on) {
        // Each period of auto-play grants the user's first switch away its grace.
        frontGraceTicks_ = 0;
        if (!reader_.IsGameInFront()) reader_.BringGameToFront();
        Arm(kFrontTimer, kFrontCheckMs);
    } else {
        Kill(kFrontTimer);
    }
    view_.SetAutoPlayLook(on);
}

void PlayController::OnPlayHint() {
    if (!reader_.IsGameAreaLocated() || flags_.autoPlay || !moveComplete_) return;
    playHintTick_ = platform::Os().TickCount();
    flags_.playHintOnce = true;
    OnAutoPlay();
    // Auto-play did not start (the area was lost meanwhile): the one action is not owed, and a
    // later AutoPlay must not end after one action.
    if (!flags_.autoPlay) flags_.playHintOnce = false;
}

void PlayController::OnShowHint() {
    if (!reader_.IsGameAreaLocated() || flags_.autoPlay || !moveComplete_) return;
    const Reading reading = reader_.Read();
    display_.SetState(reading.flags);
    statistics_.UpdateStatistics(reading.flags, reader_);
    const Action answer = engine_.Decide(reading, settings_);
    if (engine_.IsBusy()) {
        // The hint wait tick shows the marker once the worker is done.
        Arm(kHintWaitTimer, kEngineWaitMs);
        return;
    }
    ShowHint(answer);
}

}  // namespace controller
