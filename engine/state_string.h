#pragma once
// StateString: the 130 flags of the game's screen elements ('X' on, '.' off) that one read of
// the game state produces. Its positions are named in engine/state_positions.h.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/state_positions.h"

class StateString {
public:
    static constexpr std::size_t kLength = 130;

    // A fresh read starts with every flag off.
    StateString() : text_(kLength, '.') {}
    explicit StateString(std::string text) : text_(std::move(text)) {}

    // The engine's copies start out empty, so that the first real state counts as a change.
    static StateString Empty() { return StateString(std::string()); }

    // Checked access: a position beyond the text throws std::invalid_argument. A full string
    // of 130 characters never does.
    char At(std::size_t index) const;
    bool IsSet(std::size_t index) const { return At(index) == 'X'; }
    void Set(std::size_t index, bool on);

    std::size_t Length() const { return text_.size(); }
    const std::string& Text() const { return text_; }

    friend bool operator==(const StateString&, const StateString&) = default;

private:
    std::string text_;
};
