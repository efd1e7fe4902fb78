#include "kblight/keyhook/core/InputKeyMap.h"

#include <linux/input-event-codes.h>

namespace kblight {

namespace {

struct FixedKey {
    std::uint16_t input;
    std::uint8_t code;
    bool extended;
};

// Keys whose code does not depend on Num Lock. The extended ones are those the system's
// keyboard layer flags: the right-hand modifiers, the navigation block, the arrows and
// the pad's Enter and slash.
constexpr FixedKey kFixedKeys[] = {
    {KEY_ESC, 0x1B, false},        {KEY_F1, 0x70, false},         {KEY_F2, 0x71, false},
    {KEY_F3, 0x72, false},         {KEY_F4, 0x73, false},         {KEY_F5, 0x74, false},
    {KEY_F6, 0x75, false},         {KEY_F7, 0x76, false},         {KEY_F8, 0x77, false},
    {KEY_F9, 0x78, false},         {KEY_F10, 0x79, false},        {KEY_F11, 0x7A, false},
    {KEY_F12, 0x7B, false},        {KEY_SYSRQ, 0x2C, true},       {KEY_INSERT, 0x2D, true},
    {KEY_DELETE, 0x2E, true},      {KEY_GRAVE, 0xC0, false},      {KEY_1, 0x31, false},
    {KEY_2, 0x32, false},          {KEY_3, 0x33, false},          {KEY_4, 0x34, false},
    {KEY_5, 0x35, false},          {KEY_6, 0x36, false},          {KEY_7, 0x37, false},
    {KEY_8, 0x38, false},          {KEY_9, 0x39, false},          {KEY_0, 0x30, false},
    {KEY_MINUS, 0xBD, false},      {KEY_EQUAL, 0xBB, false},      {KEY_BACKSPACE, 0x08, false},
    {KEY_TAB, 0x09, false},        {KEY_Q, 0x51, false},          {KEY_W, 0x57, false},
    {KEY_E, 0x45, false},          {KEY_R, 0x52, false},          {KEY_T, 0x54, false},
    {KEY_Y, 0x59, false},          {KEY_U, 0x55, false},          {KEY_I, 0x49, false},
    {KEY_O, 0x4F, false},          {KEY_P, 0x50, false},          {KEY_LEFTBRACE, 0xDB, false},
    {KEY_RIGHTBRACE, 0xDD, false}, {KEY_BACKSLASH, 0xDC, false},  {KEY_CAPSLOCK, 0x14, false},
    {KEY_A, 0x41, false},          {KEY_S, 0x53, false},          {KEY_D, 0x44, false},
    {KEY_F, 0x46, false},          {KEY_G, 0x47, false},          {KEY_H, 0x48, false},
    {KEY_J, 0x4A, false},          {KEY_K, 0x4B, false},          {KEY_L, 0x4C, false},
    {KEY_SEMICOLON, 0xBA, false},  {KEY_APOSTROPHE, 0xDE, false}, {KEY_ENTER, 0x0D, false},
    {KEY_LEFTSHIFT, 0xA0, false},  {KEY_Z, 0x5A, false},          {KEY_X, 0x58, false},
    {KEY_C, 0x43, false},          {KEY_V, 0x56, false},          {KEY_B, 0x42, false},
    {KEY_N, 0x4E, false},          {KEY_M, 0x4D, false},          {KEY_COMMA, 0xBC, false},
    {KEY_DOT, 0xBE, false},        {KEY_SLASH, 0xBF, false},      {KEY_RIGHTSHIFT, 0xA1, false},
    {KEY_LEFTCTRL, 0xA2, false},   {KEY_LEFTMETA, 0x5B, true},    {KEY_LEFTALT, 0xA4, false},
    {KEY_SPACE, 0x20, false},      {KEY_RIGHTALT, 0xA5, true},    {KEY_COMPOSE, 0x5D, true},
    {KEY_RIGHTCTRL, 0xA3, true},   {KEY_HOME, 0x24, true},        {KEY_END, 0x23, true},
    {KEY_PAGEUP, 0x21, true},      {KEY_PAGEDOWN, 0x22, true},    {KEY_UP, 0x26, true},
    {KEY_DOWN, 0x28, true},        {KEY_LEFT, 0x25, true},        {KEY_RIGHT, 0x27, true},
    {KEY_NUMLOCK, 0x90, true},     {KEY_KPSLASH, 0x6F, true},     {KEY_KPASTERISK, 0x6A, false},
    {KEY_KPMINUS, 0x6D, false},    {KEY_KPPLUS, 0x6B, false},     {KEY_KPENTER, 0x0D, true},
};

struct PadKey {
    std::uint16_t input;
    std::uint8_t numLockOn;
    // Without the extended flag: the navigation key printed beside the digit.
    std::uint8_t numLockOff;
};

constexpr PadKey kPadKeys[] = {
    {KEY_KP0, 0x60, 0x2D},   // Insert
    {KEY_KP1, 0x61, 0x23},   // End
    {KEY_KP2, 0x62, 0x28},   // Down
    {KEY_KP3, 0x63, 0x22},   // Page Down
    {KEY_KP4, 0x64, 0x25},   // Left
    {KEY_KP5, 0x65, 0x0C},   // Clear
    {KEY_KP6, 0x66, 0x27},   // Right
    {KEY_KP7, 0x67, 0x24},   // Home
    {KEY_KP8, 0x68, 0x26},   // Up
    {KEY_KP9, 0x69, 0x21},   // Page Up
    {KEY_KPDOT, 0x6E, 0x2E}, // Delete
};

} // namespace

std::optional<MappedKey> mapInputKey(std::uint16_t inputCode, bool numLock) {
    for (const PadKey& key : kPadKeys) {
        if (key.input == inputCode) {
            return MappedKey{numLock ? key.numLockOn : key.numLockOff, false};
        }
    }
    for (const FixedKey& key : kFixedKeys) {
        if (key.input == inputCode) {
            return MappedKey{key.code, key.extended};
        }
    }
    return std::nullopt;
}

} // namespace kblight
