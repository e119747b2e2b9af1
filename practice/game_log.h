#pragma once
// GameLog: what happened at the practice table, in order: every click with what it landed on,
// the events the game showed, and every game's end with its numbers. Owned by the game; hosts
// may also copy each line to a file as it is written. Tests read the entries.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace practice {

enum class LogKind {
    kClick,    // a click that something answered
    kIgnored,  // a click that landed where nothing can be clicked (or nothing clickable now)
    kEvent,    // something the game showed or did (dialog, popup, opponent shot, weapon, ...)
    kGameEnd,  // a game finished
};

// What a click landed on.
enum class ClickTarget { kNothing, kCell, kElement, kPopupButton };

struct LogEntry {
    LogKind kind = LogKind::kEvent;
    std::uint64_t timeMs = 0;
    // Clicks: the point (content or popup window coordinates) and the target.
    int x = 0;
    int y = 0;
    ClickTarget target = ClickTarget::kNothing;
    int cell = -1;      // row * 10 + column for cells
    int element = -1;   // flag index for elements
    std::string popup;  // popup title for popup clicks
    // Game ends.
    bool won = false;
    int shots = 0;
    int tokens = 0;
    int score = 0;
    // One human-readable line, also written to files.
    std::string text;
};

class GameLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    void Add(LogEntry entry);
    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<LogEntry> OfKind(LogKind kind) const;
    // Called with every new line (e.g. to append it to a file).
    void SetSink(Sink sink) { sink_ = std::move(sink); }

private:
    std::vector<LogEntry> entries_;
    Sink sink_;
};

}  // namespace practice
