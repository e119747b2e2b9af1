// The board display's decisions: where the marker goes for an answer, how it blinks, and what
// one paint draws and in which order.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "controller/board_display.h"
#include "core/settings.h"
#include "engine/state_positions.h"

namespace platform {
void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace platform

namespace controller {
void PrintTo(const DrawOp& op, std::ostream* os) {
    *os << "{kind " << static_cast<int>(op.kind) << ", index " << op.index << ", at (" << op.at.x
        << ", " << op.at.y << "), source (" << op.source.x << ", " << op.source.y << "), "
        << op.width << " x " << op.height << "}";
}
}  // namespace controller

namespace {

using controller::BoardDisplay;
using controller::DrawKind;
using controller::DrawOp;
using platform::Point;

constexpr Point kNone{-1, -1};
constexpr std::int32_t kControlWidth = 214;
constexpr std::int32_t kControlHeight = 172;
// The 261 x 261 grid capture of the game window, edges included.
constexpr screen::Rect kGrid{300, 200, 560, 460};

StateString StateWith(std::initializer_list<std::size_t> seen) {
    StateString s;
    for (std::size_t i : seen) s.Set(i, true);
    return s;
}

StateString TurnState() {
    return StateWith({state::kGridReady, state::kTurnFirst, state::kTurnSecond});
}

std::vector<DrawOp> OfKind(const std::vector<DrawOp>& ops, DrawKind kind) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : ops) {
        if (op.kind == kind) out.push_back(op);
    }
    return out;
}

DrawOp Background() {
    return {DrawKind::kBackground, 156, {0, 0}, {8, 11}, kControlWidth, kControlHeight};
}
DrawOp Element(int index, Point at) { return {DrawKind::kElementPicture, index, at, {}, 0, 0}; }
DrawOp Arrow(Point at) { return {DrawKind::kMarker, 128, at, {}, 0, 0}; }
DrawOp BoardPicture(std::int32_t w, std::int32_t h) {
    return {DrawKind::kBoardPicture, 0, {1, 6}, {}, w, h};
}

// One display following the test's settings, with the repaint requests counted.
class BoardDisplayTest : public testing::Test {
protected:
    BoardDisplayTest() {
        display.SetInvalidate([this] { ++invalidations; });
    }

    std::vector<DrawOp> Paint(const screen::Rect& board = kGrid) {
        return display.Paint(kControlWidth, kControlHeight, board);
    }
    void Answer(const Action& answer, Point shot = {}) { display.ShowAction(answer, shot, kGrid); }
    // A shot; the display marks the point it is clicked at, whatever the cell.
    static constexpr Action kShot = {Action::Kind::kFire, 0, 0};

    SettingsRecord settings;
    BoardDisplay display{settings};
    int invalidations = 0;
};

// ---- the data at start ----

TEST_F(BoardDisplayTest, StartsEmptyWithoutMarkers) {
    EXPECT_EQ(display.State(), StateString::Empty());
    EXPECT_EQ(display.MarkerStyle(), 128);
    for (const Point& m : display.Markers()) EXPECT_EQ(m, kNone);
    for (const Point& m : display.PreviousMarkers()) EXPECT_EQ(m, kNone);
    EXPECT_EQ(display.BlinkCount(), 0);
    EXPECT_FALSE(display.BlinkPhase());
}

TEST_F(BoardDisplayTest, ElementPositions) {
    struct Case {
        std::size_t index;
        Point at;
    };
    // Grid codes: ((i mod 10 + 1) x 16, (i div 10) x 16 + 8). Buttons at (60, 80) unless the
    // large Play Again (111) or the two out-of-time answers, which sit one pixel apart.
    // clang-format off
    const Case cases[] = {
        {0, {16, 8}},    {9, {160, 8}},   {10, {16, 24}},  {57, {128, 88}}, {99, {160, 152}},
        {100, {60, 60}}, {101, {60, 80}}, {105, {60, 80}}, {108, {60, 80}}, {110, {60, 80}},
        {111, {60, 60}}, {112, {62, 60}}, {113, {61, 60}}, {114, {60, 80}}, {116, {60, 80}},
        {128, {60, 80}}, {129, {60, 80}},
    };
    // clang-format on
    ASSERT_EQ(display.Positions().size(), 130u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.index);
        EXPECT_EQ(display.Positions()[c.index], c.at);
    }
}

