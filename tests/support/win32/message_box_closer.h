#pragma once
// MessageBoxCloser: closes the message boxes the support library shows while a check runs, and
// records what they said.

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "tests/win32/probe_window.h"

namespace support_check {

// While it lives, every message box of this thread (a "#32770" window other than the About
// box) is recorded once and closed with OK by a thread timer, which also fires inside the
// box's own message loop.
class MessageBoxCloser {
public:
    struct Seen {
        std::string title;
        std::string text;
    };

    MessageBoxCloser() {
        active_ = this;
        timer_ = ::SetTimer(nullptr, 0, 100, &Tick);
    }
    MessageBoxCloser(const MessageBoxCloser&) = delete;
    MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;
    ~MessageBoxCloser() {
        ::KillTimer(nullptr, timer_);
        active_ = nullptr;
    }

    const std::vector<Seen>& Boxes() const { return seen_; }
    // Lets boxes that were posted but not yet shown appear and be closed.
    void Drain() { probe::Settle(400); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

    static inline MessageBoxCloser* active_ = nullptr;
    UINT_PTR timer_ = 0;
    std::set<HWND> closed_;
    std::vector<Seen> seen_;
};

}  // namespace support_check
