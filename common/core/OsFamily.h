// The Windows family the program runs on. Every decision that depends on it (the menu
// picture, the readouts, the camera actions) takes this enum and switches on it.
#pragma once

namespace nuv {

enum class OsFamily { Unknown, Win7, Win8, Win10 };

} // namespace nuv
