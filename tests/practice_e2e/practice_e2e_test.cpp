// End-to-end check of the game reader on the practice table as a real Windows program (Wine on
// Xvfb in CI): starts Practice.exe with a fixed seed and every dialog and popup switched on, and
// plays a whole game as Zentrel does: a GameScreen reads the page in reading passes (location,
// popups, elements, board) and every click goes through its PlayMoves, answering the dialogs and
// popups it reads and shooting every cell in reading order. Then it checks Practice.exe's log
// against what it did: the game ended, every shot it made is a shot and no other click went
// nowhere, and the tokens and score read off the end screen are the ones the table wrote; and
// that Play Again starts a fresh game. Every wait is bounded. Prints each failure and
// "N passed, N failed"; exits non-zero on any failure.
//
// Usage: zentrel_practice_e2e_test [path\to\Practice.exe]
// (default: the build tree's practice\win32\Practice.exe beside this program's folder).

#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"
#include "engine/board.h"
#include "engine/engine.h"
#include "engine/state_positions.h"
#include "game/game_page.h"
#include "game/game_screen.h"
#include "game/location_state.h"
#include "platform/system.h"
#include "platform/win32/win32_system.h"
#include "practice/page_layout.h"
#include "screen/message_wait.h"
#include "screen/window_finder.h"
#include "tests/practice_e2e/practice_harness.h"
#include "tests/win32/check.h"

namespace {

using namespace e2e;
using platform::WindowHandle;

constexpr char kBrowserTitle[] = "Battleship - Practice Table";
constexpr char kBrowserClass[] = "Chrome_WidgetWin_1";
constexpr char kContentClass[] = "Chrome_RenderWidgetHostHWND";

constexpr std::uint32_t kWindowWaitMs = 60 * 1000;
// A click that the table has not logged by then never arrived. (Generous: a click counted lost
// is sent again, so one merely late on a loaded machine would be played twice.)
constexpr std::uint32_t kClickLogWaitMs = 10000;
// What a click changed must be on the screen by then; a wait that succeeds returns at once.
constexpr std::uint32_t kRepaintWaitMs = 10000;
// A popup is clicked only once it has been on show this long: when Wine hands its windows to a
// window manager, a window that has just appeared may not take clicks yet, and the click goes
// to the window below it (seen on Xvfb with no manager running).
constexpr std::uint32_t kPopupSettleMs = 300;
// Clicks swallowed on their way (a known trait of Wine without a window manager right after a
// window closes) are sent again; more than this many means input is broken.
constexpr int kMaxLostClicks = 6;
constexpr std::size_t kFleetBars[] = {state::kShip4First,  state::kShip3First, state::kShip3Second,
                                      state::kShip4Second, state::kShip2,      state::kShip5};

// ---------------------------------------------------------------- Zentrel's reader and clicks

// A click sent through PlayMoves and what the table logged for it (nothing when it never
// arrived).
struct SentClick {
    WindowHandle window = platform::kNoWindow;
    screen::Rect box;  // window coordinates, right and bottom exclusive as ClickAt takes them
    std::optional<LoggedClick> logged;
    std::size_t logLine = 0;  // the logged click's line in the table's log
    // What ClickAt saw: the point aimed at, the pointer read back before the press, the
    // window's rectangle when aimed and before the press.
    screen::ClickResult click;
};

std::string RectText(const std::optional<platform::WindowRect>& r) {
    if (!r) return "none";
    return "(" + std::to_string(r->left) + ", " + std::to_string(r->top) + ")-(" +
           std::to_string(r->right) + ", " + std::to_string(r->bottom) + ")";
}
std::string PointText(const std::optional<platform::Point>& p) {
    if (!p) return "none";
    return "(" + std::to_string(p->x) + ", " + std::to_string(p->y) + ")";
}
// Enough of a click's way to name the cause when it went astray.
std::string ClickStory(const screen::ClickResult& click) {
    return "aimed at " + PointText(click.aimed) + " on the screen; the window " +
           RectText(click.windowAtAim) + " when aimed, " + RectText(click.windowAtPress) +
           " before the press; the pointer at " + PointText(click.pointer) + " before the press";
}

// The game as Zentrel sees it: one GameScreen reads the page in reading passes, and every click
// goes through its PlayMoves with auto-play on, as the controller would send it.
class Zentrel {
public:
    // Plays as auto-play does: the reader follows flags with auto-play on.
    Zentrel(platform::System& os, PracticeLog& log) : os_(os), log_(log), screen_(settings_) {
        flags_.autoPlay = true;
        screen_.FollowControllerFlags(&flags_);
    }

