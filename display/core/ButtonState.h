// The image button's state: hover, leave tracking, press and focus, and which half of
// its two-frame picture it draws.
#pragma once

namespace nuv {

class ImgButtonState {
public:
    // True when a leave notification must be requested; the button is then hot.
    bool OnMouseMove();
    void OnMouseLeave();
    // True when the button takes the focus, which only a tab stop does.
    bool OnLButtonDown(bool hasTabStop);
    // True when the release completes a press on the button: one click to report.
    bool OnLButtonUp();
    void OnSetFocus() { m_bFocused = 1; }
    void OnKillFocus() { m_bFocused = 0; }

    int m_bHot = 0;
    int m_bTrackArmed = 1;
    int m_bPressed = 0;
    int m_bFocused = 0;
};

// The source rectangle of the frame to draw from a picture of width x height: the left
// half normally, the right half when hot; the halves are whole pixels.
struct PictureFrame {
    unsigned x = 0;
    unsigned width = 0;
    unsigned height = 0;
};

PictureFrame ButtonPictureFrame(unsigned width, unsigned height, bool hot);

} // namespace nuv
