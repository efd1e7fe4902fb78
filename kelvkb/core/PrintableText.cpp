#include "kelvkb/core/PrintableText.h"

namespace kelvkb {

namespace {

std::string escaped(std::string_view text, bool quoted) {
    static const char kHex[] = "0123456789ABCDEF";
    const bool cut = text.size() > kShownWordBytes;
    std::string shown;
    for (const char c : text.substr(0, kShownWordBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (quoted && c == '"') {
            shown += '\\';
            shown += c;
        } else if (byte < 0x20 || byte > 0x7E) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0x0F];
        } else {
            shown += c;
        }
    }
    return cut ? shown + "..." : shown;
}

} // namespace

std::string printableText(std::string_view text) {
    return escaped(text, false);
}

std::string quotedText(std::string_view text) {
    return '"' + escaped(text, true) + '"';
}

} // namespace kelvkb
