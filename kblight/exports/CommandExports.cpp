// Exported single-command functions.
#include "kblight/core/LightingCommands.h"
#include "kblight/exports/NoThrow.h"
#include "kblight/exports/ProcessLibrary.h"
#include "kblight/include/KELVKB_DLL.h"

using namespace kblight;

extern "C" {

int KELVKB_CALL KELVDLL_GetBacklight(void) {
    return noThrow(kNotReady, [&] { return kblight::GetBacklight(processLibrary()); });
}

int KELVKB_CALL KELVDLL_SetBacklight(uint32_t level) {
    return noThrow(kNotReady, [&] { return kblight::SetBacklight(processLibrary(), level); });
}

int KELVKB_CALL KELVDLL_GET_Firmware_Version(uint8_t* first, uint8_t* second, uint8_t* third) {
    return noThrow(kSendFailed, [&] {
        return kblight::GET_Firmware_Version(processLibrary(), first, second, third);
    });
}

int KELVKB_CALL KELVDLL_SET_LED_Type(uint32_t target, uint32_t mode, uint32_t speed,
                                     uint32_t brightness, uint32_t colour, uint32_t direction,
                                     uint32_t flag) {
    return noThrow(kSendFailed, [&] {
        return kblight::SET_LED_Type(processLibrary(), target, mode, speed, brightness, colour,
                                     direction, flag);
    });
}

int KELVKB_CALL KELVDLL_GET_LED_Type(uint8_t* target, uint8_t* mode, uint8_t* speed,
                                     uint8_t* brightness, uint8_t* colour, uint8_t* direction) {
    return noThrow(kSendFailed, [&] {
        return kblight::GET_LED_Type(processLibrary(), target, mode, speed, brightness, colour,
                                     direction);
    });
}

int KELVKB_CALL KELVDLL_Set_Color(uint32_t zone, uint32_t first, uint32_t second, uint32_t third,
                                  uint32_t flag) {
    return noThrow(kSendFailed, [&] {
        return kblight::Set_Color(processLibrary(), zone, first, second, third, flag);
    });
}

int KELVKB_CALL KELVDLL_Get_Color(uint32_t zone, uint8_t* first, uint8_t* second, uint8_t* third) {
    return noThrow(kColourSendFailed, [&] {
        return kblight::Get_Color(processLibrary(), zone, first, second, third);
    });
}

int KELVKB_CALL KELVDLL_Set_key_Color(uint32_t led, uint32_t state) {
    return noThrow(kSingleSendFailed,
                   [&] { return kblight::Set_key_Color(processLibrary(), led, state); });
}

int KELVKB_CALL KELVDLL_Welcome_LED_setup(uint32_t enable, uint32_t value) {
    return noThrow(kSingleSendFailed,
                   [&] { return kblight::Welcome_LED_setup(processLibrary(), enable, value); });
}

int KELVKB_CALL KELVDLL_Recovery_Data(void) {
    return noThrow(kSendFailed, [&] { return kblight::Recovery_Data(processLibrary()); });
}

int KELVKB_CALL KELVDLL_Set_User_Picture(uint32_t slot, uint32_t flag, uint32_t count,
                                         uint32_t target, const PictureItem* items) {
    return noThrow(kSendFailed, [&] {
        return kblight::Set_User_Picture(processLibrary(), slot, flag, count, target, items);
    });
}

int KELVKB_CALL KELVDLL_Get_User_Picture(uint32_t slot, uint8_t* out) {
    return noThrow(kSendFailed,
                   [&] { return kblight::Get_User_Picture(processLibrary(), slot, out); });
}

int KELVKB_CALL KELVDLL_iSetWelColor_14H(WelcomeRequest* request) {
    return noThrow(kNotReady, [&] { return kblight::iSetWelColor_14H(processLibrary(), request); });
}

} // extern "C"
