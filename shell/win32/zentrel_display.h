#pragma once
// ZentrelDisplay: the picture panel of the main window. It takes over the dialog's static
// control 1009 and paints what its BoardDisplay decides: the skin under the control, the
// picture of the button the game shows or the reduced target grid, and the blinking hint
// marker. Every decision is the BoardDisplay's (Logic()); this class only carries out the draw
// operations of one paint, off-screen, and shows them in one copy.
//
// The main dialog owns one for its whole life. It owns the skin bitmap and the marker images;
// the game pictures belong to the game reader, which must outlive the display, and are
// borrowed for each paint. Its logic follows the dialog's settings, which outlive it too. UI
// thread only.

#include <windows.h>

#include <cstddef>
#include <memory>

#include "controller/board_display.h"
#include "core/settings.h"
#include "screen/rect.h"
#include "shell/win32/gdi_objects.h"
#include "shell/win32/subclassed_control.h"
#include "shell/win32/trans_bmp.h"

namespace game {
class GameScreen;
}

namespace shell::win32 {

// Where the display's game pictures come from: the first picture of each screen element, the
// picture of the target grid and the window rectangle that grid was taken from. Handles are
// borrowed for one paint; a null handle draws nothing.
class DisplayPictures {
public:
    virtual ~DisplayPictures() = default;
    virtual HBITMAP ElementPicture(std::size_t index) const = 0;
    virtual HBITMAP BoardPicture() const = 0;
    virtual screen::Rect BoardRect() const = 0;
};

class ZentrelDisplay : public SubclassedControl {
public:
    explicit ZentrelDisplay(const SettingsRecord& settings);
    ~ZentrelDisplay() override = default;

    // Takes over control `controlId` of `dialog` and shows the pictures of `reader`; a change
    // of the logic's state or marker then repaints the control. False when the control is
    // missing or already taken.
    bool Attach(int controlId, HWND dialog, const game::GameScreen& reader);
    // The same with the pictures from elsewhere (the Windows checks, which have no game
    // window to read). `pictures` must outlive the display.
    bool Attach(int controlId, HWND dialog, const DisplayPictures& pictures);

    controller::BoardDisplay& Logic() { return logic_; }
    const controller::BoardDisplay& Logic() const { return logic_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    void Execute(HDC dc, const controller::DrawOp& op) const;
    const CTransBmp* MarkerImage(int slot) const;

    controller::BoardDisplay logic_;
    OwnedBitmap background_;
    CTransBmp arrow_;
    CTransBmp frame_;
    std::unique_ptr<DisplayPictures> readerPictures_;
    const DisplayPictures* pictures_ = nullptr;
};

}  // namespace shell::win32
