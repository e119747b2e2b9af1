#pragma once
// StateString: the 130 flags of the game's screen elements ('X' on, '.' off) that one read of
// the game state produces. The index constants below name every position that is used.

#include <cstddef>
#include <string>
#include <string_view>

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

// Positions of the StateString.
namespace state {
inline constexpr std::size_t kFirstButton = 100;  // 100..111: buttons, answered as codes
inline constexpr std::size_t kLastButton = 111;
inline constexpr std::size_t kJoiningNo = 107;
inline constexpr std::size_t kPlayAgainPopup = 108;
inline constexpr std::size_t kJoiningYes = 109;
inline constexpr std::size_t kStartGame = 110;
inline constexpr std::size_t kPlayAgainLarge = 111;
inline constexpr std::size_t kDontExtend = 112;
inline constexpr std::size_t kExtend = 113;
inline constexpr std::size_t kFurtherIndicator = 115;
inline constexpr std::size_t kGridReady = 116;
inline constexpr std::size_t kShip4First = 117;
inline constexpr std::size_t kShip3First = 118;
inline constexpr std::size_t kShip3Second = 119;
inline constexpr std::size_t kShip4Second = 120;
inline constexpr std::size_t kTurnFirst = 121;
inline constexpr std::size_t kShip2 = 122;
inline constexpr std::size_t kShip5 = 123;
inline constexpr std::size_t kTurnSecond = 124;
inline constexpr std::size_t kWeaponSquare = 125;  // 2 x 2 block
inline constexpr std::size_t kWeaponSuppressed = 126;
inline constexpr std::size_t kWeaponCross = 127;
inline constexpr std::size_t kWeaponRow = 128;
}  // namespace state

// Action codes of the engine's answers: 100..113 click the button of that position, 129 fires
// at the engine's computed point.
namespace action {
inline constexpr int kFireAtResult = 129;
}  // namespace action
