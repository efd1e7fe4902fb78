// The indicator bar's top layer: a colour-keyed layered window, owned by the frame and
// covering the same rectangle, that holds one image button per indicator in ascending
// IndicatorId from left to right.
#pragma once

#include "display/OsdDialog.h"

#include <map>
#include <vector>

class CImgButton;

class CHintTopDlg : public COsdDialog {
public:
    CHintTopDlg();

    // Adds a button for the id unless one is there; a present id keeps its picture and
    // tooltip. A null path leaves the button without a picture.
    void AddIndicator(const wchar_t* picturePath, int id, const wchar_t* tooltip);
    // Removes the id's button when it is there and lays the others out again.
    BOOL RemoveIndicator(int id);
    void LayoutIndicators();
    int GetIndicatorCount() const;
    // The ids shown, in ascending order (left to right).
    std::vector<int> IndicatorIds() const;
    // The id's button, or null when the id is not shown.
    CImgButton* IndicatorButton(int id) const;

protected:
    BOOL OnInitDialog() override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // Buttons by IndicatorId; each button's window owns its object.
    std::map<int, CImgButton*> m_mapIndicators;
};
