// One kelvkb command line, parsed and checked against the library's ranges.
#pragma once

#include "kblight/core/ZoneColour.h"
#include "kblight/include/KELVKB_DLL.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvkb {

enum class Command {
    Info,
    Brightness,
    Mode,
    Colour,
    Key,
    Effect,
    Picture,
    Welcome,
    Off,
    On,
    Recovery,
    Apply,
    Restore,
    React,
    Serve
};

// Options left out keep the keyboard's current values.
struct ModeArguments {
    std::uint8_t mode = 0;
    std::optional<std::uint8_t> speed;
    std::optional<std::uint8_t> brightness;
    std::optional<std::uint8_t> colour;
    std::optional<std::uint8_t> direction;
};

struct EffectArguments {
    std::uint8_t mode = 0; // the library's effect number
    std::uint8_t speed = 0;
    std::vector<ZoneColour> colours; // 1 to 7, enabled
    std::uint8_t variant = 0;
    std::optional<std::uint64_t> frames; // none: until stopped
};

struct PictureArguments {
    std::uint8_t slot = 0;
    bool read = false;
    std::uint8_t target = 0;
    std::uint8_t flag = 0;
    std::vector<PictureItem> items;
};

struct WelcomeArguments {
    bool setup = false; // welcome on|off, else welcome colours
    bool enable = false;
    std::uint8_t value = 0;
    std::vector<ZoneColour> colours; // 1 to 7, enabled, for welcome zones 9 onwards
};

// One of the reactive modes; options left out keep the keyboard's current values, but the
// direction is never 0 (the keys would not react).
struct ReactArguments {
    std::uint8_t mode = 0;
    std::optional<std::uint8_t> speed;
    std::optional<std::uint8_t> colour;
    std::optional<std::uint8_t> direction;
    std::string input;  // --input: empty for the built-in keyboard
    std::string events; // --events, with --emulate only: the recording to play
};

struct Invocation {
    bool emulate = false;
    // --help: of the command when one is given, else of the whole tool.
    bool help = false;
    bool version = false;
    std::optional<Command> command;

    bool json = false;                 // info
    std::optional<std::uint8_t> level; // brightness: none reads it
    ModeArguments mode;
    std::uint8_t zone = 0; // colour
    ZoneColour colour{};
    std::uint8_t led = 0; // key
    bool on = false;
    EffectArguments effect;
    PictureArguments picture;
    WelcomeArguments welcome;
    ReactArguments react;
    std::string profile; // apply: the profile's file
    std::string listen;  // serve: ADDRESS[:PORT] as given, empty for the default
};

// The invocation, or the message of a usage error.
struct ParsedCommandLine {
    std::optional<Invocation> invocation;
    std::string error;
};

} // namespace kelvkb
