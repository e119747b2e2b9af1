#include "shell/win32/skin_dialog.h"

#include "shell/win32/data_exchange.h"

namespace shell::win32 {
namespace {

// The pane font: Arial, 10 points, regular.
constexpr char kPaneFace[] = "Arial";
constexpr int kPaneFontSize = 10;
constexpr COLORREF kPaneTextColour = RGB(255, 255, 255);

const std::string kNoText;

}  // namespace

CSkinDialog::CSkinDialog(int templateId, int skinBitmapId, HWND parent)
    : DialogBase(templateId, parent), m_bmpSkin(LoadResourceBitmap(skinBitmapId)) {}

CSkinDialog::~CSkinDialog() = default;

void CSkinDialog::DoDataExchange(DataExchange& dx) {
    DialogBase::DoDataExchange(dx);
    ExchangeControl(dx, kAutoPlayId, m_btnAutoPlay);
    ExchangeControl(dx, kPlayHintId, m_btnPlayHint);
    ExchangeControl(dx, kShowHintId, m_btnShowHint);
    ExchangeControl(dx, kCollapseId, m_btnCollapse);
}

bool CSkinDialog::OnInitDialog() {
    DialogBase::OnInitDialog();
    m_bExpanded = 1;
    m_btnAutoPlay.LoadBitmaps(kAutoPlayOffFaces);
    m_btnPlayHint.LoadBitmaps(kPlayHintFaces);
    m_btnShowHint.LoadBitmaps(kShowHintFaces);
    m_btnCollapse.LoadBitmaps(kCollapseExpandedFaces);
    // Hidden, disabled and without WS_TABSTOP: never seen, never focused, only read.
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    for (int i = 0; i < kPaneCount; ++i) {
        ::CreateWindowExA(
            0, "Static", m_paneText[i].c_str(), WS_CHILD | WS_DISABLED, 0, 0, 0, 0, Handle(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPaneControlBase + i)), instance, nullptr);
    }
    // The dialog's first WM_SIZE comes while the window is made, before this object is attached
    // to it: the panes (and their hidden controls) are laid out here for the template's size.
    RecordClientArea();
    return true;
}

bool CSkinDialog::SetPaneText(unsigned index, const std::string& text, bool redraw) {
    if (index >= static_cast<unsigned>(kPaneCount)) return false;
    m_paneText[index] = text;
    if (HWND copy = GetDlgItem(kPaneControlBase + static_cast<int>(index)); copy != nullptr) {
        ::SetWindowTextA(copy, text.c_str());
    }
    if (redraw && Handle() != nullptr) ::InvalidateRect(Handle(), &m_paneRect[index], TRUE);
    return true;
}

const std::string& CSkinDialog::PaneText(int index) const {
    if (index < 0 || index >= kPaneCount) return kNoText;
    return m_paneText[static_cast<std::size_t>(index)];
}

RECT CSkinDialog::PaneRect(int index) const {
    if (index < 0 || index >= kPaneCount) return RECT{};
    return m_paneRect[static_cast<std::size_t>(index)];
}

void CSkinDialog::SetPaneFont(const std::string& face, int size, bool bold, bool italic) {
    // The pixels per inch are fixed at 96 on purpose: the panes do not grow with the dpi.
    m_pPaneFont = OwnedFont(
        ::CreateFontA(-::MulDiv(size, 96, 72), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL,
                      italic ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, face.c_str()));
}

void CSkinDialog::SetAutoPlayLook(bool on) {
    if (on) {
        m_btnAutoPlay.LoadBitmaps(kAutoPlayOnFaces);
        ::EnableWindow(GetDlgItem(kShowHintId), FALSE);
        ::EnableWindow(GetDlgItem(kPlayHintId), FALSE);
    } else {
        m_btnAutoPlay.LoadBitmaps(kAutoPlayOffFaces);
        ::EnableWindow(GetDlgItem(kShowHintId), m_bExpanded != 0 ? TRUE : FALSE);
        ::EnableWindow(GetDlgItem(kPlayHintId), TRUE);
    }
    RepaintWhole();
}

void CSkinDialog::SetExpandedLook(bool expanded) {
    m_btnCollapse.LoadBitmaps(expanded ? kCollapseExpandedFaces : kCollapseCollapsedFaces);
    RepaintWhole();
}

void CSkinDialog::RepaintWhole() {
    if (Handle() == nullptr) return;
    ::UpdateWindow(Handle());
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

void CSkinDialog::RecordClientArea() {
    ::GetClientRect(Handle(), &m_rcClient);
    const auto panes =
        PaneRects(m_rcClient.right - m_rcClient.left, m_rcClient.bottom - m_rcClient.top);
    for (int i = 0; i < kPaneCount; ++i) {
        const shell::PaneRect& p = panes[static_cast<std::size_t>(i)];
        m_paneRect[static_cast<std::size_t>(i)] = RECT{p.left, p.top, p.right, p.bottom};
        // The hidden control lies over its pane, so that other programs can also read where the
        // pane is. Hidden, it paints nothing there.
        if (HWND copy = GetDlgItem(kPaneControlBase + i); copy != nullptr) {
            ::MoveWindow(copy, p.left, p.top, p.right - p.left, p.bottom - p.top, FALSE);
        }
    }
}

bool CSkinDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_PAINT:
            Paint();
            result = 0;
            return true;
        case WM_ERASEBKGND:
            // Nothing is erased: the paint covers the whole client area.
            result = FALSE;
            return true;
        case WM_SIZE:
            // A height of 0 (minimised) keeps the panes where they were.
            if (HIWORD(lParam) > 0) RecordClientArea();
            return false;
        default:
            return DialogBase::OnMessage(message, wParam, lParam, result);
    }
}

void CSkinDialog::Paint() {
    const PaintDc paint(Handle());
    HDC dc = paint.Get();
    if (dc == nullptr) return;
    ::GetClientRect(Handle(), &m_rcClient);
    if (m_bmpSkin) {
        const MemoryDc skin(dc);
        const Selection selected(skin.Get(), m_bmpSkin.Get());
        if (selected.Ok()) {
            // Collapsed, the window shows the skin from row m_nSkinOffsetY down.
            const int sourceY = m_bExpanded != 0 ? 0 : m_nSkinOffsetY;
            ::BitBlt(dc, 0, 0, m_rcClient.right - m_rcClient.left,
                     m_rcClient.bottom - m_rcClient.top, skin.Get(), 0, sourceY, SRCCOPY);
        }
    }
    if (!m_pPaneFont) SetPaneFont(kPaneFace, kPaneFontSize, false, false);
    const Selection font(dc, m_pPaneFont.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kPaneTextColour);
    for (int i = 0; i < kPaneCount; ++i) {
        RECT area = m_paneRect[static_cast<std::size_t>(i)];
        const std::string& text = m_paneText[static_cast<std::size_t>(i)];
        // One line, left and top aligned, clipped to the pane.
        ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_SINGLELINE);
    }
}

}  // namespace shell::win32
