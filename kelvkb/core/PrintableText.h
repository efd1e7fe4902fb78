// Text from a user's files and command line as kelvkb's messages show it: a profile or a
// recording may hold any bytes, and none of them may reach the terminal as a control
// sequence, hide behind a NUL or swell a message to the size of the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvkb {

// The most bytes of one word a message shows; the rest becomes "...".
constexpr std::size_t kShownWordBytes = 160;

// Every byte outside printable ASCII as \xNN (a NUL as \x00), and the text cut after
// kShownWordBytes with "...". A backslash stays itself: Windows paths are full of them.
std::string printableText(std::string_view text);
// The same between double quotes, a double quote inside as \".
std::string quotedText(std::string_view text);

} // namespace kelvkb
