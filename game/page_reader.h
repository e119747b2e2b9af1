#pragma once
// PageReader: what the page shows. Through a PageView that the locator made (the window, the
// anchor, the colour allowance, the element rectangles) it checks every screen element at its
// place (a popup's buttons when the view is a popup's), reads the 10 x 10 target grid from
// colour counts and answers both as a Reading, with no pixels and no screen positions; it also
// reads the end-of-game numbers and keeps the pictures the board display shows. It chooses no
// window, sends no key and clicks nothing.
//
// Held by GameScreen, which hands it the pass's capture source; the pictures it keeps go back to
// the platform system that made them when it goes, so the installed platform system must
// outlive it. It follows its owner's settings (which popup buttons are answered), which must
// outlive it too. UI thread only.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/settings.h"
#include "engine/board.h"
#include "engine/reading.h"
#include "engine/state_string.h"
#include "game/location_state.h"
#include "game/page_view.h"
#include "game/text_recog.h"
#include "platform/bitmap.h"
#include "screen/capture_source.h"
#include "screen/cx_image.h"
#include "screen/rect.h"

namespace game {

// What one reading of a page answers.
struct PageReading {
    Reading reading;
    // The view read through, with the click rectangles as the pass found them (a popup's button
    // where it shows, Play Again on the banner beside an edge mark) and the window's rectangle
    // the pass read it in.
    PageView view;
};

// The numbers of the end-of-game screen.
struct EndNumbers {
    int tokens = 0;
    int score = 0;
};

class PageReader {
public:
    explicit PageReader(const SettingsRecord& settings) : settings_(settings) {}
    PageReader(const PageReader&) = delete;
    PageReader& operator=(const PageReader&) = delete;
    virtual ~PageReader() = default;

    // 130 dots: what a pass answers when it sees nothing.
    static const StateString& BlankState();

    // Reads `view` from its window's picture in `source`: the page, or the popup titled
    // `popupTitle` when the view is a popup's (an empty title: the page). A view with no anchor
    // reads nothing: the blank state and the grid as last read.
    PageReading Read(screen::CaptureSource& source, const PageView& view,
                     std::string_view popupTitle);
    // The flags as the last reading answered them (blank before the first).
    StateString LastState() const { return currentState_.value_or(BlankState()); }
    // Reads the grid anew through `view`; a cell that cannot be captured is left out.
    const Board& ReadBoard(screen::CaptureSource& source, const PageView& view);
    // The grid as the last reading that could read it read it.
    const Board& LastBoard() const { return board_; }

    // The end-of-game numbers of the page of `view`, read from its picture in `source`.
    int ReadGameTokens(screen::CaptureSource& source, const PageView& view);
    int ReadGameScore(screen::CaptureSource& source, const PageView& view);
    // Both numbers, when no other window lies over them on the screen (else none: what covers
    // them would be read as digits).
    std::optional<EndNumbers> ReadGameNumbers(screen::CaptureSource& source, const PageView& view);
    // The page behind the popup of `popup` (the "Play Again?" that comes with a game's end),
    // located as `location` last found it: its numbers, when it shows the end screen and nothing
    // (the popup included) lies over them. The popup's picture is back in `source` afterwards.
    std::optional<EndNumbers> ReadNumbersBehindPopup(screen::CaptureSource& source,
                                                     const PageView& popup,
                                                     const GameLocationState& location);

    // The first picture ever taken of element `index` (null until it has been seen).
    const platform::Bitmap& ElementSnapshot(std::size_t index) const {
        return elementSnapshots_.at(index);
    }
    // The picture of the target grid from the last reading on the player's turn, and the window
    // rectangle it was taken from. The pixels are kept; the bitmap is made when asked for.
    const platform::Bitmap& BoardSnapshot() const;
    const screen::Rect& BoardSnapshotRect() const { return boardSnapshotRect_; }

private:
    void CheckPopupButtons(screen::CaptureSource& source, PageView& view,
                           std::string_view popupTitle, StateString& state) const;
    void CheckElements(screen::CaptureSource& source, PageView& view, StateString& state) const;
    // May move the page's Play Again rectangle onto the banner beside the edge mark.
    static bool CheckPlayAgainButton(screen::CaptureSource& source, PageView& view);
    void SpreadRowMarkers();
    void KeepPictures(screen::CaptureSource& source, const PageView& view,
                      const StateString& state);

    const SettingsRecord& settings_;
    TextRecog recog_;
    std::optional<StateString> currentState_;
    Board board_;
    std::array<platform::Bitmap, StateString::kLength> elementSnapshots_;
    // Pixels of the grid kept by the last reading, made into boardSnapshot_ when asked for.
    screen::CxImage boardPixels_;
    mutable platform::Bitmap boardSnapshot_;
    mutable bool boardSnapshotStale_ = false;
    screen::Rect boardSnapshotRect_;
};

}  // namespace game