    // Reads the page until the game area is located (the search visits one region a pass).
    bool Find() {
        return WaitFor(kWindowWaitMs, [&] {
            if (!Read()) return false;
            // A pass that finds a popup goes on reading it; the page is in the window located.
            browser_ = screen_.Location().LastGameWindow;
            content_ = screen::FindChildWindowByClass(browser_, kContentClass, true);
            return content_ != platform::kNoWindow;
        });
    }
    WindowHandle Browser() const { return browser_; }
    WindowHandle Content() const { return content_; }

    // One reading pass; true when the game area is located.
    bool Read() {
        state_ = screen_.Read().flags;
        return screen_.IsGameAreaLocated();
    }
    bool Shows(std::size_t position) const { return state_.IsSet(position); }
    bool MyTurn() const {
        return Shows(state::kGridReady) && Shows(state::kTurnFirst) && Shows(state::kTurnSecond);
    }
    // Whether the last pass read the popup window rather than the page.
    bool ReadPopup() const { return screen_.GameWindow() != browser_; }
    bool CellShot(int cell) const {
        const Board& board = screen_.LastBoard();
        if (board.size() != kBoardSquares) return false;
        const Cell& s = board[static_cast<std::size_t>(cell)];
        return s.hit || s.miss;
    }
    std::size_t BoardSize() const { return screen_.LastBoard().size(); }
    // A point of the page at an offset from the anchor (window coordinates).
    platform::Point FromAnchor(int dx, int dy) const {
        return {screen_.OriginX() + dx, screen_.OriginY() + dy};
    }
    game::GameScreen& Screen() { return screen_; }

    // Where content coordinates start in the browser window.
    platform::Point ContentOffset() const {
        const auto outer = os_.WindowRectOf(browser_);
        const auto content = os_.WindowRectOf(content_);
        if (!outer || !content) return {};
        return {content->left - outer->left, content->top - outer->top};
    }

    // Plays one action through PlayMoves and waits for the table to log the click (see Send).
    SentClick Play(const Action& action) {
        screen::Rect box;
        if (action.kind == Action::Kind::kFire) {
            const platform::Point shot = screen_.CellClickPoint(action.cell);
            box = {shot.x - 3, shot.y - 3, shot.x + 3, shot.y + 3};
        } else {
            box = screen_.Element(action.element);
        }
        return Send(box, Describe(action), [&] { return screen_.PlayMoves(action); });
    }
    // A click around `at` (window coordinates), where no action of the game points: the
    // clicker's own way, with the window's rectangle as the pass read it, but past the gate.
    SentClick ClickNear(platform::Point at) {
        const screen::Rect box{at.x - 3, at.y - 3, at.x + 3, at.y + 3};
        return Send(box, "an empty spot", [&] {
            screen::ClickConditions conditions;
            conditions.windowRect = os_.WindowRectOf(screen_.GameWindow());
            const screen::ClickResult click =
                screen::ClickAt(screen_.GameWindow(), box.left, box.top, box.right, box.bottom,
                                screen::kPrimaryButton, true, 20, 0, conditions);
            lastDirectClick_ = click;
            switch (click.outcome) {
                case screen::ClickOutcome::kWindowMoved:
                    return game::ClickRefusal::kPageMoved;
                case screen::ClickOutcome::kPointerMoved:
                    return game::ClickRefusal::kPointerMoved;
                default:
                    return game::ClickRefusal::kNone;
            }
        });
    }

