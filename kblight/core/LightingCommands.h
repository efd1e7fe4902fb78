// The single-command exports, on a library instance. Each validates its arguments, builds
// its commands and hands them to the transport; numeric arguments are 32-bit values of
// which the low 8 bits are used.
#pragma once

#include "kblight/core/CommandResults.h"
#include "kblight/core/Library.h"

#include "kblight/include/KELVKB_DLL.h"

#include <cstdint>

namespace kblight {

int GetBacklight(Library& library);
int SetBacklight(Library& library, std::uint32_t level);
int GET_Firmware_Version(Library& library, std::uint8_t* first, std::uint8_t* second,
                         std::uint8_t* third);
int SET_LED_Type(Library& library, std::uint32_t target, std::uint32_t mode, std::uint32_t speed,
                 std::uint32_t brightness, std::uint32_t colour, std::uint32_t direction,
                 std::uint32_t flag);
int GET_LED_Type(Library& library, std::uint8_t* target, std::uint8_t* mode, std::uint8_t* speed,
                 std::uint8_t* brightness, std::uint8_t* colour, std::uint8_t* direction);
int Set_Color(Library& library, std::uint32_t zone, std::uint32_t first, std::uint32_t second,
              std::uint32_t third, std::uint32_t flag);
int Get_Color(Library& library, std::uint32_t zone, std::uint8_t* first, std::uint8_t* second,
              std::uint8_t* third);
int Set_key_Color(Library& library, std::uint32_t led, std::uint32_t state);
int Welcome_LED_setup(Library& library, std::uint32_t enable, std::uint32_t value);
int Recovery_Data(Library& library);
int Set_User_Picture(Library& library, std::uint32_t slot, std::uint32_t flag, std::uint32_t count,
                     std::uint32_t target, const PictureItem* items);
int Get_User_Picture(Library& library, std::uint32_t slot, std::uint8_t* out);
int iSetWelColor_14H(Library& library, WelcomeRequest* request);

// The low 8 bits of a numeric argument, the part that is validated and sent.
constexpr std::uint8_t low8(std::uint32_t value) {
    return static_cast<std::uint8_t>(value);
}

} // namespace kblight
