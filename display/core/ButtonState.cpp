#include "display/core/ButtonState.h"

namespace nuv {

bool ImgButtonState::OnMouseMove() {
    if (!m_bTrackArmed) {
        return false;
    }
    m_bTrackArmed = 0;
    m_bHot = 1;
    return true;
}

void ImgButtonState::OnMouseLeave() {
    m_bTrackArmed = 1;
    m_bHot = 0;
}

bool ImgButtonState::OnLButtonDown(bool hasTabStop) {
    m_bPressed = 1;
    m_bHot = 1;
    return hasTabStop;
}

bool ImgButtonState::OnLButtonUp() {
    if (!m_bPressed) {
        return false;
    }
    m_bHot = 1;
    m_bPressed = 0;
    return true;
}

PictureFrame ButtonPictureFrame(unsigned width, unsigned height, bool hot) {
    const unsigned half = width / 2;
    return PictureFrame{hot ? half : 0u, half, height};
}

} // namespace nuv
