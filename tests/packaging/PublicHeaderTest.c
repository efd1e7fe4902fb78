/* Compiled as C89, C99, C11, C++11, C++17 and C++20 by the header test: the public header
 * alone, with every record, function and result code a client uses. */
#include "KELVKB_DLL.h"

/* The result codes are the library's published values, usable by the preprocessor. */
#if KELVKB_DONE != 240 || KELVKB_NOT_READY != -1 || KELVKB_CONTROLLER_FOUND != 1 ||                \
    KELVKB_CONTROLLER_NOT_FOUND != -2 || KELVKB_SEND_FAILED != 2
#error "lifecycle or common result codes changed"
#endif
#if KELVKB_TARGET_OUT_OF_RANGE != 10 || KELVKB_MODE_OUT_OF_RANGE != 11 ||                          \
    KELVKB_SPEED_OUT_OF_RANGE != 12 || KELVKB_BRIGHTNESS_OUT_OF_RANGE != 13 ||                     \
    KELVKB_COLOUR_OUT_OF_RANGE != 14 || KELVKB_DIRECTION_OUT_OF_RANGE != 15
#error "range result codes changed"
#endif
#if KELVKB_REQUEST_MISSING != 9 || KELVKB_SWITCH_REQUEST_MISSING != -1
#error "request result codes changed"
#endif
#if KELVKB_PICTURE_NOT_WRITTEN != 3 || KELVKB_PICTURE_REPLY_UNREAD != 3 ||                         \
    KELVKB_PICTURE_REPLY_MISMATCH != 4 || KELVKB_PICTURE_NOT_READ != 5 ||                          \
    KELVKB_PICTURE_ARGUMENT_INVALID != 20 || KELVKB_PICTURE_FLAG_OUT_OF_RANGE != 21
#error "picture result codes changed"
#endif
#if KELVKB_ZONE_OUT_OF_RANGE != 30 || KELVKB_OUTPUT_MISSING != 32 ||                               \
    KELVKB_COLOUR_SEND_FAILED != -4 || KELVKB_COLOUR_REPLY_UNREAD != -5 ||                         \
    KELVKB_COLOUR_REPLY_MISMATCH != -6 || KELVKB_ARGUMENT_OUT_OF_RANGE != -3 ||                    \
    KELVKB_COMMAND_NOT_SENT != -4
#error "colour, key light or welcome result codes changed"
#endif

int UseEveryRecord(LightingRequest* lighting, ZoneRequest* zones, WelcomeRequest* welcome,
                   const PictureItem* items, const ZoneColour* colours);
const char* PictureReadResult(uint8_t* out);

int UseEveryRecord(LightingRequest* lighting, ZoneRequest* zones, WelcomeRequest* welcome,
                   const PictureItem* items, const ZoneColour* colours) {
    return KELVDLL_CaptureCMDBuffer(lighting) + KELVDLL_Capture4ZONEBuffer(zones) +
           KELVDLL_iSetWelColor_14H(welcome) + KELVDLL_Set_User_Picture(0, 0, 1, 2, items) +
           KELVDLL_Set_Row_LED(1, 0x20, 0, colours, 1);
}

/* Each name is an integer constant expression: a case label. */
const char* PictureReadResult(uint8_t* out) {
    switch (KELVDLL_Get_User_Picture(0, out)) {
    case KELVKB_DONE:
        return "done";
    case KELVKB_NOT_READY:
        return "no controller";
    case KELVKB_SEND_FAILED:
        return "command not sent";
    case KELVKB_PICTURE_REPLY_UNREAD:
        return "reply not read";
    case KELVKB_PICTURE_REPLY_MISMATCH:
        return "reply for another picture";
    case KELVKB_PICTURE_NOT_READ:
        return "picture not read";
    case KELVKB_PICTURE_ARGUMENT_INVALID:
        return "slot or buffer invalid";
    default:
        return "unknown";
    }
}
