// The indicator bar's background picture, built into the program.
#pragma once

#include "display/GdiplusPtr.h"

namespace nuv {

// A new picture from the program's resource 131 of type "PNG", or null when the
// resource is missing or does not decode.
ImagePtr LoadBarPicture();

} // namespace nuv
