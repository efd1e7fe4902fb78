#include "app/core/StartupIndicators.h"

namespace nuv {

const std::vector<StartupIndicator>& StartupIndicatorTable() {
    static const std::vector<StartupIndicator> table = {
        {StatusWord::State, 0xE0, 217},
        {StatusWord::State, 0x10, 207},
        {StatusWord::State, 0x02, 204},
        {StatusWord::Status, 0x01, 201},
    };
    return table;
}

std::vector<const EventIndicator*> StartupIndicatorsFor(std::uint32_t stateWord,
                                                        std::uint32_t statusWord) {
    std::vector<const EventIndicator*> shown;
    for (const StartupIndicator& entry : StartupIndicatorTable()) {
        const std::uint32_t word = entry.word == StatusWord::State ? stateWord : statusWord;
        if ((word & entry.bits) != 0) {
            if (const EventIndicator* indicator = FindEventIndicator(entry.indicatorId)) {
                shown.push_back(indicator);
            }
        }
    }
    return shown;
}

} // namespace nuv
