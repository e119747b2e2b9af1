#include "shell/win32/zentrel_display.h"

#include <utility>

#include "engine/state_string.h"
#include "game/game_screen.h"
#include "platform/win32/handles.h"
#include "shell/win32/buffer_dc.h"

namespace shell::win32 {
namespace {

// The game reader's pictures, read afresh at every paint: the grid picture changes with
// every pass on the player's turn.
class ReaderPictures final : public DisplayPictures {
public:
    explicit ReaderPictures(const game::GameScreen& reader) : reader_(reader) {}

    HBITMAP ElementPicture(std::size_t index) const override {
        if (index >= StateString::kLength) return nullptr;
        return platform::win32::ToHbitmap(reader_.ElementSnapshot(index));
    }
    HBITMAP BoardPicture() const override {
        return platform::win32::ToHbitmap(reader_.BoardSnapshot());
    }
    screen::Rect BoardRect() const override { return reader_.BoardSnapshotRect(); }

private:
    const game::GameScreen& reader_;
};

// Copies width x height pixels of `bitmap` from `source` to `at` of `dc`.
void CopyFromBitmap(HDC dc, HBITMAP bitmap, platform::Point at, platform::Point source, int width,
                    int height) {
    if (bitmap == nullptr) return;
    const MemoryDc bitmapDc(dc);
    if (bitmapDc.Get() == nullptr) return;
    const Selection selected(bitmapDc.Get(), bitmap);
    if (!selected.Ok()) return;
    ::BitBlt(dc, at.x, at.y, width, height, bitmapDc.Get(), source.x, source.y, SRCCOPY);
}

}  // namespace

ZentrelDisplay::ZentrelDisplay(const SettingsRecord& settings)
    : logic_(settings), background_(LoadResourceBitmap(controller::kBackgroundImage)) {
    arrow_.LoadResource(controller::kMarkerImageArrow);
    frame_.LoadResource(controller::kMarkerImageFrame);
}

bool ZentrelDisplay::Attach(int controlId, HWND dialog, const game::GameScreen& reader) {
    auto pictures = std::make_unique<ReaderPictures>(reader);
    if (!Attach(controlId, dialog, *pictures)) return false;
    readerPictures_ = std::move(pictures);  // the object stays where Attach saw it
    return true;
}

bool ZentrelDisplay::Attach(int controlId, HWND dialog, const DisplayPictures& pictures) {
    if (!SubclassDlgItem(controlId, dialog)) return false;
    pictures_ = &pictures;
    logic_.SetInvalidate([this] {
        // After the control's window is gone the handle is null, and InvalidateRect(null)
        // would repaint every window on the desktop.
        if (Handle() != nullptr) ::InvalidateRect(Handle(), nullptr, TRUE);
    });
    ::InvalidateRect(Handle(), nullptr, TRUE);
    return true;
}

LRESULT ZentrelDisplay::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 0;  // the paint covers the whole control
        default:
            return DefaultProc(message, wParam, lParam);
    }
}

void ZentrelDisplay::Paint() {
    const CBufferDC buffer(Handle());
    const HDC dc = buffer.Get();
    if (dc == nullptr) return;
    const RECT& client = buffer.ClientRect();
    const screen::Rect boardRect = pictures_ != nullptr ? pictures_->BoardRect() : screen::Rect{};
    for (const controller::DrawOp& op :
         logic_.Paint(client.right - client.left, client.bottom - client.top, boardRect)) {
        Execute(dc, op);
    }
}

void ZentrelDisplay::Execute(HDC dc, const controller::DrawOp& op) const {
    switch (op.kind) {
        case controller::DrawKind::kBackground:
            CopyFromBitmap(dc, background_.Get(), op.at, op.source, op.width, op.height);
            break;
        case controller::DrawKind::kElementPicture:
            if (pictures_ != nullptr && op.index >= 0) {
                DrawTransparent(dc, pictures_->ElementPicture(static_cast<std::size_t>(op.index)),
                                op.at.x, op.at.y);
            }
            break;
        case controller::DrawKind::kBoardPicture:
            if (pictures_ != nullptr) {
                DrawTransparentStretched(dc, pictures_->BoardPicture(), op.at.x, op.at.y, op.width,
                                         op.height);
            }
            break;
        case controller::DrawKind::kMarker:
            if (const CTransBmp* image = MarkerImage(op.index)) image->Draw(dc, op.at.x, op.at.y);
            break;
    }
}

const CTransBmp* ZentrelDisplay::MarkerImage(int slot) const {
    switch (controller::MarkerImage(slot)) {
        case controller::kMarkerImageArrow:
            return &arrow_;
        case controller::kMarkerImageFrame:
            return &frame_;
        default:
            return nullptr;
    }
}

}  // namespace shell::win32
