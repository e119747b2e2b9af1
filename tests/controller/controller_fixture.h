#pragma once
// ControllerFixture: the main dialog with its play controller on a simulated desktop beside the
// practice table, on virtual time. It installs the desktop, opens the table and the dialog as a
// test asks, and puts everything back afterwards (the dialog before the table and the desktop).
// It holds the settings the dialog plays with, which a test changes as the options dialog would.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/sim_main_dialog.h"
#include "controller/sim_time.h"
#include "controller/status_text.h"
#include "controller/timer_ids.h"
#include "core/settings.h"
#include "engine/board.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "practice/game_config.h"
#include "practice/sim_host.h"
#include "resources/embedded_resources.h"
#include "screen/random.h"
#include "tests/practice/practice_fixture.h"

namespace controller::testing {

using platform::Point;
using platform::WindowHandle;
using practice::LogEntry;
using practice::LogKind;

class ControllerFixture : public ::testing::Test {
protected:
    static constexpr std::int32_t kScreenWidth = 1600;
    static constexpr std::int32_t kScreenHeight = 1300;
    static constexpr Point kDialogAt{1300, 40};

    ControllerFixture()
        : ControllerFixture(platform::sim::SimDesktopOptions{kScreenWidth, kScreenHeight}) {}
    // A desktop of the fixture's own making (more monitors, say).
    explicit ControllerFixture(const platform::sim::SimDesktopOptions& options)
        : desktop_(options), installed_(desktop_) {
        desktop_.SetResourceLoader(resources::LoadEmbeddedBitmap);
        // Every test's click points draw the same sequence.
        screen::SeedRandom(1);
    }

    ~ControllerFixture() override {
        engineTime_.Finish();
        dialog_.reset();
        table_.reset();
    }

    practice::SimPracticeTable& OpenTable(const practice::GameConfig& config) {
        practice::SimTableOptions options;
        options.game = config;
        return OpenTable(options);
    }
    practice::SimPracticeTable& OpenTable(const practice::SimTableOptions& options) {
        table_ = std::make_unique<practice::SimPracticeTable>(desktop_, options);
        return *table_;
    }
    // The dialog, its elapsed-time clock on the desktop's virtual clock.
    SimMainDialog& OpenDialog() {
        dialog_ = std::make_unique<SimMainDialog>(desktop_, kDialogAt,
                                                  engineTime_.MakeEngine(kEngineSeed), settings_);
        dialog_->Controller().SetSecondsClock(
            [this] { return static_cast<std::int64_t>(desktop_.Clock().Elapsed() / 1000); });
        return *dialog_;
    }
    // The table and the dialog, and time until the monitor reads the game.
    void OpenAndLocate(const practice::GameConfig& config = practice::QuietGameConfig(7)) {
        practice::SimTableOptions options;
        options.game = config;
        OpenAndLocate(options);
    }
    void OpenAndLocate(const practice::SimTableOptions& options) {
        OpenTable(options);
        OpenDialog();
        ASSERT_TRUE(PassUntil([this] { return Status() == kMonitoring; }, 20000))
            << "status: " << Status();
    }

    // Shoots every ship cell by hand: the game ends won.
    void FinishGameByHand() {
        engineTime_.Finish();
        for (int ship = 0; ship < practice::kShipCount; ++ship) {
            for (const int cell : practice::testing::ShipCells(Game(), ship)) {
                if (Game().TargetCell(cell).base == practice::CellBase::kWater) {
                    practice::testing::ClickCell(Game(), cell);
                }
            }
        }
        Table().Sync();
        ASSERT_EQ(Game().CurrentPhase(), practice::Phase::kOver);
    }

    // The table goes as when the user closes the browser window.
    void CloseTable() { table_.reset(); }
    bool HasTable() const { return table_ != nullptr; }

    SimMainDialog& Dialog() { return *dialog_; }
    PlayController& Loop() { return dialog_->Controller(); }
    practice::SimPracticeTable& Table() { return *table_; }
    practice::PracticeGame& Game() { return table_->Game(); }
    const std::string& Status() const { return dialog_->PaneText(kStatusPane); }

    void Pass(std::uint32_t milliseconds) { LetTimePass(desktop_, milliseconds, engineTime_); }
    // Lets time pass in 10 ms steps until `done` holds, at most `limitMs`; whether it held.
    template <typename Done>
    bool PassUntil(Done done, std::uint32_t limitMs) {
        for (std::uint32_t waited = 0; waited <= limitMs; waited += 10) {
            if (done()) return true;
            Pass(10);
        }
        return done();
    }
    std::uint64_t Now() const {
        return const_cast<platform::sim::SimDesktop&>(desktop_).Clock().Elapsed();
    }

    // The period of the dialog's timer `id` while it runs.
    std::optional<std::uint32_t> TimerPeriod(std::uint32_t id) const {
        for (const auto& timer : desktop_.ActiveTimers()) {
            if (timer.owner == dialog_->DialogWindow() && timer.id == id) return timer.period;
        }
        return std::nullopt;
    }

    // Clicks the table answered or ignored, from log entry `from` on.
    std::vector<LogEntry> TableClicks(std::size_t from = 0) const {
        std::vector<LogEntry> clicks;
        const std::vector<LogEntry>& entries = table_->Game().Log().Entries();
        for (std::size_t i = from; i < entries.size(); ++i) {
            if (entries[i].kind == LogKind::kClick || entries[i].kind == LogKind::kIgnored) {
                clicks.push_back(entries[i]);
            }
        }
        return clicks;
    }
    std::size_t LogSize() const { return table_->Game().Log().Entries().size(); }

    // A plain top-level window (it takes the foreground).
    WindowHandle PlainWindow(const std::string& title, const std::string& className,
                             const platform::WindowRect& rect) {
        platform::sim::WindowSpec window;
        window.title = title;
        window.className = className;
        window.rect = rect;
        return desktop_.CreateTopLevelWindow(window);
    }

    // The engine's base seed: the same decisions in every run.
    static constexpr std::uint64_t kEngineSeed = 11;
    // First in, last out: the engine computes on virtual time for as long as the fixture lives.
    EngineOnVirtualTime engineTime_;
    platform::sim::SimDesktop desktop_;
    platform::ScopedSystem installed_;
    // The user's settings for the dialog: the defaults unless a test changes them.
    SettingsRecord settings_;

private:
    std::unique_ptr<practice::SimPracticeTable> table_;
    std::unique_ptr<SimMainDialog> dialog_;
};

}  // namespace controller::testing
