#include "kelvkb/core/EffectNames.h"

#include "kelvkb/core/PrintableText.h"

namespace kelvkb {

const std::vector<EffectName>& effectNames() {
    static const std::vector<EffectName> names = {
        {"sweep", 0x20}, {"bars", 0x22}, {"rings", 0x23}, {"rotate", 0x25}, {"cycle", 0x26}};
    return names;
}

std::string effectNameList() {
    std::string list;
    for (const EffectName& effect : effectNames()) {
        list += list.empty() ? "" : ", ";
        list += effect.name;
    }
    return list;
}

bool parseEffectName(const std::string& word, std::uint8_t& mode, std::string& error) {
    for (const EffectName& effect : effectNames()) {
        if (word == effect.name) {
            mode = effect.mode;
            return true;
        }
    }
    error = "effect: unknown effect " + quotedText(word) + " (one of " + effectNameList() + ")";
    return false;
}

} // namespace kelvkb
