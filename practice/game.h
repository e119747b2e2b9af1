#pragma once
// PracticeGame: the honest game behind the practice table. It holds both fleets, whose turn it
// is, the dialogs, popups and weapons on show, answers clicks in content or popup coordinates,
// and runs its own millisecond clock that the host advances. Everything random draws from one
// seeded generator, so a config and the same clicks replay the same game. Owned by the host;
// single-threaded.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "practice/fleet.h"
#include "practice/game_config.h"
#include "practice/game_log.h"
#include "practice/opponent.h"
#include "practice/page_layout.h"
#include "practice/random.h"

namespace practice {

enum class Screen { kPlaying, kEnd };

enum class Phase {
    kSetup,  // start-of-game dialogs or the waiting popup
    kPlayerTurn,
    kOpponentTurn,
    kOver,  // the end screen
};

enum class Weapon { kNone, kBlock, kCross, kRow };

// How a cell of the target grid looks.
enum class CellBase { kWater, kMiss, kHit, kSunk };
struct CellLook {
    CellBase base = CellBase::kWater;
    bool pod = false;        // a supply pod lies on the (unshot) cell
    bool marked = false;     // red-and-yellow highlight of a weapon preview or a jammed area
    bool rowMarker = false;  // column 0 of the row weapon's preview
    friend bool operator==(const CellLook&, const CellLook&) = default;
};

// How a cell of the player's own board looks.
struct OwnCellLook {
    bool ship = false;
    bool shot = false;
    bool sunk = false;
};

class PracticeGame {
public:
    // `sink`, when given, sees every log line from the first one on.
    explicit PracticeGame(const GameConfig& config, GameLog::Sink sink = {});

    // ---- what the page shows ----
    Screen CurrentScreen() const {
        return phase_ == Phase::kOver ? Screen::kEnd : Screen::kPlaying;
    }
    Phase CurrentPhase() const { return phase_; }
    // Whether the element with this flag index is on show.
    bool Shows(int element) const;
    // The picture drawn for a shown element (pointer-over shade, suppression variant).
    int PictureOf(int element) const;
    CellLook TargetCell(int cell) const;
    OwnCellLook OwnCell(int cell) const;
    std::vector<PopupKind> OpenPopups() const;
    // Where an open popup's top-left corner lies, from the browser window's (outer) top-left
    // corner, for a browser window of this size.
    PixelPoint PopupPlace(PopupKind kind, int browserWidth, int browserHeight) const;
    bool PopupOpen(PopupKind kind) const;
    Weapon HeldWeapon() const { return weapon_; }
    bool Jammed() const { return jammed_; }
    bool OutOfTimeAsked() const { return question_; }
    // The in-page dialog on show: its button's flag index, or 0.
    int OpenDialog() const { return dialog_; }
    int LastTokens() const { return lastTokens_; }
    int LastScore() const { return lastScore_; }
    int GamesFinished() const { return gamesFinished_; }
    int ShotsThisGame() const { return shots_; }
    const Fleet& TargetFleet() const { return targetFleet_; }
    const Fleet& OwnFleet() const { return ownFleet_; }
    std::uint64_t NowMs() const { return nowMs_; }

    // ---- input ----
    // A primary-button click at a point of the content area.
    void ClickContent(PixelPoint point);
    // A click at a point of a popup window (window coordinates, frame included).
    void ClickPopup(PopupKind kind, PixelPoint point);
    // The user closed a popup window without a button.
    void ClosePopup(PopupKind kind);
    // The pointer moved over the content area (nullopt: it left).
    void SetPointer(std::optional<PixelPoint> point);
    // Lets time pass: opponent shots, turn indicators, the turn clock.
    void Advance(std::uint32_t milliseconds);
    // Something the host did that belongs in the log (zoom reset, window resized, ...).
    void Note(const std::string& text);

    const GameLog& Log() const { return log_; }
    GameLog& Log() { return log_; }
    const GameConfig& Config() const { return config_; }

private:
    struct TargetState {
        bool shot = false;
        bool pod = false;
    };

    void NewGame();
    void StartSetupStep();
    void StartPlay();
    void StartPlayerTurn();
    void FirePlayerShot(int cell);
    void ShootTarget(int cell, int& hits, bool& podTaken);
    void FinishPlayerTurn();
    void RunOpponentTurn();
    void EndGame(bool won);
    void CloseDialog();
    bool Offer(Frequency frequency);
    bool Modal() const;
    std::vector<int> WeaponArea(Weapon weapon, int cell) const;
    std::vector<int> MarkedCells() const;
    std::optional<int> HoverCell() const;
    void LogClick(LogKind kind, PixelPoint point, ClickTarget target, int cell, int element,
                  const std::string& popup, const std::string& text);
    void LogEvent(const std::string& text);

    GameConfig config_;
    PracticeRandom random_;
    // Draws where popups open when they may open anywhere; a generator of its own, so that the
    // option changes nothing else of a seeded game.
    PracticeRandom placeRandom_;
    // Per popup kind, its place as fractions (0..9999) of the room the browser window leaves.
    std::array<PixelPoint, 3> popupSpots_{};
    void OpenPopup(PopupKind kind, bool& open);
    GameLog log_;
    std::uint64_t nowMs_ = 0;

    Phase phase_ = Phase::kSetup;
    Fleet targetFleet_;
    Fleet ownFleet_;
    Opponent opponent_;
    std::array<TargetState, kGridSize * kGridSize> target_{};
    int shots_ = 0;
    int hitsMade_ = 0;

    std::vector<int> setupSteps_;  // dialogs still to show before play, by button index
    bool waitingPopup_ = false;
    bool playAgainPopup_ = false;
    bool joiningPopup_ = false;
    int dialog_ = 0;
    bool finalRoundShown_ = false;

    bool question_ = false;
    bool settled_ = false;
    std::uint64_t turnStartMs_ = 0;
    std::uint64_t opponentDueMs_ = 0;

    Weapon weapon_ = Weapon::kNone;
    bool jammed_ = false;
    int jamCorner_ = 0;
    int suppressionPicture_ = 254;

    std::optional<PixelPoint> pointer_;
    int lastTokens_ = 0;
    int lastScore_ = 0;
    int gamesFinished_ = 0;
};

// The flags a reader of the cell's colours finds (before a row marker spreads): hit, sunk,
// miss, marked, row marker, supply.
struct CellFlags {
    bool hit = false;
    bool sunk = false;
    bool miss = false;
    bool marked = false;
    bool rowMarker = false;
    bool supply = false;
    friend bool operator==(const CellFlags&, const CellFlags&) = default;
};
CellFlags ExpectedFlags(const CellLook& look, int column);

}  // namespace practice
