#include "shell/win32/buffer_dc.h"

namespace shell::win32 {

CBufferDC::CBufferDC(HWND window) : paint_(window) {
    if (paint_.Get() == nullptr) return;
    ::GetClientRect(window, &client_);
    const int width = client_.right - client_.left;
    const int height = client_.bottom - client_.top;
    if (width <= 0 || height <= 0) return;  // nothing to show; draw straight to the paint DC

    memory_.emplace(paint_.Get());
    if (memory_->Get() == nullptr) {
        memory_.reset();
        return;
    }
    // Compatible with the paint DC, not the memory DC: a fresh memory DC holds a 1 x 1
    // monochrome bitmap, and a bitmap compatible with it would be monochrome too.
    bitmap_.Reset(::CreateCompatibleBitmap(paint_.Get(), width, height));
    if (bitmap_) selection_.emplace(memory_->Get(), bitmap_.Get());
    if (!bitmap_ || !selection_->Ok()) {
        selection_.reset();
        bitmap_.Reset();
        memory_.reset();
    }
}

CBufferDC::~CBufferDC() {
    if (selection_) {
        ::BitBlt(paint_.Get(), client_.left, client_.top, client_.right - client_.left,
                 client_.bottom - client_.top, memory_->Get(), 0, 0, SRCCOPY);
    }
}

HDC CBufferDC::Get() const { return selection_ ? memory_->Get() : paint_.Get(); }

}  // namespace shell::win32
