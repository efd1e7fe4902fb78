#include "display/HintTopDlg.h"

#include "display/ImgButton.h"
#include "display/IndicatorMessages.h"
#include "display/RectConvert.h"
#include "display/core/BarGeometry.h"
#include "resources/resource.h"

namespace {

// Everything the top layer shows in this colour is transparent to the eye and to the
// mouse, so a press beside the icons reaches the frame below and starts a drag.
constexpr COLORREF kKeyColour = RGB(100, 100, 100);
// WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN and a class bit of no use.
constexpr DWORD kButtonStyle = 0x56000001;

} // namespace

CHintTopDlg::CHintTopDlg() : COsdDialog(IDD_HINT_DIALOG) {}

BOOL CHintTopDlg::OnInitDialog() {
    COsdDialog::OnInitDialog();
    SetBackgroundColor(kKeyColour, TRUE);
    SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(GetExStyle() | WS_EX_LAYERED));
    SetLayeredWindowAttributes(m_hWnd, kKeyColour, 0, LWA_COLORKEY);
    return TRUE;
}

bool CHintTopDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_HELP:
        *result = TRUE;
        return true;
    case WM_INDICATOR_CLICK:
        *result = 0;
        return true;
    }
    return COsdDialog::OnWndMsg(message, wParam, lParam, result);
}

void CHintTopDlg::AddIndicator(const wchar_t* picturePath, int id, const wchar_t* tooltip) {
    if (m_mapIndicators.count(id)) {
        return;
    }
    const int slot = static_cast<int>(m_mapIndicators.size());
    auto* button = new CImgButton;
    if (!button->CreateButton(kButtonStyle, nuv::ToRECT(nuv::IndicatorRect(slot)), this,
                              static_cast<UINT>(id))) {
        delete button;
        return;
    }
    if (picturePath) {
        button->SetPicturePath(picturePath);
    }
    button->Invalidate(FALSE);
    button->SetTipText(tooltip);
    m_mapIndicators[id] = button;
    LayoutIndicators();
    button->ShowWindow(SW_SHOW);
}

BOOL CHintTopDlg::RemoveIndicator(int id) {
    auto found = m_mapIndicators.find(id);
    if (found != m_mapIndicators.end()) {
        CImgButton* button = found->second;
        m_mapIndicators.erase(found);
        button->Invalidate(TRUE);
        button->DestroyWindow();
    }
    LayoutIndicators();
    return TRUE;
}

void CHintTopDlg::LayoutIndicators() {
    int index = 0;
    for (const auto& [id, button] : m_mapIndicators) {
        const nuv::Rect r = nuv::IndicatorRect(index++);
        button->MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
    }
}

int CHintTopDlg::GetIndicatorCount() const {
    return static_cast<int>(m_mapIndicators.size());
}

std::vector<int> CHintTopDlg::IndicatorIds() const {
    std::vector<int> ids;
    for (const auto& entry : m_mapIndicators) {
        ids.push_back(entry.first);
    }
    return ids;
}

CImgButton* CHintTopDlg::IndicatorButton(int id) const {
    const auto found = m_mapIndicators.find(id);
    return found == m_mapIndicators.end() ? nullptr : found->second;
}
