// The yardstick of the popup benchmark: the least a program must do to show a picture
// file in a per-pixel-alpha window of its own when it keeps nothing between shows:
// decode the file, draw it into a fresh surface and push that to the window.
#pragma once

#include "common/win/UniqueHandle.h"

#include <string>

namespace testsupport {

class ScratchPopup {
public:
    // A hidden topmost layered tool window whose top-left corner will be at (x, y).
    ScratchPopup(int x, int y);

    // Decodes the file, draws it into a new surface, pushes it and shows the window;
    // false when the file gives no picture.
    bool Show(const std::wstring& path);
    explicit operator bool() const { return static_cast<bool>(m_window); }

private:
    POINT m_origin;
    win::UniqueWindow m_window;
};

} // namespace testsupport
