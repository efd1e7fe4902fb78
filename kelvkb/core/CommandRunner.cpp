#include "kelvkb/core/CommandRunner.h"

#include "kelvkb/core/CommandLine.h"
#include "kelvkb/core/ExitCode.h"
#include "kelvkb/core/HelpText.h"
#include "kelvkb/core/KeyboardInfo.h"

#include "kblight/core/CommandResults.h"
#include "kblight/core/CommandTable.h"
#include "kblight/core/ReportFraming.h"

#include <cstdio>

namespace kelvkb {

namespace {

constexpr int kControllerFound = 1;
constexpr std::uint32_t kColourOne = 1;
constexpr std::uint32_t kWelcomeZoneFlag = 1;
constexpr std::uint8_t kFirstWelcomeZone = 9;
constexpr std::uint32_t kLedOn = 0xFF;
constexpr std::size_t kHexBytesPerLine = 16;

class Run {
public:
    Run(const Invocation& call, LightingClient& client, std::ostream& out, std::ostream& err,
        StopSignal& stop, const KeyReading* keys)
        : m_call(call), m_client(client), m_out(out), m_err(err), m_stop(stop), m_keys(keys) {}

    int command();

private:
    // A library result other than 240: the message with the code and the system's account.
    int failed(const char* what, int result) {
        m_err << "kelvkb: " << what << ": the keyboard failed (library result " << result << ")\n";
        tellSystemError();
        return kExitDeviceFailed;
    }
    // The system's account of the last failing call, when it gave one.
    void tellSystemError() {
        const std::string system = m_client.systemError();
        if (!system.empty()) {
            m_err << "kelvkb: " << system << "\n";
        }
    }
    int done(const char* what, int result) {
        return result == kblight::kDone ? kExitDone : failed(what, result);
    }

    int notFound();
    int info();
    int brightness();
    int currentMode(LightingMode& mode);
    int mode();
    int effect();
    int picture();
    int welcome();
    int on();
    int react();