    static std::string Describe(const Action& action) {
        if (action.kind == Action::Kind::kFire)
            return "a shot at cell " + std::to_string(action.cell);
        return "element " + std::to_string(action.element);
    }

    // Sends one click (`click` answers why it was held back) and waits for the table to log it.
    // The game window is brought to the front first, as the controller keeps it. A click that
    // never shows in the log counts as lost.
    template <typename Click>
    SentClick Send(const screen::Rect& box, const std::string& what, Click sendClick) {
        SentClick sent;
        sent.window = screen_.GameWindow();
        sent.box = box;
        lastDirectClick_.reset();
        if (!screen_.IsGameInFront()) {
            screen_.BringGameToFront();
            WaitFor(kRepaintWaitMs, [&] { return screen_.IsGameInFront(); });
        }
        CHECK(screen_.IsGameInFront());
        log_.Refresh();
        const int before = log_.CountClicks();
        const game::ClickRefusal refusal = sendClick();
        sent.click = lastDirectClick_ ? *lastDirectClick_ : screen_.LastClick();
        if (refusal == game::ClickRefusal::kPageMoved ||
            refusal == game::ClickRefusal::kPointerMoved) {
            // The page or the pointer moved between the reading and the press: no button went
            // down, and the page is read again, as auto-play does.
            ++clicksHeldBack_;
            Note("a click for %s was held back: %s", what.c_str(), ClickStory(sent.click).c_str());
            history_.push_back(sent);
            return sent;
        }
        CHECK(refusal == game::ClickRefusal::kNone);
        ++clicksSent_;
        WaitFor(kClickLogWaitMs, [&] {
            log_.Refresh();
            return log_.CountClicks() > before;
        });
        int seen = 0;
        for (std::size_t i = 0; i < log_.Lines().size(); ++i) {
            const auto click = ParseClick(log_.Lines()[i]);
            if (click && seen++ == before) {
                sent.logged = click;
                sent.logLine = i;
            }
        }
        if (!sent.logged) {
            ++lostClicks_;
            Note("a click for %s was not logged; the page is read again", what.c_str());
        }
        history_.push_back(sent);
        return sent;
    }

    // Whether the popup window read last has been on show long enough to be clicked.
    bool PopupSettled() {
        std::erase_if(popupsSeen_, [&](const auto& seen) { return !os_.IsWindow(seen.first); });
        const std::uint32_t firstSeen =
            popupsSeen_.emplace(screen_.GameWindow(), ::GetTickCount()).first->second;
        return ::GetTickCount() - firstSeen >= kPopupSettleMs;
    }
    bool PopupOpen(std::string_view title) const {
        return screen::FindTopWindowByTitle(std::string(title), false, true, true) !=
               platform::kNoWindow;
    }

    // Whether the table logged the end of a game after log line `line`.
    bool GameOverLoggedAfter(std::size_t line) {
        log_.Refresh();
        return log_.Find("game over:", line + 1) >= 0;
    }
    // Whether the last pass saw the game's end: the end screen, or a popup (Play Again) over it.
    bool SawGameEnd() const { return ReadPopup() || Shows(state::kPlayAgainLarge); }

    // What the last pass saw and the table's last log line, for a wait that ran out.
    std::string Describe() {
        log_.Refresh();
        std::string seen = screen_.IsGameAreaLocated() ? "game area located" : "no game area";
        seen += ReadPopup() ? "; read a popup window" : "; read the page";
        seen += MyTurn() ? "; the player's turn" : "; not the player's turn";
        if (Shows(state::kPlayAgainLarge)) seen += "; the end screen";
        seen += "; board of " + std::to_string(screen_.LastBoard().size()) + " squares";
        if (!log_.Lines().empty()) seen += "; the table's last log line: " + log_.Lines().back();
        return seen;
    }