TEST_F(BoardDisplayTest, UntilTheFirstStateOnlyTheBackgroundIsDrawn) {
    Answer(Action::Click(state::kPlayAgainPopup));
    for (int paint = 0; paint < 3; ++paint) {
        EXPECT_EQ(Paint(), std::vector<DrawOp>{Background()});
    }
    // Nothing was shown, so nothing of the marker's countdown was spent.
    EXPECT_EQ(display.BlinkCount(), 0);
    EXPECT_EQ(display.Markers()[0], (Point{60, 80}));

    display.SetState(StateWith({state::kPlayAgainPopup}));
    EXPECT_EQ(OfKind(Paint(), DrawKind::kMarker), std::vector<DrawOp>{Arrow({48, 68})});
}

TEST_F(BoardDisplayTest, StateAndAnswerAskForARepaint) {
    const StateString s = StateWith({state::kStartGame});
    display.SetState(s);
    EXPECT_EQ(display.State(), s);
    EXPECT_EQ(invalidations, 1);
    Answer(Action::Click(state::kStartGame));
    EXPECT_EQ(invalidations, 2);
    Answer(Action::None());
    EXPECT_EQ(invalidations, 3);
    Paint();  // a paint is the answer to a request, not a new one
    EXPECT_EQ(invalidations, 3);

    BoardDisplay quiet(settings);  // no hook: nothing to call
    quiet.SetState(s);
    quiet.ShowAction(Action::Click(state::kStartGame), {}, kGrid);
    EXPECT_EQ(quiet.State(), s);
}

// ---- what a paint draws ----

TEST_F(BoardDisplayTest, PaintOrderIsBackgroundPictureMarker) {
    display.SetState(StateWith({state::kJoiningYes}));
    Answer(Action::Click(state::kJoiningYes));
    const std::vector<DrawOp> expected = {Background(), Element(109, {60, 80}), Arrow({48, 68})};
    EXPECT_EQ(Paint(), expected);

    display.SetState(TurnState());
    Answer(kShot, {300, 200});
    const std::vector<DrawOp> grid = {Background(), BoardPicture(210, 160), Arrow({-11, -6})};
    EXPECT_EQ(Paint(), grid);
}

TEST_F(BoardDisplayTest, TheLowestShownButtonIsTheOnlyPicture) {
    struct Case {
        std::initializer_list<std::size_t> seen;
        int index;
        Point at;
    };
    const Case cases[] = {
        {{108, 111}, 108, {60, 80}},
        {{111}, 111, {60, 60}},
        {{110, 111}, 110, {60, 80}},
        {{101, 106, 110}, 101, {60, 80}},
        // A button beats the out-of-time answers and the grid.
        {{104, 112, 113, 116, 121, 124}, 104, {60, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first shown " << c.index);
        display.SetState(StateWith(c.seen));
        Answer(Action::Click(state::kExtend));
        const std::vector<DrawOp> ops = Paint();
        EXPECT_EQ(OfKind(ops, DrawKind::kElementPicture),
                  std::vector<DrawOp>{Element(c.index, c.at)});
        EXPECT_TRUE(OfKind(ops, DrawKind::kBoardPicture).empty());
    }
}

TEST_F(BoardDisplayTest, OutOfTimeAnswerIsDrawnOnlyWhenTheMarkerPointsAtIt) {
    struct Case {
        const char* name;
        Action answer;
        std::vector<DrawOp> pictures;
    };
    const Case cases[] = {
        {"Extend", Action::Click(113), {Element(113, {61, 60})}},
        {"Don't Extend", Action::Click(112), {Element(112, {62, 60})}},
        {"no answer", Action::None(), {}},
        {"another place", Action::Click(101), {}},
    };
    display.SetState(StateWith({state::kDontExtend, state::kExtend}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.answer);
        EXPECT_EQ(OfKind(Paint(), DrawKind::kElementPicture), c.pictures);
    }
}

TEST_F(BoardDisplayTest, OutOfTimePictureGoesWithItsMarker) {
    settings.AlwaysHint = false;
    display.SetState(StateWith({state::kExtend}));
    Answer(Action::Click(state::kExtend));
    EXPECT_EQ(OfKind(Paint(), DrawKind::kElementPicture),
              std::vector<DrawOp>{Element(113, {61, 60})});
    // Without AlwaysHint the first paint clears the marker, and the picture follows it.
    EXPECT_TRUE(OfKind(Paint(), DrawKind::kElementPicture).empty());
}

TEST_F(BoardDisplayTest, GridIsDrawnOnlyAtThePlayersTurn) {
    struct Case {
        std::initializer_list<std::size_t> seen;
        bool grid;
    };
    // clang-format off
    const Case cases[] = {
        {{116, 121, 124}, true},
        {{121, 124}, false},
        {{116, 124}, false},
        {{116, 121}, false},
        {{116, 121, 124, 108}, false},  // never under a button picture
        {{116, 121, 124, 112}, true},   // Don't Extend not pointed at: no picture, so the grid
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "grid expected " << c.grid << ", " << StateWith(c.seen).Text().substr(100));
        display.SetState(StateWith(c.seen));
        Answer(Action::None());
        const std::vector<DrawOp> boards = OfKind(Paint(), DrawKind::kBoardPicture);
        if (c.grid) {
            EXPECT_EQ(boards, std::vector<DrawOp>{BoardPicture(210, 160)});
        } else {
            EXPECT_TRUE(boards.empty());
        }
    }
}

TEST_F(BoardDisplayTest, GridIsDrawnInItsOwnSizeUpTo210By160) {
    struct Case {
        screen::Rect board;
        std::int32_t width;
        std::int32_t height;
    };
    const Case cases[] = {
        {kGrid, 210, 160},
        {{10, 20, 109, 69}, 100, 50},
        {{0, 0, 299, 99}, 210, 100},
        {{0, 0, 199, 399}, 200, 160},
        {{0, 0, 209, 159}, 210, 160},
    };
    display.SetState(TurnState());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.board.right - c.board.left + 1 << " x "
                                        << c.board.bottom - c.board.top + 1);
        EXPECT_EQ(OfKind(Paint(c.board), DrawKind::kBoardPicture),
                  std::vector<DrawOp>{BoardPicture(c.width, c.height)});
    }
}

