#include "practice/game.h"

#include <algorithm>
#include <string>

namespace practice {
namespace {

constexpr int kMaxPods = 2;

int WeaponIcon(Weapon weapon) {
    switch (weapon) {
        case Weapon::kBlock:
            return ElementIndex(state::kWeaponSquare);
        case Weapon::kCross:
            return ElementIndex(state::kWeaponCross);
        case Weapon::kRow:
            return ElementIndex(state::kWeaponRow);
        case Weapon::kNone:
            break;
    }
    return 0;
}

const char* WeaponName(Weapon weapon) {
    switch (weapon) {
        case Weapon::kBlock:
            return "2x2";
        case Weapon::kCross:
            return "cross";
        case Weapon::kRow:
            return "row";
        case Weapon::kNone:
            break;
    }
    return "none";
}

std::string CellName(int cell) {
    return std::to_string(cell % kGridSize) + "," + std::to_string(cell / kGridSize);
}

bool IsBar(int element) {
    for (const ShipClass& shipClass : kFleetClasses) {
        if (shipClass.barElement == element) return true;
    }
    return false;
}

}  // namespace

CellFlags ExpectedFlags(const CellLook& look, int column) {
    CellFlags flags;
    flags.hit = look.base == CellBase::kHit || look.base == CellBase::kSunk;
    flags.sunk = look.base == CellBase::kSunk;
    flags.miss = look.base == CellBase::kMiss;
    flags.marked = look.marked;
    flags.rowMarker = look.marked && look.rowMarker && column == 0;
    flags.supply = look.pod && !look.marked;
    return flags;
}

PracticeGame::PracticeGame(const GameConfig& config, GameLog::Sink sink)
    : config_(config), random_(config.seed), placeRandom_(config.seed ^ 0x5eed0f0bbu) {
    log_.SetSink(std::move(sink));
    NewGame();
}

// ---------------------------------------------------------------- what the page shows

bool PracticeGame::Modal() const { return dialog_ != 0 || question_ || waitingPopup_; }

bool PracticeGame::Shows(int element) const {
    const bool playing = phase_ != Phase::kOver;
    if (element == ElementIndex(state::kPlayAgainLarge)) return !playing;
    if (!playing) return false;
    if (element >= ElementIndex(state::kDialogOkay) &&
        element <= ElementIndex(state::kDialogAutoDeploy))
        return dialog_ == element;
    if (IsBar(element)) {
        for (const Ship& ship : targetFleet_.Ships()) {
            if (ship.barElement == element) return !ship.Sunk();
        }
    }
    switch (element) {
        case state::kDontExtend:
        case state::kExtend:
            return question_;
        case state::kFurtherIndicator:
            return phase_ == Phase::kOpponentTurn;
        case state::kGridReady:
            return phase_ == Phase::kPlayerTurn && settled_ && !Modal();
        case state::kTurnFirst:
            return phase_ == Phase::kPlayerTurn;
        case state::kTurnSecond:
            return phase_ == Phase::kPlayerTurn && settled_;
        case state::kWeaponSquare:
        case state::kWeaponCross:
        case state::kWeaponRow:
            return WeaponIcon(weapon_) == element;
        case state::kWeaponSuppressed:
            return jammed_;
        default:
            return false;
    }
}

int PracticeGame::PictureOf(int element) const {
    if (element == ElementIndex(state::kWeaponSuppressed)) return suppressionPicture_;
    const ElementPlace* place = ElementAt(element);
    if (place == nullptr) return 0;
    if (place->hoverPictureId != 0 && pointer_ && ElementArea(*place).Contains(*pointer_)) {
        return place->hoverPictureId;
    }
    return place->pictureId;
}

std::optional<int> PracticeGame::HoverCell() const {
    if (!pointer_) return std::nullopt;
    return CellAt(*pointer_);
}

std::vector<int> PracticeGame::WeaponArea(Weapon weapon, int cell) const {
    const int row = cell / kGridSize;
    const int column = cell % kGridSize;
    std::vector<int> area;
    auto add = [&](int r, int c) {
        if (r >= 0 && r < kGridSize && c >= 0 && c < kGridSize) area.push_back(r * kGridSize + c);
    };
    switch (weapon) {
        case Weapon::kBlock:
            add(row, column), add(row, column + 1), add(row + 1, column), add(row + 1, column + 1);
            break;
        case Weapon::kCross:
            add(row, column), add(row - 1, column), add(row + 1, column), add(row, column - 1);
            add(row, column + 1);
            break;
        case Weapon::kRow:
            for (int c = 0; c < kGridSize; ++c) add(row, c);
            break;
        case Weapon::kNone:
            add(row, column);
            break;
    }
    return area;
}

std::vector<int> PracticeGame::MarkedCells() const {
    if (phase_ == Phase::kOver) return {};
    if (jammed_) return WeaponArea(Weapon::kBlock, jamCorner_);
    const std::optional<int> hover = HoverCell();
    if (phase_ != Phase::kPlayerTurn || weapon_ == Weapon::kNone || !hover || Modal()) return {};
    // The row weapon's preview is the marker in column 0 of the row.
    if (weapon_ == Weapon::kRow) return {*hover - *hover % kGridSize};
    return WeaponArea(weapon_, *hover);
}

CellLook PracticeGame::TargetCell(int cell) const {
    CellLook look;
    const TargetState& state = target_[cell];
    if (state.shot) {
        const int ship = targetFleet_.ShipAt(cell / kGridSize, cell % kGridSize);
        if (ship < 0) {
            look.base = CellBase::kMiss;
        } else {
            look.base = targetFleet_.ShipNumber(ship).Sunk() ? CellBase::kSunk : CellBase::kHit;
        }
    }
    look.pod = state.pod && !state.shot;
    const std::vector<int> marked = MarkedCells();
    look.marked = std::find(marked.begin(), marked.end(), cell) != marked.end();
    look.rowMarker = look.marked && !jammed_ && weapon_ == Weapon::kRow && cell % kGridSize == 0;
    return look;
}

OwnCellLook PracticeGame::OwnCell(int cell) const {
    OwnCellLook look;
    const int ship = ownFleet_.ShipAt(cell / kGridSize, cell % kGridSize);
    look.ship = ship >= 0;
    look.shot = opponent_.Shot(cell);
    look.sunk = ship >= 0 && ownFleet_.ShipNumber(ship).Sunk();
    return look;
}

std::vector<PopupKind> PracticeGame::OpenPopups() const {
    std::vector<PopupKind> open;
    if (playAgainPopup_) open.push_back(PopupKind::kPlayAgain);
    if (joiningPopup_) open.push_back(PopupKind::kJoiningPlayer);
    if (waitingPopup_) open.push_back(PopupKind::kWaitingForPlayer);
    return open;
}

// Offers the popup as configured; one that opens anywhere draws its place now.
void PracticeGame::OpenPopup(PopupKind kind, bool& open) {
    open = Offer(config_.popups);
    if (open && config_.popupsAnywhere) {
        popupSpots_[static_cast<std::size_t>(kind)] = {static_cast<int>(placeRandom_.Below(10000)),
                                                       static_cast<int>(placeRandom_.Below(10000))};
    }
}

PixelPoint PracticeGame::PopupPlace(PopupKind kind, int browserWidth, int browserHeight) const {
    if (!config_.popupsAnywhere) return PopupOffset(browserWidth, kind);
    const PixelPoint spot = popupSpots_[static_cast<std::size_t>(kind)];
    const int roomX = std::max(0, browserWidth - kPopupWidth);
    const int roomY = std::max(0, browserHeight - kPopupHeight);
    return {static_cast<int>(std::int64_t{spot.x} * roomX / 10000),
            static_cast<int>(std::int64_t{spot.y} * roomY / 10000)};
}

bool PracticeGame::PopupOpen(PopupKind kind) const {
    const std::vector<PopupKind> open = OpenPopups();
    return std::find(open.begin(), open.end(), kind) != open.end();
}

// ---------------------------------------------------------------- game flow

bool PracticeGame::Offer(Frequency frequency) {
    switch (frequency) {
        case Frequency::kNever:
            return false;
        case Frequency::kAlways:
            return true;
        case Frequency::kSometimes:
            return random_.Chance(config_.sometimesChance);
    }
    return false;
}

void PracticeGame::NewGame() {
    targetFleet_ = Fleet::Random(random_);
    ownFleet_ = Fleet::Random(random_);
    opponent_ = Opponent();
    target_.fill(TargetState{});
    shots_ = 0;
    hitsMade_ = 0;
    weapon_ = Weapon::kNone;
    jammed_ = false;
    question_ = false;
    dialog_ = 0;
    finalRoundShown_ = false;
    playAgainPopup_ = false;
    phase_ = Phase::kSetup;

    setupSteps_.clear();
    if (config_.dialogs != Frequency::kNever) {
        if (Offer(config_.dialogs)) setupSteps_.push_back(105);  // game mode: Normal
        setupSteps_.push_back(106);                              // Auto Deploy
        if (Offer(config_.dialogs)) setupSteps_.push_back(104);  // FIRE to begin
    }
    OpenPopup(PopupKind::kWaitingForPlayer, waitingPopup_);
    LogEvent("new game" + std::string(waitingPopup_ ? ", waiting for a player" : ""));
    StartSetupStep();
}

void PracticeGame::StartSetupStep() {
    if (waitingPopup_) return;
    if (!setupSteps_.empty()) {
        dialog_ = setupSteps_.front();
        setupSteps_.erase(setupSteps_.begin());
        LogEvent("dialog " + std::to_string(dialog_));
        return;
    }
    LogEvent("game starts");
    StartPlayerTurn();
}

void PracticeGame::StartPlayerTurn() {
    phase_ = Phase::kPlayerTurn;
    turnStartMs_ = nowMs_;
    settled_ = config_.turnSettleMs == 0;
    if (random_.Chance(config_.outOfTimeChance)) {
        question_ = true;
        LogEvent("out of time asked");
    }
}

void PracticeGame::ShootTarget(int cell, int& hits, bool& podTaken) {
    TargetState& state = target_[cell];
    if (state.shot) return;
    state.shot = true;
    if (state.pod) {
        state.pod = false;
        podTaken = true;
    }
    const int row = cell / kGridSize;
    const int column = cell % kGridSize;
    const int ship = targetFleet_.Hit(row, column);
    if (ship < 0) return;
    ++hits;
    ++hitsMade_;
    if (targetFleet_.ShipNumber(ship).Sunk()) {
        LogEvent("sunk ship " + std::to_string(targetFleet_.ShipNumber(ship).barElement));
    }
}

void PracticeGame::FirePlayerShot(int cell) {
    const bool armed = weapon_ != Weapon::kNone && !jammed_;
    const Weapon used = armed ? weapon_ : Weapon::kNone;
    int hits = 0;
    bool podTaken = false;
    for (int target : WeaponArea(used, cell)) ShootTarget(target, hits, podTaken);
    ++shots_;
    if (armed) weapon_ = Weapon::kNone;
    LogEvent(std::string("shot ") + WeaponName(used) + " at " + CellName(cell) + ": " +
             std::to_string(hits) + " hit(s)");
    if (podTaken && weapon_ == Weapon::kNone) {
        constexpr Weapon kWeapons[] = {Weapon::kBlock, Weapon::kCross, Weapon::kRow};
        weapon_ = kWeapons[random_.Below(3)];
        LogEvent(std::string("weapon ") + WeaponName(weapon_) + " collected");
        if (Offer(config_.dialogs)) dialog_ = ElementIndex(state::kDialogOkayLower);
    }
    if (targetFleet_.AllSunk()) {
        EndGame(true);
        return;
    }
    FinishPlayerTurn();
}

void PracticeGame::FinishPlayerTurn() {
    jammed_ = false;
    question_ = false;
    phase_ = Phase::kOpponentTurn;
    opponentDueMs_ = nowMs_ + config_.opponentDelayMs;
}

void PracticeGame::RunOpponentTurn() {
    const int cell = opponent_.ChooseShot(ownFleet_, random_);
    if (cell >= 0) {
        opponent_.RecordShot(cell);
        const int ship = ownFleet_.Hit(cell / kGridSize, cell % kGridSize);
        std::string text = "opponent fires at " + CellName(cell);
        if (ship >= 0) {
            text += ownFleet_.ShipNumber(ship).Sunk() ? ": sunk" : ": hit";
        }
        LogEvent(text);
        if (ship >= 0 && ownFleet_.ShipNumber(ship).Sunk() && Offer(config_.dialogs)) {
            dialog_ = ElementIndex(state::kDialogOkay);
        }
    }
    if (ownFleet_.AllSunk()) {
        EndGame(false);
        return;
    }
    int pods = 0;
    std::vector<int> free;
    for (int i = 0; i < kGridSize * kGridSize; ++i) {
        pods += target_[i].pod ? 1 : 0;
        if (!target_[i].shot && !target_[i].pod) free.push_back(i);
    }
    if (pods < kMaxPods && !free.empty() && random_.Chance(config_.supplyPodChance)) {
        const int pod = free[random_.Below(static_cast<std::uint32_t>(free.size()))];
        target_[pod].pod = true;
        LogEvent("supply pod at " + CellName(pod));
    }
    if (weapon_ != Weapon::kNone && random_.Chance(config_.jamChance)) {
        jammed_ = true;
        jamCorner_ = static_cast<int>(random_.Below(9) * kGridSize + random_.Below(9));
        suppressionPicture_ = kSuppressionPictures[random_.Below(3)];
        LogEvent("weapons jammed at " + CellName(jamCorner_));
    }
    if (!finalRoundShown_ && targetFleet_.Afloat() == 1 && ownFleet_.Afloat() == 1) {
        finalRoundShown_ = true;
        if (dialog_ == 0 && Offer(config_.dialogs)) dialog_ = ElementIndex(state::kDialogNa);
    }
    if (dialog_ != 0) LogEvent("dialog " + std::to_string(dialog_));
    StartPlayerTurn();
}

void PracticeGame::EndGame(bool won) {
    phase_ = Phase::kOver;
    weapon_ = Weapon::kNone;
    jammed_ = false;
    question_ = false;
    dialog_ = 0;
    int sunk = 0;
    for (const Ship& ship : targetFleet_.Ships()) sunk += ship.Sunk() ? 1 : 0;
    lastScore_ = std::max(0, 100 * hitsMade_ + 500 * sunk + (won ? 3000 : 0) - 10 * shots_);
    lastTokens_ = won ? 20 + lastScore_ / 250 : lastScore_ / 500;
    ++gamesFinished_;

    LogEntry entry;
    entry.kind = LogKind::kGameEnd;
    entry.timeMs = nowMs_;
    entry.won = won;
    entry.shots = shots_;
    entry.tokens = lastTokens_;
    entry.score = lastScore_;
    entry.text = std::string("game over: ") + (won ? "won" : "lost") +
                 " shots=" + std::to_string(shots_) + " tokens=" + std::to_string(lastTokens_) +
                 " score=" + std::to_string(lastScore_);
    log_.Add(std::move(entry));

    OpenPopup(PopupKind::kPlayAgain, playAgainPopup_);
    OpenPopup(PopupKind::kJoiningPlayer, joiningPopup_);
    if (playAgainPopup_) LogEvent("popup Play Again?");
    if (joiningPopup_) LogEvent("popup Joining Player");
}

void PracticeGame::CloseDialog() {
    dialog_ = 0;
    if (phase_ == Phase::kSetup) StartSetupStep();
}

// ---------------------------------------------------------------- input

void PracticeGame::ClickContent(PixelPoint point) {
    auto ignore = [&](const std::string& why) {
        LogClick(LogKind::kIgnored, point, ClickTarget::kNothing, -1, -1, "", "ignored: " + why);
    };
    auto element = [&](int index, const std::string& what) {
        LogClick(LogKind::kClick, point, ClickTarget::kElement, -1, index, "",
                 "element " + std::to_string(index) + " " + what);
    };

    if (phase_ == Phase::kOver) {
        const ElementPlace* button = ElementAt(ElementIndex(state::kPlayAgainLarge));
        if (ElementArea(*button).Contains(point) || EndBannerBox().Contains(point)) {
            element(ElementIndex(state::kPlayAgainLarge), "play again");
            NewGame();
        } else {
            ignore("end screen");
        }
        return;
    }
    if (dialog_ != 0) {
        if (ElementArea(*ElementAt(dialog_)).Contains(point)) {
            element(dialog_, "dialog answered");
            CloseDialog();
        } else {
            ignore("dialog " + std::to_string(dialog_) + " is open");
        }
        return;
    }
    if (question_) {
        if (ElementArea(*ElementAt(ElementIndex(state::kExtend))).Contains(point)) {
            element(ElementIndex(state::kExtend), "extend");
            question_ = false;
            turnStartMs_ = nowMs_;
        } else if (ElementArea(*ElementAt(ElementIndex(state::kDontExtend))).Contains(point)) {
            element(ElementIndex(state::kDontExtend), "don't extend: turn lost");
            FinishPlayerTurn();
        } else {
            ignore("out-of-time question is open");
        }
        Advance(0);
        return;
    }
    const std::optional<int> cell = CellAt(point);
    if (!cell) {
        ignore("nothing there");
        return;
    }
    auto cellClick = [&](LogKind kind, const std::string& what) {
        LogClick(kind, point, ClickTarget::kCell, *cell, -1, "",
                 "cell " + CellName(*cell) + " " + what);
    };
    if (phase_ != Phase::kPlayerTurn || waitingPopup_) {
        cellClick(LogKind::kIgnored, "ignored: not the player's turn");
        return;
    }
    if (!settled_) {
        cellClick(LogKind::kIgnored, "ignored: grid not ready");
        return;
    }
    const bool armed = weapon_ != Weapon::kNone && !jammed_;
    bool open = false;
    for (int c : WeaponArea(armed ? weapon_ : Weapon::kNone, *cell))
        open = open || !target_[c].shot;
    if (!open) {
        cellClick(LogKind::kIgnored, "ignored: already shot");
        return;
    }
    cellClick(LogKind::kClick, "fired");
    FirePlayerShot(*cell);
    Advance(0);
}

void PracticeGame::ClickPopup(PopupKind kind, PixelPoint point) {
    const std::string title = PopupTitle(kind);
    if (!PopupOpen(kind)) {
        LogClick(LogKind::kIgnored, point, ClickTarget::kNothing, -1, -1, title,
                 "ignored: popup " + title + " is closed");
        return;
    }
    for (const auto& place : PopupButtons(kind)) {
        if (!place || !place->clickBox.Contains(point)) continue;
        std::string what;
        switch (place->button) {
            case PopupButton::kPlayAgain:
                what = "Play Again";
                break;
            case PopupButton::kYes:
                what = "Yes";
                break;
            case PopupButton::kNo:
                what = "No";
                break;
            case PopupButton::kStartGame:
                what = "Start Game";
                break;
        }
        LogClick(LogKind::kClick, point, ClickTarget::kPopupButton, -1, -1, title,
                 "popup " + title + " " + what);
        switch (place->button) {
            case PopupButton::kPlayAgain:
                playAgainPopup_ = false;
                if (phase_ == Phase::kOver) NewGame();
                break;
            case PopupButton::kYes:
            case PopupButton::kNo:
                joiningPopup_ = false;
                break;
            case PopupButton::kStartGame:
                waitingPopup_ = false;
                StartSetupStep();
                break;
        }
        Advance(0);
        return;
    }
    LogClick(LogKind::kIgnored, point, ClickTarget::kNothing, -1, -1, title,
             "ignored: popup " + title + " off its buttons");
}

void PracticeGame::ClosePopup(PopupKind kind) {
    if (!PopupOpen(kind)) return;
    LogEvent(std::string("popup ") + PopupTitle(kind) + " closed");
    switch (kind) {
        case PopupKind::kPlayAgain:
            playAgainPopup_ = false;
            break;
        case PopupKind::kJoiningPlayer:
            joiningPopup_ = false;
            break;
        case PopupKind::kWaitingForPlayer:
            waitingPopup_ = false;
            StartSetupStep();
            break;
    }
}

void PracticeGame::SetPointer(std::optional<PixelPoint> point) { pointer_ = point; }

void PracticeGame::Advance(std::uint32_t milliseconds) {
    nowMs_ += milliseconds;
    for (;;) {
        if (phase_ == Phase::kOpponentTurn && !Modal() && nowMs_ >= opponentDueMs_) {
            RunOpponentTurn();
            continue;
        }
        if (phase_ == Phase::kPlayerTurn && !settled_ &&
            nowMs_ >= turnStartMs_ + config_.turnSettleMs) {
            settled_ = true;
            continue;
        }
        if (phase_ == Phase::kPlayerTurn && settled_ && !Modal() && config_.turnTimeLimitMs > 0 &&
            nowMs_ >= turnStartMs_ + config_.turnTimeLimitMs) {
            question_ = true;
            LogEvent("out of time asked");
            continue;
        }
        break;
    }
}

void PracticeGame::Note(const std::string& text) { LogEvent(text); }

void PracticeGame::LogClick(LogKind kind, PixelPoint point, ClickTarget target, int cell,
                            int element, const std::string& popup, const std::string& text) {
    LogEntry entry;
    entry.kind = kind;
    entry.timeMs = nowMs_;
    entry.x = point.x;
    entry.y = point.y;
    entry.target = target;
    entry.cell = cell;
    entry.element = element;
    entry.popup = popup;
    entry.text = "click " + std::to_string(point.x) + "," + std::to_string(point.y) +
                 (popup.empty() ? "" : " in " + popup) + ": " + text;
    log_.Add(std::move(entry));
}

void PracticeGame::LogEvent(const std::string& text) {
    LogEntry entry;
    entry.kind = LogKind::kEvent;
    entry.timeMs = nowMs_;
    entry.text = text;
    log_.Add(std::move(entry));
}

}  // namespace practice
