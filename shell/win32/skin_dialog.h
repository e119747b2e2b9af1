#pragma once
// CSkinDialog: a dialog whose whole client area is one picture (the skin), with four picture
// buttons (AutoPlay 1003, Show Hint 1004, Play Hint 1005, Collapse 1006) and five status panes
// whose texts are drawn straight onto the skin in white. The main window derives from it and
// owns it for the life of the program; it owns the skin, the pane font, the texts and the
// buttons.
//
// The panes are painted, not windows; so that other programs (screen readers, end-to-end tests)
// can read them, each pane's text is also kept in a hidden, disabled static control with id
// kPaneControlBase + pane index, which lies over the pane's rectangle.

#include <windows.h>

#include <array>
#include <string>

#include "resources/app_ids.h"
#include "shell/skin_layout.h"
#include "shell/win32/bitmap_button.h"
#include "shell/win32/dialog_base.h"
#include "shell/win32/gdi_objects.h"

namespace shell::win32 {

class CSkinDialog : public DialogBase {
public:
    // The buttons' control ids, as in the program's resources.
    static constexpr int kAutoPlayId = IDC_AUTOPLAY;
    static constexpr int kShowHintId = IDC_SHOW_HINT;
    static constexpr int kPlayHintId = IDC_PLAY_HINT;
    static constexpr int kCollapseId = IDC_COLLAPSE;
    // Control id of pane 0's hidden text; pane i's is kPaneControlBase + i.
    static constexpr int kPaneControlBase = 1100;

    // `skinBitmapId`: the skin's bitmap resource; it should be as large as the client area.
    CSkinDialog(int templateId, int skinBitmapId, HWND parent);
    ~CSkinDialog() override;

    // Sets pane `index`'s text (0 status, 1 clock, 2 games, 3 high score, 4 tokens); with
    // `redraw` the pane is repainted at the next paint. false, and nothing changes, for an index
    // above 4.
    bool SetPaneText(unsigned index, const std::string& text, bool redraw);
    // Pane `index`'s text; empty for an index outside 0..4.
    const std::string& PaneText(int index) const;
    // The pane's rectangle in client pixels (right and bottom exclusive) for the last size seen;
    // empty for an index outside 0..4.
    RECT PaneRect(int index) const;
    // Replaces the pane font: `size` in points at a fixed 96 pixels per inch, so the text has
    // the same pixel size at any dpi.
    void SetPaneFont(const std::string& face, int size, bool bold, bool italic);

    // Auto-play on: the AutoPlay button shows Stop and both hint buttons are disabled. Off: the
    // AutoPlay button shows Autoplay, Play Hint is enabled, Show Hint only while expanded.
    virtual void SetAutoPlayLook(bool on);
    // The Collapse button shows Collapse (expanded) or Expand (collapsed); the window repaints.
    virtual void SetExpandedLook(bool expanded);

protected:
    void DoDataExchange(DataExchange& dx) override;
    // Binds and loads the buttons, marks the window expanded, makes the panes' hidden text
    // controls and records the client area and the panes.
    bool OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    CBitmapBtn m_btnAutoPlay;
    CBitmapBtn m_btnPlayHint;
    CBitmapBtn m_btnShowHint;
    CBitmapBtn m_btnCollapse;
    // Made on the first paint; empty until then.
    OwnedFont m_pPaneFont;
    std::array<std::string, kPaneCount> m_paneText;
    // Client pixels, right and bottom exclusive; recomputed on every size change.
    std::array<RECT, kPaneCount> m_paneRect{};
    OwnedBitmap m_bmpSkin;
    RECT m_rcClient{};
    // 1 expanded, 0 collapsed.
    int m_bExpanded = 0;
    // The first skin row drawn while collapsed (set by the collapse command).
    int m_nSkinOffsetY = 0;

private:
    void Paint();
    void RecordClientArea();
    void RepaintWhole();
};

}  // namespace shell::win32
