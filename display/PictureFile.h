// Pictures read from files for the popup.
#pragma once

#include "display/GdiplusPtr.h"

#include <string>

namespace nuv {

// A new raster picture from the file, or null when the file cannot be opened, does not
// decode or holds a metafile.
ImagePtr LoadPictureFile(const std::wstring& path);

} // namespace nuv
