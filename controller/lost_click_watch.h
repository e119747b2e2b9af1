#pragma once
// LostClickWatch: notices clicks that go out and change nothing. Windows may accept input and
// drop it on the way (a browser run as administrator takes no input from a program that is
// not, a minimised remote session takes none at all); the page then reads the same after every
// click, and the engine answers the same action for it. The same action sent for an unchanged
// reading several times, over a few seconds so that a slow page is not taken for a deaf one,
// means the clicks are lost. A plain value of the play controller.

#include <cstdint>
#include <optional>

#include "engine/action.h"
#include "engine/reading.h"

namespace controller {

// Sends of one action for one reading, and the time they span, after which clicks count as lost.
inline constexpr int kLostClickSends = 3;
inline constexpr std::uint32_t kLostClickSpanMs = 3000;

class LostClickWatch {
public:
    // Notes an action that went out for `reading` at `tick`; true once the clicks count as lost.
    bool NoteSent(const Action& action, const Reading& reading, std::uint32_t tick) {
        const bool same = last_ && last_->action == action &&
                          last_->reading.flags == reading.flags &&
                          !BoardsDiffer(last_->reading.board, reading.board);
        if (!same) {
            last_ = Sent{action, reading, 1, tick};
            return false;
        }
        ++last_->times;
        return last_->times >= kLostClickSends && tick - last_->firstTick >= kLostClickSpanMs;
    }
    void Forget() { last_.reset(); }

private:
    struct Sent {
        Action action;
        Reading reading;
        int times = 0;
        std::uint32_t firstTick = 0;
    };
    std::optional<Sent> last_;
};

}  // namespace controller
