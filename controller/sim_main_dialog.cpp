#include "controller/sim_main_dialog.h"

#include "platform/system.h"

namespace controller {
namespace {

constexpr std::int32_t kDialogWidth = 227;
constexpr std::int32_t kDialogHeight = 328;
// The board display's control, in dialog pixels.
constexpr std::int32_t kDisplayWidth = 220;
constexpr std::int32_t kDisplayHeight = 180;
constexpr std::int32_t kButtonWidth = 100;
constexpr std::int32_t kButtonHeight = 34;

struct ButtonPlace {
    ControlId id;
    const char* title;
    platform::Point at;  // dialog pixels
};
constexpr ButtonPlace kButtons[] = {
    {kAutoPlayButton, "AutoPlay", {116, 233}},
    {kShowHintButton, "Show Hint", {12, 233}},
    {kPlayHintButton, "Play Hint", {12, 268}},
};

std::size_t Slot(ControlId button) {
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        if (kButtons[i].id == button) return i;
    }
    return 0;
}

}  // namespace

SimMainDialog::SimMainDialog(platform::sim::SimDesktop& desktop, platform::Point topLeft,
                             std::unique_ptr<Engine> engine, const SettingsRecord& settings)
    : desktop_(desktop), alive_(std::make_shared<bool>(true)), settings_(settings) {
    platform::sim::WindowSpec window;
    window.title = "Zentrel";
    window.className = "#32770";
    window.rect = {topLeft.x, topLeft.y, topLeft.x + kDialogWidth, topLeft.y + kDialogHeight};
    window.alwaysOnTop = true;
    window.background = platform::Rgb(40, 44, 52);
    window_ = desktop_.CreateTopLevelWindow(window);
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        platform::sim::WindowSpec button;
        button.title = kButtons[i].title;
        button.className = "Button";
        button.rect = {kButtons[i].at.x, kButtons[i].at.y, kButtons[i].at.x + kButtonWidth,
                       kButtons[i].at.y + kButtonHeight};
        button.background = platform::Rgb(200, 200, 200);
        const ControlId id = kButtons[i].id;
        button.onInput = [this, id](const platform::sim::InputEvent& event) {
            OnButtonInput(id, event);
        };
        buttons_[i] = desktop_.CreateChildWindow(window_, button);
    }

    engine_ = std::move(engine);
    reader_ = std::make_unique<game::GameScreen>(settings_);
    // The reader passes over this window when it looks for the game.
    reader_->SkipOwnWindow(window_);
    display_ = std::make_unique<BoardDisplay>(settings_);
    controller_ = std::make_unique<PlayController>(*engine_, *reader_, *display_, *this, settings_);

    // WM_PAINT comes when the message queue has nothing else: a posted paint, once per batch
    // of invalidations.
    display_->SetInvalidate([this, alive = std::weak_ptr<bool>(alive_)] {
        if (paintPosted_) return;
        paintPosted_ = true;
        desktop_.PostTask([this, alive] {
            if (alive.expired()) return;
            paintPosted_ = false;
            PaintDisplay();
        });
    });
    controller_->Start();
}

SimMainDialog::~SimMainDialog() {
    alive_.reset();
    controller_.reset();
    display_.reset();
    reader_.reset();
    engine_.reset();
    desktop_.DestroyWindow(window_);
}

platform::WindowHandle SimMainDialog::ButtonWindow(ControlId button) const {
    return buttons_[Slot(button)];
}

void SimMainDialog::UserClick(ControlId button) {
    const std::optional<platform::WindowRect> rect = desktop_.WindowRectOf(ButtonWindow(button));
    if (!rect) return;
    desktop_.UserMovePointer({(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2});
    desktop_.UserPressButton(platform::sim::MouseButton::kLeft);
    desktop_.UserReleaseButton(platform::sim::MouseButton::kLeft);
}

// A button's command comes when the primary button goes up over the button it went down on.
void SimMainDialog::OnButtonInput(ControlId button, const platform::sim::InputEvent& event) {
    if (event.button != platform::sim::MouseButton::kLeft) return;
    bool& pressed = pressed_[Slot(button)];
    if (event.kind == platform::sim::InputKind::kButtonDown) {
        pressed = true;
        return;
    }
    if (event.kind != platform::sim::InputKind::kButtonUp || !pressed) return;
    pressed = false;
    // While auto-play is on the two hint buttons are disabled.
    const bool enabled = button == kAutoPlayButton || !autoPlayLook_;
    if (!enabled) return;
    switch (button) {
        case kAutoPlayButton:
            controller_->OnAutoPlay();
            break;
        case kShowHintButton:
            controller_->OnShowHint();
            break;
        case kPlayHintButton:
            controller_->OnPlayHint();
            break;
    }
}

void SimMainDialog::SetPaneText(int index, const std::string& text, bool /*redraw*/) {
    if (index < 0 || index >= static_cast<int>(panes_.size())) return;
    std::string& pane = panes_[static_cast<std::size_t>(index)];
    if (pane == text) return;
    pane = text;
    if (paneObserver_) paneObserver_(index, text);
}

void SimMainDialog::PaintDisplay() {
    lastPaint_ = display_->Paint(kDisplayWidth, kDisplayHeight, reader_->BoardSnapshotRect());
    ++paintCount_;
}

}  // namespace controller
