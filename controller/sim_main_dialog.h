#pragma once
// SimMainDialog: the main dialog as a window of the simulated desktop, for the headless runner
// and the controller's tests. Like the real dialog it owns the engine (handed in), the game
// reader, the board display and the play controller (made in that order, destroyed in reverse), has
// the reader pass over its window, and starts the controller at the end of its initialisation. Its
// AutoPlay, Show Hint and Play Hint buttons are child windows that answer mouse clicks, so a test
// or the runner presses them as a user would; the panes and the AutoPlay look are kept as text.
// Repaints of the board display are posted and run when the desktop pumps messages.
//
// The creator owns it, and the settings it plays with, which the reader, the board display and the
// controller follow as the creator changes them (as the options dialog would); the desktop must
// be installed as the platform system and outlive it, as must the settings.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/board_display.h"
#include "controller/dialog_view.h"
#include "controller/play_controller.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "game/game_screen.h"
#include "platform/sim/sim_desktop.h"
#include "resources/app_ids.h"

namespace controller {

// Control ids of the three play buttons, as in the program's resources.
enum ControlId : int {
    kAutoPlayButton = IDC_AUTOPLAY,
    kShowHintButton = IDC_SHOW_HINT,
    kPlayHintButton = IDC_PLAY_HINT,
};

class SimMainDialog final : public DialogView {
public:
    using PaneObserver = std::function<void(int pane, const std::string& text)>;

    // A dialog of 227 x 328 pixels with its top-left corner at `topLeft`, always on top, playing
    // with `engine` (set up by the creator: its seed, where it computes) as `settings` say.
    SimMainDialog(platform::sim::SimDesktop& desktop, platform::Point topLeft,
                  std::unique_ptr<Engine> engine, const SettingsRecord& settings);
    SimMainDialog(const SimMainDialog&) = delete;
    SimMainDialog& operator=(const SimMainDialog&) = delete;
    ~SimMainDialog() override;

    Engine& TheEngine() { return *engine_; }
    game::GameScreen& Reader() { return *reader_; }
    BoardDisplay& Display() { return *display_; }
    PlayController& Controller() { return *controller_; }

    // The user moves the pointer onto the button and clicks it with the primary button.
    void UserClick(ControlId button);
    platform::WindowHandle ButtonWindow(ControlId button) const;

    const std::string& PaneText(int pane) const {
        return panes_.at(static_cast<std::size_t>(pane));
    }
    // Called whenever a pane's text changes.
    void SetPaneObserver(PaneObserver observer) { paneObserver_ = std::move(observer); }
    bool AutoPlayLook() const { return autoPlayLook_; }
    // Paints of the board display so far, and what the last one drew.
    std::uint64_t PaintCount() const { return paintCount_; }
    const std::vector<DrawOp>& LastPaint() const { return lastPaint_; }

    // ---- DialogView ----
    platform::WindowHandle DialogWindow() override { return window_; }
    platform::WindowHandle AutoPlayButton() override { return ButtonWindow(kAutoPlayButton); }
    void SetPaneText(int index, const std::string& text, bool redraw) override;
    void SetAutoPlayLook(bool on) override { autoPlayLook_ = on; }

private:
    void OnButtonInput(ControlId button, const platform::sim::InputEvent& event);
    void PaintDisplay();

    platform::sim::SimDesktop& desktop_;
    platform::WindowHandle window_ = platform::kNoWindow;
    std::array<platform::WindowHandle, 3> buttons_{};
    std::array<bool, 3> pressed_{};
    std::array<std::string, 5> panes_;
    PaneObserver paneObserver_;
    bool autoPlayLook_ = false;
    bool paintPosted_ = false;
    std::uint64_t paintCount_ = 0;
    std::vector<DrawOp> lastPaint_;
    std::shared_ptr<bool> alive_;

    const SettingsRecord& settings_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<game::GameScreen> reader_;
    std::unique_ptr<BoardDisplay> display_;
    std::unique_ptr<PlayController> controller_;
};

}  // namespace controller
