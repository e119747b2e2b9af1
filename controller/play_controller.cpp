#include "controller/play_controller.h"

#include <ctime>

#include "controller/status_text.h"
#include "controller/timer_ids.h"
#include "engine/state_positions.h"
#include "game/location_state.h"
#include "platform/system.h"
#include "screen/geometry.h"
#include "screen/input.h"
#include "support/report_window_name.h"

namespace controller {
namespace {

// The support library's bug-report dialog: while it is open the monitor pauses, so that
// nothing the user describes in it changes under their hands.
constexpr const char* kBugReportClass = zsupport::kReportWindowClass;
constexpr const char* kBugReportTitle = zsupport::kReportWindowTitle;

constexpr std::uint32_t kControllerTimers[] = {
    kMonitorTimer, kPlayTimer,     kPlayTimeLimitTimer, kClockTimer,    kClockEnableTimer,
    kFrontTimer,   kHintWaitTimer, kPlayWaitTimer,      kActivityTimer,
};

std::int64_t CalendarSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace

PlayController::PlayController(Engine& engine, game::GameScreen& reader, BoardDisplay& display,
                               DialogView& view, const SettingsRecord& settings)
    : engine_(engine),
      reader_(reader),
      display_(display),
      view_(view),
      settings_(settings),
      statistics_(view),
      secondsNow_(CalendarSeconds) {
    reader_.FollowControllerFlags(&flags_);
}

PlayController::~PlayController() {
    reader_.FollowControllerFlags(nullptr);
    if (!platform::HasOs()) return;
    for (const std::uint32_t id : kControllerTimers) Kill(id);
}

void PlayController::Start() {
    moveComplete_ = true;
    clockOn_ = false;
    statistics_.ShowStartTexts();
    Arm(kMonitorTimer, kMonitorPeriodMs);
    Arm(kClockEnableTimer, kClockEnableMs);
}

bool PlayController::OnTimer(std::uint32_t id) {
    switch (id) {
        case kMonitorTimer:
            MonitorTick();
            return true;
        case kPlayTimer:
            PlayTick();
            return true;
        case kPlayTimeLimitTimer:
            PlayTimeLimitTick();
            return true;
        case kClockTimer:
            ClockTick();
            return true;
        case kClockEnableTimer:
            ClockEnableTick();
            return true;
        case kFrontTimer:
            FrontTick();
            return true;
        case kHintWaitTimer:
            HintWaitTick();
            return true;
        case kPlayWaitTimer:
            PlayWaitTick();
            return true;
        case kActivityTimer:
            WatchUserActivity();
            return true;
        default:
            return false;
    }
}

void PlayController::Arm(std::uint32_t id, std::uint32_t milliseconds) {
    platform::Os().SetTimer(view_.DialogWindow(), id, milliseconds, [this, id] { OnTimer(id); });
}

void PlayController::Kill(std::uint32_t id) { platform::Os().KillTimer(view_.DialogWindow(), id); }

void PlayController::SetStatus(const char* text) { view_.SetPaneText(kStatusPane, text, true); }

// ---- monitor ----

void PlayController::MonitorTick() {
    Kill(kMonitorTimer);
    if (platform::Os().FindNamedWindow(kBugReportClass, kBugReportTitle) != platform::kNoWindow) {
        // Paused: no reading, no status change.
    } else if (reader_.IsGameAreaLocated() || reader_.LocateGameArea()) {
        if (autoPlayOnceLocated_ && !flags_.autoPlay) OnAutoPlay();
        MonitorStep();
    } else if (!reader_.IsGameWindowFound()) {
        autoPlayOnceLocated_ = false;
        SetStatus(kGameNotFound);
    } else {
        if (reader_.Location().ScaleOutOfReach) autoPlayOnceLocated_ = false;
        SetStatus(reader_.Location().ZoomResetPending ? kSearchingBeforeZoomReset
                                                      : kSearchingForGameArea);
    }
    Arm(kMonitorTimer, kMonitorPeriodMs);
}

void PlayController::MonitorStep() {
    if (!flags_.autoPlay) {
        const Reading reading = reader_.Read();
        statistics_.UpdateStatistics(reading.flags, reader_);
        display_.SetState(reading.flags);
        // Without "Always hint" the engine is asked only by Show Hint.
        if (settings_.AlwaysHint) ShowHint(engine_.Decide(reading, settings_));
    }
    SetStatus(PlayingStatus());
}

const char* PlayController::PlayingStatus() const {
    if (engine_.IsBusy()) return kThinking;
    if (!flags_.autoPlay) return clicksLost_ ? kClicksLost : kMonitoring;
    switch (lastRefusal_) {
        case game::ClickRefusal::kButtonHeld:
            return kWaitingForMouse;
        case game::ClickRefusal::kNotInFront:
            return kWaitingForFront;
        case game::ClickRefusal::kCovered:
            return kWaitingCovered;
        case game::ClickRefusal::kPageMoved:
            return kWaitingGameMoved;
        case game::ClickRefusal::kPointerMoved:
            return kWaitingForMouse;
        case game::ClickRefusal::kInputRefused:
            return kWaitingClickRefused;
        case game::ClickRefusal::kPopupHidden:
            return kWaitingPopupHidden;
        case game::ClickRefusal::kNone:
            break;
    }
    return kPlaying;
}

void PlayController::ShowHint(const Action& answer) {
    const platform::Point shot = answer.kind == Action::Kind::kFire
                                     ? reader_.CellClickPoint(answer.cell)
                                     : platform::Point{};
    display_.ShowAction(answer, shot, reader_.BoardSnapshotRect());
}

// ---- play ----

void PlayController::PlayTick() {
    Kill(kPlayTimer);
    if (moveComplete_) PlayStep();
    // The game window is gone: auto-play ends. Asked only while it is on, since switching on
    // is what OnAutoPlay would do otherwise once it finds a window again.
    if (!reader_.IsGameWindowFound() && flags_.autoPlay) OnAutoPlay();
    if (flags_.autoPlay) Arm(kPlayTimer, PlayPace(settings_.PlaySpeed));
}

void PlayController::PlayStep() {
    const Reading reading = reader_.Read();
    const StateString& state = reading.flags;
    statistics_.UpdateStatistics(state, reader_);
    display_.SetState(state);
    flags_.playAgain = settings_.AlwaysPlayAgain && !playTimeExpired_;
    if (!flags_.playAgain &&
        (state.IsSet(state::kPlayAgainLarge) || state.IsSet(state::kPlayAgainPopup))) {
        OnAutoPlay();  // the game is over and no new one is wanted
        return;
    }
    if (reader_.PopupHidden()) {
        // The game waits for its popup, which lies buried: nothing on the page behind it may
        // be clicked. With the game in front the popup comes forward at once (it is the part
        // of the game to show); otherwise keep-in-front brings it after its grace.
        lastRefusal_ = game::ClickRefusal::kPopupHidden;
        SetStatus(PlayingStatus());
        if (reader_.IsGameInFront() && !screen::IsMouseButtonDown(false)) {
            reader_.BringGameToFront();
        }
        return;
    }
    if (AwaitsShot(state) && reader_.IsGridCovered()) {
        // A window over the grid would be read as cells: no shot is computed from its pixels,
        // which may change with every look or keep the engine busy on an impossible board.
        lastRefusal_ = game::ClickRefusal::kCovered;
        SetStatus(PlayingStatus());
        return;
    }
    moveComplete_ = false;
    const Action answer = engine_.Decide(reading, settings_);
    if (engine_.IsBusy()) {
        // Further play ticks skip the step until the wait tick has played the result.
        Arm(kPlayWaitTimer, kEngineWaitMs);
        return;
    }
    PlayAnswer(reading, answer);
    moveComplete_ = true;
}

// Has the reader click the engine's answer. A click the click gate held back is tried again at
// a later play tick (the engine answers the same for the same picture) and the status says
// why; Play Hint ends once its one action went, or when there was nothing to do for 3 s.
void PlayController::PlayAnswer(const Reading& reading, const Action& answer) {
    flags_.playAgain = settings_.AlwaysPlayAgain && !playTimeExpired_;
    // The page may not show yet what the same click did a moment ago: it waits for the page.
    if (lostClicks_.HoldsBack(answer, reading, platform::Os().TickCount())) return;
    lastRefusal_ = reader_.PlayMoves(answer);
    if (lastRefusal_ != game::ClickRefusal::kNone) SetStatus(PlayingStatus());
    if (reader_.LastClick() && lostClicks_.NoteSent(answer, reading, platform::Os().TickCount())) {
        // Clicking on would only repeat a click that never arrives.
        if (flags_.autoPlay) OnAutoPlay();
        clicksLost_ = true;
        SetStatus(PlayingStatus());
        return;
    }
    if (!flags_.playHintOnce) return;
    const bool played = !answer.IsNone() && lastRefusal_ == game::ClickRefusal::kNone;
    const std::uint32_t sincePress = platform::Os().TickCount() - playHintTick_;
    if (played || sincePress >= kPlayHintGiveUpMs) OnAutoPlay();
}

void PlayController::PlayWaitTick() {
    if (engine_.IsBusy()) return;  // polls again in 20 ms
    Kill(kPlayWaitTimer);
    // Reads the grid and refreshes the display's pictures; the flags are not used. The result
    // belongs to the board it was computed for: when the board has changed meanwhile (a window
    // that covered the grid went, the user shot), it is not played, and the next play step
    // decides anew.
    const Reading reading = reader_.Read();
    const bool sameBoard = !BoardsDiffer(reading.board, engine_.LastBoard());
    if (engine_.Result() >= 0 && flags_.autoPlay && sameBoard) {
        PlayAnswer(reading, Action::Fire(engine_.Result()));
    }
    moveComplete_ = true;
    if (flags_.autoPlay) Arm(kPlayTimer, PlayPace(settings_.PlaySpeed));
}

void PlayController::HintWaitTick() {
    if (engine_.IsBusy()) return;
    Kill(kHintWaitTimer);
    const Reading reading = reader_.Read();
    if (engine_.Result() >= 0) {
        display_.SetState(reading.flags);
        ShowHint(Action::Fire(engine_.Result()));
    }
}

// The user holding the primary button still for 3 s ends auto-play, unless the pointer rests
// on the AutoPlay button (the user is about to press it anyway). Sampled every 100 ms: the 3 s
// run from a press seen held at one spot, so ordinary clicks and drags never add up.
void PlayController::WatchUserActivity() {
    platform::System& os = platform::Os();
    if (!flags_.autoPlay || !screen::IsMouseButtonDown(false)) {
        holdSince_.reset();
        return;
    }
    const std::uint32_t now = os.TickCount();
    const platform::Point cursor = os.CursorPos();
    if (!holdSince_ ||
        screen::PointDistance(cursor.x, cursor.y, holdAt_.x, holdAt_.y) > kActivityDistance) {
        holdSince_ = now;
        holdAt_ = cursor;
        return;
    }
    if (now - *holdSince_ >= kHoldStillStopMs &&
        os.WindowFromPoint(cursor) != view_.AutoPlayButton()) {
        OnAutoPlay();
    }
}

// ---- keep in front, play time, clock ----

void PlayController::FrontTick() {
    // The tick keeps its 500 ms period through the grace, so that a game found in front again
    // renews the grace: a user back in the game and away again a moment later (or a popup of the
    // game taking the foreground for a moment) never finds the rest of an older grace.
    Kill(kFrontTimer);
    Arm(kFrontTimer, kFrontCheckMs);
    if (reader_.IsGameInFront()) {
        frontGraceTicks_ = 0;
    } else if (!platform::Os().InputDesktopIsTheUsers()) {
        // Locked, or a secure desktop shows: nothing can come to the front until the user is
        // back, and the grace starts afresh then.
        frontGraceTicks_ = 0;
    } else if (screen::IsMouseButtonDown(false)) {
        // Never pulled from under the user's hand; the grace waits too.
    } else if (frontGraceTicks_ == 0) {
        // The user may have switched away on purpose: one grace period before pulling back.
        frontGraceTicks_ = kFrontGraceMs / kFrontCheckMs;
    } else if (--frontGraceTicks_ == 0) {
        reader_.BringGameToFront();
    }
}

void PlayController::StartPlayTimeLimit() {
    if (settings_.PlayTime == kPlayTimeNeverStop) {
        Kill(kPlayTimeLimitTimer);
        return;
    }
    const std::uint32_t limit = PlayTimeLimitMs(settings_.PlayTime);
    if (limit != 0) Arm(kPlayTimeLimitTimer, limit);
}

void PlayController::PlayTimeLimitTick() {
    Kill(kPlayTimeLimitTimer);
    // The game in progress is finished, the next Play Again ends auto-play.
    playTimeExpired_ = true;
}

void PlayController::ClockTick() {
    if (!clockOn_) return;
    view_.SetPaneText(kClockPane, ElapsedText(secondsNow_() - autoPlayStart_), true);
}

void PlayController::ClockEnableTick() {
    Kill(kClockEnableTimer);
    clockOn_ = true;
}

}  // namespace controller
