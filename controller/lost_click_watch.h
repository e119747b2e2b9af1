#pragma once
// LostClickWatch: notices clicks that go out and change nothing. Windows may accept input and
// drop it on the way (a browser run as administrator takes no input from a program that is
// not, a minimised remote session takes none at all); the page then reads the same after every
// click, and the engine answers the same action for it. The same action sent for an unchanged
// reading several times, over a few seconds so that a slow page is not taken for a deaf one,
// means the clicks are lost. It also keeps such a repeat, and any shot for a grid that still
// reads as at the last shot, back for a while after each send: a page on a loaded machine, or
// one that waits for its server, shows what a click did only some time after it arrived, and a
// second click meanwhile would land on a page that has moved on (the turn has passed, the
// popup has gone). A plain value of the play controller.

#include <cstdint>
#include <optional>

#include "engine/action.h"
#include "engine/reading.h"

namespace controller {

// Sends of one action for one reading, and the time they span, after which clicks count as lost.
inline constexpr int kLostClickSends = 3;
inline constexpr std::uint32_t kLostClickSpanMs = 3000;
// How long after a send a repeat of it, or another shot, waits while the page reads the same.
inline constexpr std::uint32_t kRepeatAfterMs = 1500;

class LostClickWatch {
public:
    // Notes an action that went out for `reading` at `tick`; true once the clicks count as lost.
    bool NoteSent(const Action& action, const Reading& reading, std::uint32_t tick) {
        if (!Repeats(action, reading)) {
            last_ = Sent{action, reading, 1, tick, tick};
            return false;
        }
        ++last_->times;
        last_->lastTick = tick;
        return last_->times >= kLostClickSends && tick - last_->firstTick >= kLostClickSpanMs;
    }
    // Whether `action` for `reading` at `tick` would go too soon after the last send: the same
    // action for a page that reads the same, or any shot while the grid reads as it did when the
    // last shot went (the engine may pick another of two equal cells for the same grid).
    bool HoldsBack(const Action& action, const Reading& reading, std::uint32_t tick) const {
        if (!last_ || tick - last_->lastTick >= kRepeatAfterMs) return false;
        if (BoardsDiffer(last_->reading.board, reading.board)) return false;
        const bool bothShots =
            action.kind == Action::Kind::kFire && last_->action.kind == Action::Kind::kFire;
        return bothShots || (last_->action == action && last_->reading.flags == reading.flags);
    }
    void Forget() { last_.reset(); }

private:
    // The same action as the last send, for a reading that shows the same.
    bool Repeats(const Action& action, const Reading& reading) const {
        return last_ && last_->action == action && last_->reading.flags == reading.flags &&
               !BoardsDiffer(last_->reading.board, reading.board);
    }

    struct Sent {
        Action action;
        Reading reading;
        int times = 0;
        std::uint32_t firstTick = 0;
        std::uint32_t lastTick = 0;
    };
    std::optional<Sent> last_;
};

}  // namespace controller