    int LostClicks() const { return lostClicks_; }
    int ClicksHeldBack() const { return clicksHeldBack_; }
    int ClicksSent() const { return clicksSent_; }
    const std::vector<SentClick>& History() const { return history_; }

private:
    platform::System& os_;
    PracticeLog& log_;
    game::ControllerFlags flags_;
    // The settings of a fresh installation, which the reader follows.
    const SettingsRecord settings_;
    game::GameScreen screen_;
    StateString state_;
    WindowHandle browser_ = platform::kNoWindow;
    WindowHandle content_ = platform::kNoWindow;
    int clicksSent_ = 0;
    int lostClicks_ = 0;
    int clicksHeldBack_ = 0;
    std::vector<SentClick> history_;
    // What the last click past PlayMoves (ClickNear) saw; none for a click through PlayMoves.
    std::optional<screen::ClickResult> lastDirectClick_;
    // When each popup window was first seen open.
    std::map<WindowHandle, std::uint32_t> popupsSeen_;
};

// ---------------------------------------------------------------- playing

enum class View { kWaiting, kAnswered, kMyTurn, kEnd };

// The player's moves and what they expect of the log.
struct Play {
    std::vector<int> firedCells;  // cell clicks the log answered "fired"
    int deliberateIgnored = 0;    // clicks sent where the table must refuse them
    int dialogsAnswered = 0;
    int popupsAnswered = 0;
    int questionsAnswered = 0;
};

struct PopupButton {
    std::size_t position;
    std::string_view title;
};
constexpr PopupButton kPopupButtons[] = {
    {state::kPlayAgainPopup, game::kPlayAgainTitle},
    {state::kJoiningYes, game::kJoiningPlayerTitle},
    {state::kJoiningNo, game::kJoiningPlayerTitle},
    {state::kStartGame, game::kWaitingForPlayerTitle},
};
constexpr std::size_t kDialogButtons[] = {state::kDialogOkay,      state::kDialogNa,
                                          state::kDialogOkayLower, state::kDialogFire,
                                          state::kDialogAl,        state::kDialogAutoDeploy};

// Clicks the popup's button that the last pass found; once the click is logged, the window
// must go.
void AnswerPopup(Zentrel& zentrel, Play& play, const PopupButton& button) {
    const SentClick sent = zentrel.Play(Action::Click(button.position));
    if (!sent.logged) return;
    CHECK_EQ(sent.logged->popup, std::string(button.title));
    if (!CHECK(!sent.logged->ignored)) Note("refused: %s", ClickStory(sent.click).c_str());
    ++play.popupsAnswered;
    Note("answered popup \"%s\": %s", std::string(button.title).c_str(), sent.logged->what.c_str());
    CHECK(WaitFor(kRepaintWaitMs, [&] { return !zentrel.PopupOpen(button.title); }));
}

// Reads the page once and answers what asks for an answer: a popup, an in-page dialog, the
// out-of-time question. Says whether it is the player's turn or the game has ended.
View AnswerPage(Zentrel& zentrel, Play& play, bool endOnPlayAgainPopup) {
    if (!zentrel.Read()) return View::kWaiting;
    if (zentrel.ReadPopup()) {
        for (const PopupButton& button : kPopupButtons) {
            if (!zentrel.Shows(button.position)) continue;
            if (button.position == state::kPlayAgainPopup && endOnPlayAgainPopup) {
                return View::kEnd;
            }
            if (!zentrel.PopupSettled()) return View::kWaiting;
            AnswerPopup(zentrel, play, button);
            return View::kAnswered;
        }
        return View::kWaiting;  // not painted yet
    }
    if (zentrel.Shows(state::kPlayAgainLarge)) return View::kEnd;

    for (const std::size_t position : kDialogButtons) {
        if (!zentrel.Shows(position)) continue;
        const SentClick sent = zentrel.Play(Action::Click(position));
        if (!sent.logged) return View::kAnswered;
        if (!CHECK(!sent.logged->ignored)) Note("refused: %s", ClickStory(sent.click).c_str());
        ++play.dialogsAnswered;
        Note("answered dialog %zu: %s", position, sent.logged->what.c_str());
        CHECK(WaitFor(kRepaintWaitMs, [&] { return zentrel.Read() && !zentrel.Shows(position); }));
        return View::kAnswered;
    }

    if (zentrel.Shows(state::kExtend)) {
        const SentClick sent = zentrel.Play(Action::Click(state::kExtend));
        if (!sent.logged) return View::kAnswered;
        if (!CHECK(!sent.logged->ignored)) Note("refused: %s", ClickStory(sent.click).c_str());
        ++play.questionsAnswered;
        Note("answered the out-of-time question: %s", sent.logged->what.c_str());
        CHECK(WaitFor(kRepaintWaitMs,
                      [&] { return zentrel.Read() && !zentrel.Shows(state::kExtend); }));
        return View::kAnswered;
    }

    return zentrel.MyTurn() ? View::kMyTurn : View::kWaiting;
}

// Fires at the first cell, in reading order, that the board shows unshot; waits until the page
// shows the shot. False when the board offers no unshot cell.
bool ShootNextCell(Zentrel& zentrel, Play& play) {
    if (zentrel.BoardSize() != kBoardSquares) return true;  // a partial read: read again
    int target = -1;
    for (int cell = 0; cell < 100 && target < 0; ++cell) {
        if (!zentrel.CellShot(cell)) target = cell;
    }
    if (target < 0) return false;
    const SentClick sent = zentrel.Play(Action::Fire(target));
    if (!sent.logged) return true;
    CHECK_EQ(sent.logged->cell, target);
    if (!CHECK(!sent.logged->ignored)) {
        Note("shot at cell %d refused: %s", target, sent.logged->what.c_str());
        return true;
    }
    play.firedCells.push_back(target);
    // The page shows the shot, unless the opponent's reply ended the game before the page was
    // read: then the end screen (or the Play Again popup over it) is what a user sees.
    CHECK(WaitFor(
        kRepaintWaitMs,
        [&] {
            const bool located = zentrel.Read();
            if (located && !zentrel.ReadPopup() && zentrel.CellShot(target)) return true;
            return zentrel.GameOverLoggedAfter(sent.logLine) && zentrel.SawGameEnd();
        },
        [&] {
            return "cell " + std::to_string(target) + " not shown shot; " + zentrel.Describe();
        }));
    return true;
}

// Sends a click that the table must refuse and checks that it logged it so.
template <typename Send>
void ClickExpectingRefusal(Play& play, const char* reason, Send send) {
    check::Section section(std::string("deliberate click: ") + reason);
    for (int attempt = 0; attempt < kMaxLostClicks; ++attempt) {
        const SentClick sent = send();
        if (!sent.logged) continue;
        ++play.deliberateIgnored;
        CHECK(sent.logged->ignored);
        CHECK(sent.logged->what.find(reason) != std::string::npos);
        Note("deliberate click logged: %s", sent.logged->what.c_str());
        return;
    }
    check::Record(false, "the deliberate click never arrived", __FILE__, __LINE__);
}

// Plays until the end screen (or the Play Again popup) shows. Before the first shot it fires at
// an empty part of the page, and after it at the cell just shot, both of which must be refused.
bool PlayGame(Zentrel& zentrel, Play& play) {
    bool emptyClickDone = false;
    bool repeatClickDone = false;
    while (!OutOfTime() && zentrel.LostClicks() <= kMaxLostClicks) {
        const View view = AnswerPage(zentrel, play, true);
        if (view == View::kEnd) return true;
        if (view != View::kMyTurn) {
            if (view == View::kWaiting) screen::WaitPumpingMessages(kPollMs);
            continue;
        }
        if (!emptyClickDone) {
            emptyClickDone = true;
            // Left of the grid, below the turn lights: nothing of the game is there.
            ClickExpectingRefusal(play, "nothing there",
                                  [&] { return zentrel.ClickNear(zentrel.FromAnchor(-260, 410)); });
            continue;
        }
        if (!repeatClickDone && !play.firedCells.empty()) {
            repeatClickDone = true;
            ClickExpectingRefusal(play, "already shot", [&] {
                return zentrel.Play(Action::Fire(play.firedCells.front()));
            });
            continue;
        }
        if (!ShootNextCell(zentrel, play)) {
            check::Record(false, "no unshot cell left before the game ended", __FILE__, __LINE__);
            return false;
        }
    }
    return false;
}

// ---------------------------------------------------------------- checks of the log

// Every click that the table logged landed inside the square the player aimed at.
void CheckClicksLandedWhereAimed(const Zentrel& zentrel, platform::Point contentOffset) {
    check::Section section("clicks landed where aimed");
    for (const SentClick& sent : zentrel.History()) {
        if (!sent.logged) continue;
        // Content clicks are logged in content coordinates, popup clicks in window ones.
        const platform::Point shift =
            sent.logged->popup.empty() ? contentOffset : platform::Point{0, 0};
        const int x = sent.logged->x + shift.x;
        const int y = sent.logged->y + shift.y;
        // One pixel of slack: the absolute pointer move rounds to the screen's grid.
        const bool inside = x >= sent.box.left - 1 && x <= sent.box.right &&
                            y >= sent.box.top - 1 && y <= sent.box.bottom;
        if (!CHECK(inside)) {
            Note("logged (%d, %d) outside the box (%d, %d)-(%d, %d); %s", x, y, sent.box.left,
                 sent.box.top, sent.box.right, sent.box.bottom, ClickStory(sent.click).c_str());
        }
    }
}

void CheckFirstGameLog(const PracticeLog& log, const Play& play, int gameOverLine) {
    check::Section section("log of the first game");
    const std::vector<std::string>& lines = log.Lines();
    CHECK_EQ(log.Find("new game"), 0);
    CHECK(log.Find("game starts") > 0);
    CHECK(gameOverLine > 0);
    if (gameOverLine <= 0) return;

    // Only one game ended, and only after the player's clicks of that game.
    CHECK_EQ(log.Find("game over:", static_cast<std::size_t>(gameOverLine) + 1), -1);
    std::vector<int> fired;
    int ignored = 0;
    for (int i = 0; i < gameOverLine; ++i) {
        const auto click = ParseClick(lines[i]);
        if (!click) continue;
        if (click->ignored) {
            ++ignored;
            Note("refused click in the log: %s", TextOf(lines[i]).c_str());
        } else if (click->cell >= 0) {
            fired.push_back(click->cell);
        }
    }
    CHECK(fired == play.firedCells);
    CHECK_EQ(ignored, play.deliberateIgnored);

    const auto over = ParseGameOver(lines[gameOverLine]);
    CHECK(over.has_value());
    if (!over) return;
    Note("game over: %s after %d shots, tokens %d, score %d", over->won ? "won" : "lost",
         over->shots, over->tokens, over->score);
    CHECK_EQ(over->shots, static_cast<int>(play.firedCells.size()));
    CHECK(over->tokens >= 0);
    CHECK(over->score >= 0);
    // A won game pays at least the winner's tokens.
    if (over->won) {
        CHECK(over->tokens >= 20);
        CHECK(over->score > 0);
    }
}

// ---------------------------------------------------------------- the run

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string DefaultPracticeExe() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return FolderOf(std::string(path, length)) + "..\\..\\practice\\win32\\Practice.exe";
}