    const Invocation& m_call;
    LightingClient& m_client;
    std::ostream& m_out;
    std::ostream& m_err;
    StopSignal& m_stop;
    const KeyReading* m_keys;
};

int Run::notFound() {
    switch (m_client.accessProblem()) {
    case AccessProblem::NoPermission:
        m_err << "kelvkb: keyboard found but no permission to open it (install the udev rule "
                 "70-kelvkb.rules, see the README)\n";
        return kExitDeviceFailed;
    case AccessProblem::Busy:
        m_err << "kelvkb: keyboard found but the device is busy (another program holds it)\n";
        return kExitDeviceFailed;
    case AccessProblem::None:
        break;
    }
    m_err << "kelvkb: no keyboard found\n";
    tellSystemError();
    return kExitNoKeyboard;
}

int Run::command() {
    if (m_client.InitialDLL() != kControllerFound) {
        if (*m_call.command == Command::Info) {
            m_out << (m_call.json ? infoJson({}) : infoText({}));
        }
        return notFound();
    }
    switch (*m_call.command) {
    case Command::Info:
        return info();
    case Command::Brightness:
        return brightness();
    case Command::Mode:
        return mode();
    case Command::Colour: {
        const Rgb& c = m_call.colour;
        const std::uint32_t flag = m_call.zone >= kFirstWelcomeZone ? kWelcomeZoneFlag : 0;
        return done("colour", m_client.Set_Color(m_call.zone, c.red, c.green, c.blue, flag));
    }
    case Command::Key:
        return done("key", m_client.Set_key_Color(m_call.led, m_call.on ? kLedOn : 0));
    case Command::Effect:
        return effect();
    case Command::Picture:
        return picture();
    case Command::Welcome:
        return welcome();
    case Command::Off:
        return done("off", m_client.SwitchLight(0, nullptr));
    case Command::On:
        return on();
    case Command::Recovery:
        return done("recovery", m_client.Recovery_Data());
    case Command::React:
        return react();
    }
    return kExitUsage;
}

int Run::currentMode(LightingMode& m) {
    return m_client.GET_LED_Type(&m.target, &m.mode, &m.speed, &m.brightness, &m.colour,
                                 &m.direction);
}

int Run::info() {
    KeyboardInfo info;
    info.found = true;
    info.type = m_client.GetMEKBTYPE();
    int result =
        m_client.GET_Firmware_Version(&info.firmware[0], &info.firmware[1], &info.firmware[2]);
    if (result != kblight::kDone) {
        return failed("info: firmware version", result);
    }
    info.brightness = m_client.GetBacklight();
    if (info.brightness < 0) {
        return failed("info: brightness", info.brightness);
    }
    result = currentMode(info.mode);
    if (result != kblight::kDone) {
        return failed("info: lighting mode", result);
    }
    m_out << (m_call.json ? infoJson(info) : infoText(info));
    return kExitDone;
}

int Run::brightness() {
    if (m_call.level) {
        return done("brightness", m_client.SetBacklight(*m_call.level));
    }
    const int level = m_client.GetBacklight();
    if (level < 0) {
        return failed("brightness", level);
    }
    m_out << level << "\n";
    return kExitDone;
}

int Run::mode() {
    const ModeArguments& a = m_call.mode;
    LightingMode now;
    if (!a.speed || !a.brightness || !a.colour || !a.direction) {
        const int result = currentMode(now);
        if (result != kblight::kDone) {
            return failed("mode: current lighting mode", result);
        }
    }
    return done("mode", m_client.SET_LED_Type(
                            kblight::kTargetCurrent, a.mode, a.speed.value_or(now.speed),
                            a.brightness.value_or(now.brightness), a.colour.value_or(now.colour),
                            a.direction.value_or(now.direction), 0));
}

int Run::effect() {
    const EffectArguments& a = m_call.effect;
    if (a.frames && !m_client.countsFrames()) {
        m_err << "kelvkb: effect: --frames: the library does not tell how many frames it has "
                 "streamed; stop the effect with Ctrl+C (or count them with --emulate)\n";
        return kExitUsage;
    }
    // As a whole lighting request does: the keyboard takes streamed images in mode 0x33 at
    // its current brightness.
    const int brightness = m_client.GetBacklight();
    if (brightness < 0) {
        return failed("effect: brightness", brightness);
    }
    int result = m_client.SET_LED_Type(kblight::kTargetCurrent, kblight::kStreamedMode, a.speed,
                                       brightness, kColourOne, a.variant, 0);
    if (result != kblight::kDone) {
        return failed("effect: streamed mode", result);
    }
    ZoneColour colours[7];
    for (std::size_t i = 0; i < 7; ++i) {
        const Rgb& c = a.colours[i % a.colours.size()];
        colours[i] = {1, c.red, c.green, c.blue};
    }
    if (m_client.countsFrames()) {
        m_client.limitFrames(a.frames);
    }
    result = m_client.Set_Row_LED(1, a.mode, a.speed, colours, a.variant);
    if (result != kblight::kDone) {
        return failed("effect", result);
    }
    if (!a.frames) {
        // One write, so that it never splits a transcript line sharing the terminal.
        m_err << std::string("kelvkb: effect running, Ctrl+C stops it\n") << std::flush;
    }
    const EffectEnd end = m_client.awaitEffect(m_stop);
    result = m_client.Set_Row_LED(0, a.mode, a.speed, nullptr, a.variant);
    if (end == EffectEnd::DeviceFailed) {
        m_err << "kelvkb: effect: the keyboard stopped taking the effect's frames\n";
        tellSystemError();
        return kExitDeviceFailed;
    }
    return done("effect: stopping", result);
}

int Run::picture() {
    const PictureArguments& a = m_call.picture;
    if (a.read) {
        std::uint8_t bytes[kblight::kPictureReadBytes] = {};
        const int result = m_client.Get_User_Picture(a.slot, bytes);
        if (result != kblight::kDone) {
            return failed("picture", result);
        }
        for (std::size_t i = 0; i < kblight::kPictureReadBytes; ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
            m_out << hex << ((i + 1) % kHexBytesPerLine == 0 ? "\n" : " ");
        }
        return kExitDone;
    }
    // The library refuses a missing item list, even an empty one.
    const PictureItem none{};
    const PictureItem* items = a.items.empty() ? &none : a.items.data();
    return done("picture", m_client.Set_User_Picture(a.slot, a.flag,
                                                     static_cast<std::uint32_t>(a.items.size()),
                                                     a.target, items));
}

int Run::welcome() {
    const WelcomeArguments& a = m_call.welcome;
    if (a.setup) {
        return done("welcome", m_client.Welcome_LED_setup(a.enable ? 1 : 0, a.value));
    }
    WelcomeRequest request{};
    for (std::size_t i = 0; i < a.colours.size(); ++i) {
        const Rgb& c = a.colours[i];
        request.zones[i] = {1, c.red, c.green, c.blue};
    }
    return done("welcome", m_client.iSetWelColor_14H(&request));
}

int Run::on() {
    LightingMode now;
    const int result = currentMode(now);
    if (result != kblight::kDone) {
        return failed("on: current lighting mode", result);
    }
    return done("on", m_client.SET_LED_Type(kblight::kTargetCurrent, now.mode, now.speed,
                                            now.brightness, now.colour, now.direction, 0));
}

int Run::react() {
    const ReactArguments& a = m_call.react;
    kblight::KeyEventSink* keys = m_client.reactiveKeys();
    if (m_keys == nullptr || keys == nullptr) {
        m_err << "kelvkb: react: here the library's own hook lights the keys of a reactive "
                 "mode; set it with kelvkb mode\n";
        return kExitUsage;
    }
    // The keyboard first: without it the lighting stays as it was.
    std::string error;
    const std::unique_ptr<KeyEventSource> source = m_keys->open(a, m_call.emulate, error);
    if (!source) {
        m_err << "kelvkb: react: " << error << "\n";
        return kExitNoKeyboard;
    }
    LightingMode now;
    int result = currentMode(now);
    if (result != kblight::kDone) {
        return failed("react: current lighting mode", result);
    }
    // Direction 0 is the mode without its key reaction.
    const std::uint8_t direction = a.direction.value_or(now.direction != 0 ? now.direction : 1);
    result = m_client.SET_LED_Type(kblight::kTargetCurrent, a.mode, a.speed.value_or(now.speed),
                                   now.brightness, a.colour.value_or(now.colour), direction, 0);
    if (result != kblight::kDone) {
        return failed("react", result);
    }
    m_err << std::string("kelvkb: react: keys light as they are typed on ") +
                 source->description() + "; SIGINT, SIGTERM or SIGHUP stops\n"
          << std::flush;
    m_keys->react(*source, *keys, m_stop);
    return kExitDone;
}

} // namespace

int runInvocation(const Invocation& call, LightingClient& client, std::ostream& out,
                  std::ostream& err, StopSignal& stop, const KeyReading* keys) {
    return Run(call, client, out, err, stop, keys).command();
}

int runKelvkb(const std::vector<std::string>& arguments, const ClientFactory& makeClient,
              std::ostream& out, std::ostream& err, StopSignal& stop, const KeyReading* keys) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.invocation) {
        err << "kelvkb: " << parsed.error << "\n";
        return kExitUsage;
    }
    const Invocation& call = *parsed.invocation;
    if (call.help) {
        out << (call.command ? commandHelp(*call.command) : toolHelp());
        return kExitDone;
    }
    std::string error;
    // Standard output holds a JSON document alone; the transcript goes beside it.
    std::ostream& transcript = call.json ? err : out;
    const std::unique_ptr<LightingClient> client = makeClient(call.emulate, transcript, error);
    if (!client) {
        err << "kelvkb: " << error << "\n";
        return kExitDeviceFailed;
    }
    return runInvocation(call, *client, out, err, stop, keys);
}

} // namespace kelvkb