TEST_F(BoardDisplayTest, ShortStateReadsAsNothingShown) {
    // Positions beyond a shorter text are not seen; reading them must not throw.
    display.SetState(StateString(std::string(117, '.').replace(116, 1, "X")));
    Answer(Action::None());
    EXPECT_EQ(Paint(), std::vector<DrawOp>{Background()});
}

// ---- where the marker goes ----

TEST_F(BoardDisplayTest, ResultIsMappedIntoTheReducedGrid) {
    struct Case {
        screen::Rect board;
        Point result;
        Point marker;
    };
    // 261 x 261 grid at (300, 200): x' = trunc(210/261 * dx + 1), y' = trunc(160/261 * dy + 6)
    // with 210/261 = 0.80460 and 160/261 = 0.61303.
    // clang-format off
    const Case cases[] = {
        {kGrid, {300, 200}, {1, 6}},      // corner: 0 + 1, 0 + 6
        {kGrid, {301, 201}, {1, 6}},      // 1.805, 6.613: truncated, not rounded
        {kGrid, {313, 239}, {11, 29}},    // dx 13, dy 39: 11.460, 29.908
        {kGrid, {391, 395}, {74, 125}},   // dx 91, dy 195: 74.218, 125.540
        {kGrid, {430, 330}, {105, 85}},   // dx 130, dy 130: 105.598, 85.693
        {kGrid, {560, 460}, {210, 165}},  // far corner, dx 260: 210.195, 165.387
        {kGrid, {320, 190}, {17, 0}},     // dy -10: -0.130 truncates toward zero, to 0
        {kGrid, {290, 200}, {-7, 6}},     // dx -10: -7.046 -> -7
        // 100 x 50 at (10, 20): not reduced, moved only.
        {{10, 20, 109, 69}, {60, 40}, {51, 26}},
        // 300 x 100: x shrinks by 0.7 (dx 151: 106.7), y is not reduced.
        {{0, 0, 299, 99}, {151, 50}, {106, 56}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "result (" << c.result.x << ", " << c.result.y << ")");
        display.ShowAction(kShot, c.result, c.board);
        EXPECT_EQ(display.MarkerStyle(), 128);
        EXPECT_EQ(display.Markers()[0], c.marker);
        for (std::size_t i = 1; i < display.Markers().size(); ++i) {
            EXPECT_EQ(display.Markers()[i], kNone);
        }
    }
}

TEST_F(BoardDisplayTest, CornerResultDrawsTheArrowHalfOutside) {
    display.SetState(TurnState());
    Answer(kShot, {kGrid.left, kGrid.top});
    EXPECT_EQ(display.Markers()[0], (Point{1, 6}));
    EXPECT_EQ(OfKind(Paint(), DrawKind::kMarker), std::vector<DrawOp>{Arrow({-11, -6})});
}