// A fresh folder for the log under the user's temporary folder; removed at the end.
class TempFolder {
public:
    TempFolder() {
        char base[MAX_PATH] = {};
        const DWORD length = ::GetTempPathA(MAX_PATH, base);
        // Wine hands out the same process ids again after every restart of its server, and a
        // run that was killed left its folder behind: a name that is taken is passed over.
        const std::string stem = std::string(base, length) + "zentrel-practice-e2e-" +
                                 std::to_string(::GetCurrentProcessId()) + "-";
        for (int attempt = 0; attempt < 1000 && !made_; ++attempt) {
            path_ = stem + std::to_string(attempt);
            made_ = ::CreateDirectoryA(path_.c_str(), nullptr) != 0;
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        for (const std::string& file : files_) ::DeleteFileA(file.c_str());
        if (made_) ::RemoveDirectoryA(path_.c_str());
    }
    bool Made() const { return made_; }
    std::string File(const std::string& name) {
        files_.push_back(path_ + "\\" + name);
        return files_.back();
    }

private:
    std::string path_;
    bool made_ = false;
    std::vector<std::string> files_;
};

void PrintLogTail(const PracticeLog& log) {
    const std::vector<std::string>& lines = log.Lines();
    const std::size_t from = lines.size() > 40 ? lines.size() - 40 : 0;
    std::printf("---- last lines of %s\n", log.Path().c_str());
    for (std::size_t i = from; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
    std::printf("----\n");
}

void Run(platform::System& os, const std::string& exe) {
    TempFolder folder;
    if (!CHECK(folder.Made())) return;
    PracticeLog log(folder.File("practice.log"));

    // Every moment shows its dialog and popup; the seed fixes the fleets and the chances.
    const std::string commandLine = "\"" + exe +
                                    "\" --seed 7 --popups always --dialogs always"
                                    " --opponent-ms 150 --log \"" +
                                    log.Path() + "\"";
    PracticeProcess process;
    Note("starting %s", commandLine.c_str());
    if (!CHECK(process.Start(commandLine))) return;

    Zentrel zentrel(os, log);
    {
        check::Section section("the table's windows");
        if (!CHECK(zentrel.Find())) return;
        Note("found the game area at (%d, %d) of the table's window", zentrel.Screen().OriginX(),
             zentrel.Screen().OriginY());
        CHECK_EQ(os.ClassName(zentrel.Browser(), 256), std::string(kBrowserClass));
        CHECK_EQ(os.WindowTitle(zentrel.Browser(), 256), std::string(kBrowserTitle));
        const auto client = os.ClientRectOf(zentrel.Content());
        CHECK(client && client->right - client->left == practice::kContentWidth &&
              client->bottom - client->top == practice::kContentHeight);
    }
    HWND browser = reinterpret_cast<HWND>(zentrel.Browser());
    const platform::Point contentOffset = zentrel.ContentOffset();

    Play play;
    {
        check::Section section("first game");
        CHECK(PlayGame(zentrel, play));
        Note("the game ended after %zu shots; %d dialogs, %d popups, %d questions answered",
             play.firedCells.size(), play.dialogsAnswered, play.popupsAnswered,
             play.questionsAnswered);
    }

    // The log's account of the game.
    int gameOverLine = -1;
    CHECK(WaitFor(kRepaintWaitMs, [&] {
        log.Refresh();
        gameOverLine = log.Find("game over:");
        return gameOverLine >= 0;
    }));
    CheckFirstGameLog(log, play, gameOverLine);

    {
        // A reading pass reads a popup whenever one is open, so the page's end screen shows only
        // once the popups are gone: the Play Again popup is closed as a user would close it, and
        // the others are answered.
        check::Section section("the end screen");
        const WindowHandle playAgain =
            screen::FindTopWindowByTitle(std::string(game::kPlayAgainTitle), false, true, true);
        if (playAgain != platform::kNoWindow) {
            ::PostMessageA(reinterpret_cast<HWND>(playAgain), WM_CLOSE, 0, 0);
            CHECK(
                WaitFor(kRepaintWaitMs, [&] { return !zentrel.PopupOpen(game::kPlayAgainTitle); }));
        }
        bool endScreen = false;
        while (!endScreen && !OutOfTime() && zentrel.LostClicks() <= kMaxLostClicks) {
            const View view = AnswerPage(zentrel, play, true);
            endScreen = view == View::kEnd && !zentrel.ReadPopup();
            if (view == View::kWaiting) screen::WaitPumpingMessages(kPollMs);
        }
        CHECK(endScreen);
        const auto over = gameOverLine >= 0
                              ? ParseGameOver(log.Lines()[static_cast<std::size_t>(gameOverLine)])
                              : std::nullopt;
        if (endScreen && over) {
            const int tokens = zentrel.Screen().ReadGameTokens();
            const int score = zentrel.Screen().ReadGameScore();
            Note("read tokens %d and score %d off the end screen", tokens, score);
            CHECK_EQ(tokens, over->tokens);
            CHECK_EQ(score, over->score);
        }
    }

    {
        check::Section section("play again");
        log.Refresh();
        const std::size_t linesBefore = log.Lines().size();
        bool clicked = false;
        for (int attempt = 0; attempt <= kMaxLostClicks && !clicked && !OutOfTime(); ++attempt) {
            const SentClick sent = zentrel.Play(Action::Click(state::kPlayAgainLarge));
            clicked = sent.logged && !sent.logged->ignored;
        }
        CHECK(clicked);
        log.Refresh();
        const int newGame = log.Find("new game", linesBefore);
        CHECK(newGame > 0);
        Note("clicked Play Again; the log %s a new game", newGame > 0 ? "shows" : "does not show");

        // The new game comes to the player's first turn with a fresh grid and the whole fleet.
        // The table logs the click before it repaints, so the end screen may still be what a
        // user sees for a while; only an end screen that outlasts a repaint's wait is wrong.
        const std::uint32_t clickedAt = ::GetTickCount();
        bool myTurn = false;
        while (!myTurn && !OutOfTime() && zentrel.LostClicks() <= kMaxLostClicks) {
            const View view = AnswerPage(zentrel, play, false);
            if (view == View::kEnd) {
                const std::uint32_t waited = ::GetTickCount() - clickedAt;
                if (waited < kRepaintWaitMs) {
                    screen::WaitPumpingMessages(kPollMs);
                    continue;
                }
                Note("the end screen still shows %u ms after Play Again; saw: %s", waited,
                     zentrel.Describe().c_str());
                check::Record(false, "the end screen stays after Play Again", __FILE__, __LINE__);
                break;
            }
            myTurn = view == View::kMyTurn;
            if (view == View::kWaiting) screen::WaitPumpingMessages(kPollMs);
        }
        CHECK(myTurn);
        log.Refresh();
        CHECK(newGame > 0 && log.Find("game starts", static_cast<std::size_t>(newGame)) > newGame);
        CHECK_EQ(zentrel.BoardSize(), kBoardSquares);
        int shotCells = 0;
        for (int cell = 0; cell < 100; ++cell) shotCells += zentrel.CellShot(cell) ? 1 : 0;
        CHECK_EQ(shotCells, 0);
        for (const std::size_t bar : kFleetBars) CHECK(zentrel.Shows(bar));
    }

    CheckClicksLandedWhereAimed(zentrel, contentOffset);
    Note("%d clicks sent, %d of them lost on the way; %d held back before the press",
         zentrel.ClicksSent(), zentrel.LostClicks(), zentrel.ClicksHeldBack());
    CHECK(zentrel.LostClicks() <= kMaxLostClicks);
    CHECK(!OutOfTime());

    CHECK(!process.Exited());
    CHECK(process.Stop(browser));
    Note("Practice.exe closed");
    if (check::State().failed > 0) {
        log.Refresh();
        PrintLogTail(log);
    }
}

}  // namespace

int main(int argc, char** argv) {
    platform::win32::Win32System os;
    platform::ScopedSystem installed(os);
    Run(os, argc > 1 ? argv[1] : DefaultPracticeExe());
    return check::Summary();
}
