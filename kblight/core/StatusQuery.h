// CMD_QUERY_STATUS and its reply. The status command's own result is not looked at: a
// device that did not take it cannot answer the read either.
#pragma once

#include "kblight/core/Library.h"
#include "kblight/core/LightCommand.h"

#include <optional>

namespace kblight {

// StatusReply bytes.
constexpr std::size_t kStatusMode = 2;
constexpr std::size_t kStatusSpeed = 3;
constexpr std::size_t kStatusBrightness = 4;
constexpr std::size_t kStatusColour = 5;
constexpr std::size_t kStatusDirection = 6;

// Marked by StatusQueryBusy, so the effect thread holds back its rows meanwhile.
std::optional<CommandReply> guardedStatusQuery(Library& library);
std::optional<CommandReply> statusQuery(HidTransport& transport);

} // namespace kblight