TEST_F(BoardDisplayTest, MarkerIsDrawnOnlyAtNonNegativePoints) {
    struct Case {
        Point result;
        Point marker;
        bool drawn;
    };
    const Case cases[] = {
        {{320, 190}, {17, 0}, true},  // arrow at (5, -12)
        {{290, 200}, {-7, 6}, false},
        {{300, 150}, {1, -24}, false},  // dy -50: -30.65 + 6 = -24.65
    };
    display.SetState(TurnState());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "result (" << c.result.x << ", " << c.result.y << ")");
        Answer(kShot, c.result);
        ASSERT_EQ(display.Markers()[0], c.marker);
        const std::vector<DrawOp> arrows = OfKind(Paint(), DrawKind::kMarker);
        if (c.drawn) {
            EXPECT_EQ(arrows, std::vector<DrawOp>{Arrow({c.marker.x - 12, c.marker.y - 12})});
        } else {
            EXPECT_TRUE(arrows.empty());
        }
    }
}

TEST_F(BoardDisplayTest, ButtonCodeMarksThePlaceOfItsPicture) {
    struct Case {
        std::size_t code;
        Point marker;
    };
    const Case cases[] = {
        {101, {60, 80}}, {108, {60, 80}}, {111, {60, 60}},
        {112, {62, 60}}, {113, {61, 60}}, {23, {64, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        Answer(Action::Click(c.code));
        EXPECT_EQ(display.Markers()[0], c.marker);
    }
}

TEST_F(BoardDisplayTest, AnswersWithoutAPlaceLeaveNoMarker) {
    struct Case {
        const char* name;
        Action answer;
        screen::Rect board;
        Point result;
    };
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {"no action", Action::None(), kGrid, {300, 200}},
        {"element 130", Action::Click(130), kGrid, {300, 200}},
        {"element 1000", Action::Click(1000), kGrid, {300, 200}},
        // The grid rectangle's width or height of 0 or less would divide by zero.
        {"grid 0 wide", kShot, {10, 10, 9, 40}, {10, 10}},
        {"grid inverted across", kShot, {10, 10, 5, 40}, {10, 10}},
        {"grid 0 high", kShot, {10, 10, 40, 9}, {10, 10}},
        {"grid inverted down", kShot, {10, 10, 40, -50}, {10, 10}},
        // 0.805 x (2^32 - 1) + 1 lies beyond 32-bit coordinates.
        {"mapped beyond int32", kShot, {kMin, 0, kMin + 260, 260}, {kMax, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display.ShowAction(Action::Click(state::kPlayAgainPopup), {}, kGrid);  // a marker to remove
        ASSERT_EQ(display.Markers()[0], (Point{60, 80}));
        display.ShowAction(c.answer, c.result, c.board);
        for (const Point& m : display.Markers()) EXPECT_EQ(m, kNone);
        EXPECT_EQ(display.BlinkCount(), 0);
    }
}

TEST_F(BoardDisplayTest, EmptyAnswerRemovesTheDrawnMarker) {
    display.SetState(StateWith({state::kPlayAgainPopup}));
    Answer(Action::Click(state::kPlayAgainPopup));
    ASSERT_EQ(OfKind(Paint(), DrawKind::kMarker).size(), 1u);
    Paint();  // the off phase
    Answer(Action::None());
    for (int paint = 0; paint < 4; ++paint) {
        EXPECT_TRUE(OfKind(Paint(), DrawKind::kMarker).empty());
    }
}

TEST_F(BoardDisplayTest, EmptyGridRectangleDrawsNoGrid) {
    display.SetState(TurnState());
    const screen::Rect empties[] = {{10, 10, 9, 40}, {10, 10, 40, 9}, {10, 10, 0, 0}};
    for (const screen::Rect& board : empties) {
        SCOPED_TRACE(testing::Message() << "right " << board.right << ", bottom " << board.bottom);
        display.ShowAction(kShot, {10, 10}, board);
        EXPECT_EQ(Paint(board), std::vector<DrawOp>{Background()});
    }
}

// ---- the blink ----

TEST_F(BoardDisplayTest, WithAlwaysHintTheMarkerBlinksForSevenPaints) {
    settings.AlwaysHint = true;
    display.SetState(StateWith({state::kPlayAgainPopup}));
    Answer(Action::Click(state::kPlayAgainPopup));
    // Paint n draws when the phase is off (odd n); the seventh paint sees blinkCount 6 > 5
    // and clears the marker after drawing it.
    struct Step {
        bool drawn;
        Point markerAfter;
    };
    // clang-format off
    const Step steps[] = {
        {true, {60, 80}}, {false, {60, 80}}, {true, {60, 80}}, {false, {60, 80}},
        {true, {60, 80}}, {false, {60, 80}}, {true, kNone},    {false, kNone},
        {false, kNone},
    };
    // clang-format on
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        SCOPED_TRACE(testing::Message() << "paint " << n);
        const std::vector<DrawOp> arrows = OfKind(Paint(), DrawKind::kMarker);
        EXPECT_EQ(arrows.size(), s.drawn ? 1u : 0u);
        EXPECT_EQ(display.Markers()[0], s.markerAfter);
        EXPECT_EQ(display.BlinkCount(), n);
        EXPECT_EQ(display.BlinkPhase(), n % 2 == 1);
    }
}

TEST_F(BoardDisplayTest, WithoutAlwaysHintTheMarkerShowsOnTheFirstPaintOnly) {
    settings.AlwaysHint = false;
    display.SetState(StateWith({state::kPlayAgainPopup}));
    Answer(Action::Click(state::kPlayAgainPopup));
    EXPECT_EQ(OfKind(Paint(), DrawKind::kMarker), std::vector<DrawOp>{Arrow({48, 68})});
    EXPECT_EQ(display.Markers()[0], kNone);
    EXPECT_TRUE(OfKind(Paint(), DrawKind::kMarker).empty());

    // The same answer again: the phase is on, but without AlwaysHint the phase does not hide it.
    Answer(Action::Click(state::kPlayAgainPopup));
    ASSERT_FALSE(display.BlinkPhase());  // two paints since: back to off
    Paint();
    Answer(Action::Click(state::kPlayAgainPopup));
    ASSERT_TRUE(display.BlinkPhase());
    EXPECT_EQ(OfKind(Paint(), DrawKind::kMarker), std::vector<DrawOp>{Arrow({48, 68})});
}

TEST_F(BoardDisplayTest, SameAnswerKeepsThePhaseANewPlaceRestartsIt) {
    settings.AlwaysHint = true;
    display.SetState(StateWith({state::kPlayAgainPopup}));
    Answer(Action::Click(state::kPlayAgainPopup));
    ASSERT_EQ(OfKind(Paint(), DrawKind::kMarker).size(), 1u);
    ASSERT_TRUE(display.BlinkPhase());

    Answer(Action::Click(state::kPlayAgainPopup));  // same place: the next paint is the off one
    EXPECT_TRUE(display.BlinkPhase());
    EXPECT_EQ(display.BlinkCount(), 0);
    EXPECT_TRUE(OfKind(Paint(), DrawKind::kMarker).empty());
    Paint();

    // Another code at the same place (101 and 108 share (60, 80)) keeps the rhythm too.
    ASSERT_TRUE(display.BlinkPhase());
    Answer(Action::Click(state::kDialogOkay));
    EXPECT_TRUE(display.BlinkPhase());

    // A new place is drawn at once.
    Answer(Action::Click(state::kPlayAgainLarge));
    EXPECT_FALSE(display.BlinkPhase());
    EXPECT_EQ(display.PreviousMarkers()[0], (Point{60, 60}));
    EXPECT_EQ(OfKind(Paint(), DrawKind::kMarker), std::vector<DrawOp>{Arrow({48, 48})});

    // So is a new shot.
    display.SetState(TurnState());
    Answer(kShot, {430, 330});
    Paint();
    Answer(kShot, {431, 330});  // dx 131: 106.40 -> 106, a new place
    EXPECT_FALSE(display.BlinkPhase());
    EXPECT_EQ(OfKind(Paint(), DrawKind::kMarker), std::vector<DrawOp>{Arrow({94, 73})});
}

TEST_F(BoardDisplayTest, RepeatedAnswersKeepTheMarkerBlinking) {
    // The monitor tick hands over the engine's answer before every repaint.
    settings.AlwaysHint = true;
    display.SetState(TurnState());
    for (int tick = 1; tick <= 20; ++tick) {
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        Answer(kShot, {430, 330});
        const std::vector<DrawOp> arrows = OfKind(Paint(), DrawKind::kMarker);
        if (tick % 2 == 1) {
            EXPECT_EQ(arrows, std::vector<DrawOp>{Arrow({93, 73})});
        } else {
            EXPECT_TRUE(arrows.empty());
        }
    }
}

}  // namespace
