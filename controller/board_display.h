#pragma once
// BoardDisplay: the decisions of the main window's picture panel. It keeps the last game state
// and the hint marker, and answers what one paint draws (the skin under the control, the
// picture of the button the game shows or the reduced target grid, the blinking arrow over the
// hint) as a list of draw operations that the window's paint handler carries out. The main
// window owns one for its whole life; it follows the window's settings (AlwaysHint), which must
// outlive it. UI thread only.
//
// Display coordinates have their origin at the control's top-left corner. Board rectangles are
// window rectangles of the game window whose four edges all belong to them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/settings.h"
#include "engine/action.h"
#include "engine/state_string.h"
#include "platform/types.h"
#include "screen/rect.h"

namespace controller {

// The control's place in the main dialog: the part of the skin picture under the control
// starts there.
inline constexpr platform::Point kControlPlace{8, 11};
inline constexpr int kBackgroundImage = 156;

// Marker image slots (the value of markerStyle) and the bitmaps they hold.
inline constexpr int kMarkerStyleArrow = 128;
inline constexpr int kMarkerStyleFrame = 129;
inline constexpr int kMarkerImageArrow = 158;  // 23 x 23
inline constexpr int kMarkerImageFrame = 165;  // 20 x 20

// The target grid is shown at most this large, drawn at kBoardDrawPoint.
inline constexpr std::int32_t kMaxBoardWidth = 210;
inline constexpr std::int32_t kMaxBoardHeight = 160;
inline constexpr platform::Point kBoardDrawPoint{1, 6};

// A marker image is drawn this far up and left of its point, so that the arrow centres on it.
inline constexpr std::int32_t kMarkerHalfSize = 12;

inline constexpr std::size_t kMarkerCount = 5;
inline constexpr std::size_t kPositionCount = StateString::kLength;

enum class DrawKind { kBackground, kElementPicture, kBoardPicture, kMarker };

// One drawing step of a paint, in display coordinates.
struct DrawOp {
    DrawKind kind = DrawKind::kBackground;
    // Element pictures: the StateString position; markers: the image slot (128 or 129);
    // background: the skin bitmap (156).
    int index = 0;
    platform::Point at;
    // Background only: where in the skin bitmap the copied part starts.
    platform::Point source;
    // Background: the control's size; board picture: the reduced size; others: 0, meaning the
    // picture's own size.
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const DrawOp&, const DrawOp&) = default;
};

using MarkerPoints = std::array<platform::Point, kMarkerCount>;
using ElementPositions = std::array<platform::Point, kPositionCount>;

// The bitmap that a marker image slot holds (0 for a slot that holds none).
constexpr int MarkerImage(int markerStyle) {
    if (markerStyle == kMarkerStyleArrow) return kMarkerImageArrow;
    if (markerStyle == kMarkerStyleFrame) return kMarkerImageFrame;
    return 0;
}

// The size the grid captured in boardRect is shown at: its own size, cut to 210 x 160. None for
// an empty or inverted rectangle.
std::optional<platform::Point> ReducedBoardSize(const screen::Rect& boardRect);

// A point of the game window inside the captured grid, mapped into the shown grid. None when
// the rectangle is empty or inverted, or the mapped point lies beyond 32-bit coordinates.
std::optional<platform::Point> MapToDisplay(platform::Point point, const screen::Rect& boardRect);

class BoardDisplay {
public:
    explicit BoardDisplay(const SettingsRecord& settings);
    BoardDisplay(const BoardDisplay&) = delete;
    BoardDisplay& operator=(const BoardDisplay&) = delete;
    virtual ~BoardDisplay() = default;

    // Keeps a copy of the state of the last reading pass and asks for a repaint.
    void SetState(const StateString& newState);

    // Places the hint marker for the engine's action: a shot marks `shotPoint` (where the shot
    // is clicked, window coordinates) mapped from the grid captured in `boardRect`, a click the
    // place of that element's picture; no action removes the marker. Asks for a repaint.
    void ShowAction(const Action& action, platform::Point shotPoint, const screen::Rect& boardRect);

    // What one paint of a control of the given size draws, in order, and the marker's blink
    // bookkeeping of that paint. Reads the settings' AlwaysHint.
    std::vector<DrawOp> Paint(std::int32_t controlWidth, std::int32_t controlHeight,
                              const screen::Rect& boardRect);

    // Called whenever the whole control must be repainted; may be empty.
    void SetInvalidate(std::function<void()> invalidate);

    const StateString& State() const { return state; }
    int MarkerStyle() const { return markerStyle; }
    const MarkerPoints& Markers() const { return markers; }
    const ElementPositions& Positions() const { return positions; }
    std::int32_t BlinkCount() const { return blinkCount; }
    bool BlinkPhase() const { return blinkPhase; }
    const MarkerPoints& PreviousMarkers() const { return previousMarkers; }

private:
    void Invalidate();
    // True when the state flags the element at `index` as seen; positions beyond a short
    // state read as not seen.
    bool IsShown(std::size_t index) const;

    const SettingsRecord& settings_;
    StateString state = StateString::Empty();
    int markerStyle = kMarkerStyleArrow;
    MarkerPoints markers;
    ElementPositions positions;

    // The marker's blink: paints since the last ShowAction; true when the next paint leaves
    // the marker out (with AlwaysHint); the markers the last ShowAction placed.
    std::int32_t blinkCount = 0;
    bool blinkPhase = false;
    MarkerPoints previousMarkers;

    std::function<void()> invalidate_;
};

}  // namespace controller
