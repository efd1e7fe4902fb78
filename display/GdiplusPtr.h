// GDI+ flat-interface objects, each owned by a std::unique_ptr with its delete function.
#pragma once

#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <memory>

namespace nuv {

namespace gdip = Gdiplus::DllExports;

template <typename Object, Gdiplus::GpStatus(WINGDIPAPI* Delete)(Object*)> struct GdipDeleter {
    void operator()(Object* object) const { Delete(object); }
};

using ImagePtr =
    std::unique_ptr<Gdiplus::GpImage, GdipDeleter<Gdiplus::GpImage, &gdip::GdipDisposeImage>>;
using GraphicsPtr = std::unique_ptr<Gdiplus::GpGraphics,
                                    GdipDeleter<Gdiplus::GpGraphics, &gdip::GdipDeleteGraphics>>;
using FontFamilyPtr =
    std::unique_ptr<Gdiplus::GpFontFamily,
                    GdipDeleter<Gdiplus::GpFontFamily, &gdip::GdipDeleteFontFamily>>;
using FontPtr =
    std::unique_ptr<Gdiplus::GpFont, GdipDeleter<Gdiplus::GpFont, &gdip::GdipDeleteFont>>;
using StringFormatPtr =
    std::unique_ptr<Gdiplus::GpStringFormat,
                    GdipDeleter<Gdiplus::GpStringFormat, &gdip::GdipDeleteStringFormat>>;
using BrushPtr =
    std::unique_ptr<Gdiplus::GpBrush, GdipDeleter<Gdiplus::GpBrush, &gdip::GdipDeleteBrush>>;
using PathPtr =
    std::unique_ptr<Gdiplus::GpPath, GdipDeleter<Gdiplus::GpPath, &gdip::GdipDeletePath>>;

// A GDI+ Graphics drawing on a device context, or null.
GraphicsPtr GraphicsOnDC(HDC dc);

} // namespace nuv
