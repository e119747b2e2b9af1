#include "controller/board_display.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/state_positions.h"

namespace controller {

namespace {

constexpr platform::Point kNoMarker{-1, -1};

// Button pictures that are not placed elsewhere sit here.
constexpr platform::Point kButtonPlace{60, 80};
// The large Play Again button and the unused code 100.
constexpr platform::Point kLargeButtonPlace{60, 60};
// Don't Extend and Extend share a picture place in practice; one pixel apart, a marker
// position still tells which of the two the engine chose.
constexpr platform::Point kDontExtendPlace{62, 60};
constexpr platform::Point kExtendPlace{61, 60};

// Cells of the grid codes 0..99, 16 pixels apart.
constexpr std::int32_t kCellPitch = 16;
constexpr std::int32_t kGridTop = 8;

bool IsMarked(platform::Point p) { return p.x > -1 && p.y > -1; }

// Truncates toward zero; none when the value does not fit 32 bits.
std::optional<std::int32_t> TruncateToInt32(double value) {
    const double truncated = std::trunc(value);
    if (!(truncated >= std::numeric_limits<std::int32_t>::min() &&
          truncated <= std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(truncated);
}

}  // namespace

std::optional<platform::Point> ReducedBoardSize(const screen::Rect& boardRect) {
    const std::int64_t w = boardRect.Width();
    const std::int64_t h = boardRect.Height();
    if (w <= 0 || h <= 0) return std::nullopt;
    return platform::Point{static_cast<std::int32_t>(std::min<std::int64_t>(w, kMaxBoardWidth)),
                           static_cast<std::int32_t>(std::min<std::int64_t>(h, kMaxBoardHeight))};
}

// x' = w'/w * (x - left) + 1, y' = h'/h * (y - top) + 6, in floating point, truncated toward
// zero: the grid shrinks into the reduced picture drawn at (1, 6).
std::optional<platform::Point> MapToDisplay(platform::Point point, const screen::Rect& boardRect) {
    const std::optional<platform::Point> reduced = ReducedBoardSize(boardRect);
    if (!reduced) return std::nullopt;  // w or h of 0 or less would divide by zero
    const double w = static_cast<double>(boardRect.Width());
    const double h = static_cast<double>(boardRect.Height());
    const double dx = static_cast<double>(point.x) - static_cast<double>(boardRect.left);
    const double dy = static_cast<double>(point.y) - static_cast<double>(boardRect.top);
    const std::optional<std::int32_t> x = TruncateToInt32(reduced->x / w * dx + kBoardDrawPoint.x);
    const std::optional<std::int32_t> y = TruncateToInt32(reduced->y / h * dy + kBoardDrawPoint.y);
    if (!x || !y) return std::nullopt;
    return platform::Point{*x, *y};
}

BoardDisplay::BoardDisplay(const SettingsRecord& settings) : settings_(settings) {
    markers.fill(kNoMarker);
    previousMarkers.fill(kNoMarker);
    positions.fill(kButtonPlace);
    for (std::int32_t i = 0; i < 100; ++i) {
        positions[static_cast<std::size_t>(i)] = {(i % 10 + 1) * kCellPitch,
                                                  (i / 10) * kCellPitch + kGridTop};
    }
    positions[state::kFirstButton] = kLargeButtonPlace;
    positions[state::kPlayAgainLarge] = kLargeButtonPlace;
    positions[state::kDontExtend] = kDontExtendPlace;
    positions[state::kExtend] = kExtendPlace;
}

void BoardDisplay::SetInvalidate(std::function<void()> invalidate) {
    invalidate_ = std::move(invalidate);
}

void BoardDisplay::Invalidate() {
    if (invalidate_) invalidate_();
}

bool BoardDisplay::IsShown(std::size_t index) const {
    return index < state.Length() && state.Text()[index] == 'X';
}

void BoardDisplay::SetState(const StateString& newState) {
    state = newState;
    Invalidate();
}

void BoardDisplay::ShowAction(const Action& action, platform::Point shotPoint,
                              const screen::Rect& boardRect) {
    blinkCount = 0;
    markers.fill(kNoMarker);
    if (!action.IsNone()) markerStyle = kMarkerStyleArrow;
    if (action.kind == Action::Kind::kFire) {
        if (const auto point = MapToDisplay(shotPoint, boardRect)) markers[0] = *point;
    } else if (action.kind == Action::Kind::kClick && action.element < kPositionCount) {
        markers[0] = positions[action.element];
    }
    // A marker at a new place is drawn at the next paint; the same place keeps its rhythm,
    // since the monitor tick hands over the same answer every time.
    if (markers != previousMarkers) blinkPhase = false;
    previousMarkers = markers;
    Invalidate();
}

std::vector<DrawOp> BoardDisplay::Paint(std::int32_t controlWidth, std::int32_t controlHeight,
                                        const screen::Rect& boardRect) {
    std::vector<DrawOp> ops;
    ops.push_back({DrawKind::kBackground,
                   kBackgroundImage,
                   {0, 0},
                   kControlPlace,
                   controlWidth,
                   controlHeight});
    if (state.Length() == 0) return ops;  // no reading pass yet: the skin only

    const auto drawElement = [&](std::size_t index) {
        ops.push_back(
            {DrawKind::kElementPicture, static_cast<int>(index), positions[index], {}, 0, 0});
    };

    // The button the game shows: the lowest position wins.
    bool shown = false;
    for (std::size_t i = state::kFirstButton; i <= state::kLastButton && !shown; ++i) {
        if (IsShown(i)) {
            drawElement(i);
            shown = true;
        }
    }
    // Don't Extend and Extend: only the one the engine's answer points at.
    for (std::size_t j = state::kPlayAgainLarge; j <= state::kExtend && !shown; ++j) {
        if (IsShown(j) && markers[0] == positions[j]) {
            drawElement(j);
            shown = true;
        }
    }
    // The grid, when it waits for the player's shot.
    if (!shown && IsShown(state::kGridReady) && IsShown(state::kTurnFirst) &&
        IsShown(state::kTurnSecond)) {
        if (const auto size = ReducedBoardSize(boardRect)) {
            ops.push_back({DrawKind::kBoardPicture, 0, kBoardDrawPoint, {}, size->x, size->y});
        }
    }

    // With AlwaysHint the marker shows on every other paint and goes after the seventh paint
    // since ShowAction; without it, it shows on the first paint only.
    const bool alwaysHint = settings_.AlwaysHint;
    for (platform::Point& marker : markers) {
        if (!IsMarked(marker)) continue;
        if (!blinkPhase || !alwaysHint) {
            ops.push_back({DrawKind::kMarker,
                           markerStyle,
                           {marker.x - kMarkerHalfSize, marker.y - kMarkerHalfSize},
                           {},
                           0,
                           0});
        }
        if (blinkCount > 5 || !alwaysHint) marker = kNoMarker;
    }
    // Paints go on for as long as the program runs: the count stops at its top instead of
    // overflowing.
    if (blinkCount < std::numeric_limits<std::int32_t>::max()) ++blinkCount;
    blinkPhase = !blinkPhase;
    return ops;
}

}  // namespace controller
