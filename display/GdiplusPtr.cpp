#include "display/GdiplusPtr.h"

namespace nuv {

GraphicsPtr GraphicsOnDC(HDC dc) {
    Gdiplus::GpGraphics* graphics = nullptr;
    gdip::GdipCreateFromHDC(dc, &graphics);
    return GraphicsPtr(graphics);
}

} // namespace nuv
