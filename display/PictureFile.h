// Pictures read from files for the popup.
#pragma once

#include "display/GdiplusPtr.h"
#include "display/core/PremultipliedPicture.h"

#include <memory>
#include <string>

namespace nuv {

// A new raster picture from the file, or null when the file cannot be opened, does not
// decode or holds a metafile.
ImagePtr LoadPictureFile(const std::wstring& path);

// The file's raster picture as premultiplied pixels (converted by GDI+, as it does when
// it draws the picture on a per-pixel-alpha surface), or null as for LoadPictureFile.
std::shared_ptr<const PremultipliedPicture> DecodePictureFile(const std::wstring& path);

} // namespace nuv
