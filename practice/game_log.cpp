#include "practice/game_log.h"

namespace practice {

void GameLog::Add(LogEntry entry) {
    if (sink_) sink_(std::to_string(entry.timeMs) + " " + entry.text);
    entries_.push_back(std::move(entry));
}

std::vector<LogEntry> GameLog::OfKind(LogKind kind) const {
    std::vector<LogEntry> found;
    for (const LogEntry& entry : entries_) {
        if (entry.kind == kind) found.push_back(entry);
    }
    return found;
}

}  // namespace practice
