#pragma once
// PlayController: the scheduler of the whole program. It lives in the main dialog and is driven
// only by the dialog's window timers (through the platform's SetTimer, so the ticks come one at
// a time from the dialog's message loop) and by the three play buttons: the monitor tick reads
// the game while auto-play is off and keeps the hint and the status pane current; the play tick
// reads the game, asks the engine for the next action and has the reader click it; further
// timers wait for the engine's worker, end auto-play after the chosen play time, keep the game
// window in front and run the elapsed-time clock.
//
// The dialog owns the controller together with the engine, the game reader and the board
// display, which it hands in and which outlive it, as do the dialog's settings, which the
// controller follows as they are at each tick. UI thread only. It owns the flags autoPlay
// and playHintOnce, which it hands to the reader's PlayMoves for as long as it lives.

#include <cstdint>
#include <functional>
#include <optional>

#include "controller/board_display.h"
#include "controller/dialog_view.h"
#include "controller/lost_click_watch.h"
#include "controller/statistics.h"
#include "core/settings.h"
#include "engine/action.h"
#include "engine/engine.h"
#include "engine/reading.h"
#include "game/game_screen.h"
#include "platform/types.h"

namespace controller {

class PlayController {
public:
    // The calendar time in seconds; the elapsed-time clock is the difference of two readings.
    using SecondsClock = std::function<std::int64_t()>;

    PlayController(Engine& engine, game::GameScreen& reader, BoardDisplay& display,
                   DialogView& view, const SettingsRecord& settings);
    PlayController(const PlayController&) = delete;
    PlayController& operator=(const PlayController&) = delete;
    // Kills the controller's timers: no tick may reach a controller that is gone.
    virtual ~PlayController();

    // End of the dialog's initialisation: the statistics panes, the monitor timer (500 ms) and
    // the clock-enable timer (60 s).
    void Start();

    // The play buttons.
    void OnAutoPlay();
    void OnShowHint();
    void OnPlayHint();

    // One tick of the controller's timer `id`; false for an id that is not the controller's.
    bool OnTimer(std::uint32_t id);

    // Where the clock takes the time from (the calendar time at first).
    void SetSecondsClock(SecondsClock clock) { secondsNow_ = std::move(clock); }

    // ---- state, for the dialog and for tests ----
    bool AutoPlay() const { return flags_.autoPlay; }
    // Whether the play-time limit of this period of auto-play has expired: the game in progress
    // is finished, the next Play Again ends auto-play. The user's settings stay as they are.
    bool PlayTimeExpired() const { return playTimeExpired_; }
    bool PlayHintOnce() const { return flags_.playHintOnce; }
    bool MoveComplete() const { return moveComplete_; }
    bool ClockOn() const { return clockOn_; }
    bool FrontGrace() const { return frontGraceTicks_ > 0; }
    // Auto-play stopped because its clicks changed nothing; until it is switched on again.
    bool ClicksLost() const { return clicksLost_; }
    const Statistics& Stats() const { return statistics_; }

private:
    void MonitorTick();
    void MonitorStep();
    void PlayTick();
    void PlayStep();
    void PlayWaitTick();
    void HintWaitTick();
    void FrontTick();
    void ClockTick();
    void PlayTimeLimitTick();
    void ClockEnableTick();
    void WatchUserActivity();
    void PlayAnswer(const Reading& reading, const Action& answer);
    const char* PlayingStatus() const;
    void StartPlayTimeLimit();
    void ShowHint(const Action& answer);
    void SetStatus(const char* text);

    void Arm(std::uint32_t id, std::uint32_t milliseconds);
    void Kill(std::uint32_t id);

    Engine& engine_;
    game::GameScreen& reader_;
    game::ControllerFlags flags_;
    BoardDisplay& display_;
    DialogView& view_;
    const SettingsRecord& settings_;
    Statistics statistics_;
    SecondsClock secondsNow_;

    std::uint32_t playHintTick_ = 0;
    bool moveComplete_ = true;
    bool playTimeExpired_ = false;
    bool clockOn_ = false;
    std::int64_t autoPlayStart_ = 0;  // calendar seconds
    // Where and since when the user has held the primary button still; unset while it is up.
    platform::Point holdAt_;
    std::optional<std::uint32_t> holdSince_;
    // Keep-in-front ticks left before the game is pulled back in front; 0 while no grace runs.
    std::uint32_t frontGraceTicks_ = 0;
    // Why the last click of auto-play was held back (kNone once one went).
    game::ClickRefusal lastRefusal_ = game::ClickRefusal::kNone;
    LostClickWatch lostClicks_;
    bool clicksLost_ = false;
    // AutoPlay was pressed while the page showed at a display scale: auto-play starts once the
    // zoom steps have brought it to one to one and the game area is located.
    bool autoPlayOnceLocated_ = false;
};

}  // namespace controller
