#pragma once
// CBitmapBtn: a push button of a dialog drawn as one of four pictures (normal, hover, pressed,
// disabled) with a hand cursor over it. It lights up (the hover picture) while the pointer is
// over it and the program is active; it tracks that with the mouse capture, which it takes when
// the pointer enters and gives back when the pointer leaves. The dialog owns the object; the
// object owns its four bitmaps. Bind it with ExchangeControl (or SubclassDlgItem): that makes
// the button owner-drawn and takes it out of the tab order.

#include <windows.h>

#include "shell/skin_layout.h"
#include "shell/win32/gdi_objects.h"
#include "shell/win32/subclassed_control.h"

namespace shell::win32 {

class CBitmapBtn : public SubclassedControl {
public:
    CBitmapBtn() = default;
    ~CBitmapBtn() override;

    // Replaces the four pictures with bitmap resources `normal`, `hover`, `pressed` and
    // `disabled` and turns the light off. A missing resource leaves that picture empty (the
    // button then draws nothing in that state); false when any is missing. The caller repaints.
    bool LoadBitmaps(int normal, int hover, int pressed, int disabled);
    bool LoadBitmaps(const ButtonFaces& faces) {
        return LoadBitmaps(faces.normal, faces.hover, faces.pressed, faces.disabled);
    }

    // WM_DRAWITEM reflected by the dialog: pressed, else lit, else disabled, else normal.
    void DrawItem(const DRAWITEMSTRUCT& item) override;

    // Whether the button is lit (the pointer over it, with the capture).
    bool Lit() const { return m_bHover != 0; }

protected:
    void OnSubclassed() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnMouseMove(WPARAM keys, LPARAM position);
    void Invalidate();

    OwnedBitmap m_bmpNormal;
    OwnedBitmap m_bmpHover;
    OwnedBitmap m_bmpPressed;
    OwnedBitmap m_bmpDisabled;
    // 1 while the pointer is over the button and the button holds the mouse capture.
    int m_bHover = 0;
    // The system's hand cursor (shared; never destroyed), or null for the ordinary cursor.
    HCURSOR m_hCursor = nullptr;
};

}  // namespace shell::win32
