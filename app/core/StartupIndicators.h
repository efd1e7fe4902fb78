// The indicators that start-up puts on the bar from the service's two status words,
// before the service's notifications begin. Their pictures and tooltips are those of the
// event table's indicators (app/core/EventTable.h), so an icon looks the same whether
// start-up or an event added it.
#pragma once

#include "app/core/EventTable.h"

#include <cstdint>
#include <vector>

namespace nuv {

// The service's two status words as start-up reads them: ExecMethod selectors with the
// query number in the low 32 bits and 0x100 in the high 32 bits.
constexpr std::uint64_t kStateQuery = 0x1000000047BULL;
constexpr std::uint64_t kStatusQuery = 0x1000000045BULL;

enum class StatusWord { State, Status };

// An indicator shown while any of its bits is set in its word.
struct StartupIndicator {
    StatusWord word;
    std::uint32_t bits;
    int indicatorId;
};

// Radio (state 0xE0), camera (state 0x10), touchpad off (state 0x02), power saving
// (status 0x01), in the order start-up adds them.
const std::vector<StartupIndicator>& StartupIndicatorTable();

// The indicators whose bits are set in the words, in table order.
std::vector<const EventIndicator*> StartupIndicatorsFor(std::uint32_t stateWord,
                                                        std::uint32_t statusWord);

} // namespace nuv
