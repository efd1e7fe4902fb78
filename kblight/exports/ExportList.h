// The lighting library's exports, written once. From this list come the library file's
// export definitions (Exports.cpp), its .def file (the build expands the list), kelvkb's
// client interface and both of its implementations; the public header KELVKB_DLL.h is
// written by hand and checked against it (tests/kblight/ExportListTest.cpp).
//
// KBLIGHT_EXPORTS(EXPORT) calls EXPORT once per export, in the header's order (which is
// the .def file's, and so gives the ordinals):
//   result     the result type
//   name       the export's name without its KELVDLL_ prefix, also the client's method
//   parameters the C parameter list, () for none
//   arguments  the parameters' names, in order
//   failure    the result when the work escapes with an exception (memory exhausted)
//   work       the expression that does the work, over `library` (a kblight::Library)
//              and `keyHooks` (a kblight::KeyHookSystem)
// Every export uses KBLIGHT_EXPORT_CALL; every parameter is a 32-bit value or a pointer,
// four bytes on the 32-bit stack (the .def file's decorations count them so).
//
// Adding an export: its declaration in KELVKB_DLL.h, its entry here, and its work.
#pragma once

#include "kblight/include/KELVKB_DLL.h"

#define KBLIGHT_EXPORT_CALL KELVKB_CALL

// clang-format off
#define KBLIGHT_EXPORTS(EXPORT)                                                                    \
    EXPORT(int, InitialDLL, (), (),                                                                \
           kInitialNoController, library.InitialDLL())                                             \
    EXPORT(int, DestroyDLL, (), (),                                                                \
           kDone, library.DestroyDLL())                                                            \
    EXPORT(int, GetMEKBTYPE, (), (),                                                               \
           kNoKeyboard, library.GetMEKBTYPE())                                                     \
    EXPORT(int, GetBacklight, (), (),                                                              \
           kNotReady, kblight::GetBacklight(library))                                              \
    EXPORT(int, SetBacklight, (uint32_t level), (level),                                           \
           kNotReady, kblight::SetBacklight(library, level))                                       \
    EXPORT(int, GET_Firmware_Version,                                                              \
           (uint8_t* first, uint8_t* second, uint8_t* third),                                      \
           (first, second, third),                                                                 \
           kSendFailed, kblight::GET_Firmware_Version(library, first, second, third))              \
    EXPORT(int, SET_LED_Type,                                                                      \
           (uint32_t target, uint32_t mode, uint32_t speed, uint32_t brightness, uint32_t colour,  \
            uint32_t direction, uint32_t flag),                                                    \
           (target, mode, speed, brightness, colour, direction, flag),                             \
           kSendFailed,                                                                            \
           kblight::SET_LED_Type(library, target, mode, speed, brightness, colour, direction,      \
                                 flag))                                                            \
    EXPORT(int, GET_LED_Type,                                                                      \
           (uint8_t* target, uint8_t* mode, uint8_t* speed, uint8_t* brightness, uint8_t* colour,  \
            uint8_t* direction),                                                                   \
           (target, mode, speed, brightness, colour, direction),                                   \
           kSendFailed,                                                                            \
           kblight::GET_LED_Type(library, target, mode, speed, brightness, colour, direction))     \
    EXPORT(int, Set_Color,                                                                         \
           (uint32_t zone, uint32_t first, uint32_t second, uint32_t third, uint32_t flag),        \
           (zone, first, second, third, flag),                                                     \
           kSendFailed, kblight::Set_Color(library, zone, first, second, third, flag))             \
    EXPORT(int, Get_Color,                                                                         \
           (uint32_t zone, uint8_t* first, uint8_t* second, uint8_t* third),                       \
           (zone, first, second, third),                                                           \
           kColourSendFailed, kblight::Get_Color(library, zone, first, second, third))             \
    EXPORT(int, Set_key_Color, (uint32_t led, uint32_t state), (led, state),                       \
           kSingleSendFailed, kblight::Set_key_Color(library, led, state))                         \
    EXPORT(int, Welcome_LED_setup, (uint32_t enable, uint32_t value), (enable, value),             \
           kSingleSendFailed, kblight::Welcome_LED_setup(library, enable, value))                  \
    EXPORT(int, Recovery_Data, (), (),                                                             \
           kSendFailed, kblight::Recovery_Data(library))                                           \
    EXPORT(int, Set_User_Picture,                                                                  \
           (uint32_t slot, uint32_t flag, uint32_t count, uint32_t target,                         \
            const PictureItem* items),                                                             \
           (slot, flag, count, target, items),                                                     \
           kSendFailed, kblight::Set_User_Picture(library, slot, flag, count, target, items))      \
    EXPORT(int, Get_User_Picture, (uint32_t slot, uint8_t* out), (slot, out),                      \
           kSendFailed, kblight::Get_User_Picture(library, slot, out))                             \
    EXPORT(int, iSetWelColor_14H, (WelcomeRequest* request), (request),                            \
           kNotReady, kblight::iSetWelColor_14H(library, request))                                 \
    EXPORT(int, CaptureCMDBuffer, (LightingRequest* request), (request),                           \
           kNotReady, kblight::CaptureCMDBuffer(library, keyHooks, request))                       \
    EXPORT(int, Capture4ZONEBuffer, (ZoneRequest* request), (request),                             \
           kNotReady, kblight::Capture4ZONEBuffer(library, request))                               \
    EXPORT(int, SwitchLight, (uint32_t on, LightingRequest* request), (on, request),               \
           kNotReady, kblight::SwitchLight(library, keyHooks, on, request))                        \
    EXPORT(int, SwitchLight_4Z, (uint32_t on, ZoneRequest* request), (on, request),                \
           kNotReady, kblight::SwitchLight_4Z(library, on, request))                               \
    EXPORT(int, Set_Row_LED,                                                                       \
           (uint32_t run, uint32_t mode, uint32_t speed, const ZoneColour* colours,                \
            uint32_t variant),                                                                     \
           (run, mode, speed, colours, variant),                                                   \
           kNotReady, kblight::Set_Row_LED(library, run, mode, speed, colours, variant))
// clang-format on
