#include "kelvkb/core/CommandRunner.h"

#include "kelvkb/core/CommandLine.h"
#include "kelvkb/core/ExitCode.h"
#include "kelvkb/core/HelpText.h"
#include "kelvkb/core/KeyboardInfo.h"
#include "kelvkb/core/ProfileRunner.h"

#include "kblight/core/CommandTable.h"
#include "kblight/core/EffectPalette.h"
#include "kblight/core/LightingRanges.h"
#include "kblight/core/ReportFraming.h"
#include "kblight/include/KELVKB_DLL.h"

#include <cstdio>
#include <sstream>

namespace kelvkb {

namespace {

constexpr std::uint32_t kColourOne = 1;
constexpr std::uint32_t kWelcomeZoneFlag = 1;
constexpr std::uint32_t kLedOn = 0xFF;
constexpr std::size_t kHexBytesPerLine = 16;

class Run {
public:
    Run(const Invocation& call, LightingClient& client, std::ostream& out, std::ostream& err,
        StopSignal& stop, const KeyReading* keys)
        : m_call(call), m_client(client), m_out(out), m_err(err), m_stop(stop), m_keys(keys) {}

    // A usage error only the client shows, found before the keyboard is looked for.
    bool clientRefuses();
    // Finds the keyboard; kExitDone, or the exit code of its absence.
    int find();
    // The command on the keyboard found.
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
        return result == KELVKB_DONE ? kExitDone : failed(what, result);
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

bool Run::clientRefuses() {
    if (*m_call.command == Command::Effect && m_call.effect.frames && !m_client.countsFrames()) {
        m_err << "kelvkb: effect: --frames: the library does not tell how many frames it has "
                 "streamed; stop the effect with Ctrl+C (or count them with --emulate)\n";
        return true;
    }
    return false;
}

int Run::find() {
    if (m_client.InitialDLL() == KELVKB_CONTROLLER_FOUND) {
        return kExitDone;
    }
    if (*m_call.command == Command::Info) {
        m_out << (m_call.json ? infoJson({}) : infoText({}));
    }
    return notFound();
}

int Run::command() {
    switch (*m_call.command) {
    case Command::Info:
        return info();
    case Command::Brightness:
        return brightness();
    case Command::Mode:
        return mode();
    case Command::Colour: {
        const ZoneColour& c = m_call.colour;
        const std::uint32_t flag =
            m_call.zone >= kblight::kWelcomeZones.lowest ? kWelcomeZoneFlag : 0;
        return done("colour", m_client.Set_Color(m_call.zone, c.first, c.second, c.third, flag));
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
    case Command::Apply:
    case Command::Restore:
    case Command::Serve:
        break; // profiles run in ProfileRunner, serve in its server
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
    if (result != KELVKB_DONE) {
        return failed("info: firmware version", result);
    }
    info.brightness = m_client.GetBacklight();
    if (info.brightness < 0) {
        return failed("info: brightness", info.brightness);
    }
    result = currentMode(info.mode);
    if (result != KELVKB_DONE) {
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
        if (result != KELVKB_DONE) {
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
    // As a whole lighting request does: the keyboard takes streamed images in mode 0x33 at
    // its current brightness.
    const int brightness = m_client.GetBacklight();
    if (brightness < 0) {
        return failed("effect: brightness", brightness);
    }
    int result = m_client.SET_LED_Type(kblight::kTargetCurrent, kblight::kStreamedMode, a.speed,
                                       brightness, kColourOne, a.variant, 0);
    if (result != KELVKB_DONE) {
        return failed("effect: streamed mode", result);
    }
    kblight::EffectPalette colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = a.colours[i % a.colours.size()];
    }
    if (m_client.countsFrames()) {
        m_client.limitFrames(a.frames);
    }
    result = m_client.Set_Row_LED(1, a.mode, a.speed, colours.data(), a.variant);
    if (result != KELVKB_DONE) {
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
        if (result != KELVKB_DONE) {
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
        request.zones[i] = a.colours[i];
    }
    return done("welcome", m_client.iSetWelColor_14H(&request));
}

int Run::on() {
    LightingMode now;
    const int result = currentMode(now);
    if (result != KELVKB_DONE) {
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
    if (result != KELVKB_DONE) {
        return failed("react: current lighting mode", result);
    }
    // Direction 0 is the mode without its key reaction.
    const std::uint8_t direction = a.direction.value_or(now.direction != 0 ? now.direction : 1);
    result = m_client.SET_LED_Type(kblight::kTargetCurrent, a.mode, a.speed.value_or(now.speed),
                                   now.brightness, a.colour.value_or(now.colour), direction, 0);
    if (result != KELVKB_DONE) {
        return failed("react", result);
    }
    m_err << std::string("kelvkb: react: keys light as they are typed on ") +
                 source->description() + "; SIGINT, SIGTERM or SIGHUP stops\n"
          << std::flush;
    m_keys->react(*source, *keys, m_stop);
    return kExitDone;
}

} // namespace

bool clientRefuses(const Invocation& call, LightingClient& client, std::ostream& err) {
    std::ostringstream unused;
    StopSignal never;
    return Run(call, client, unused, err, never, nullptr).clientRefuses();
}

int findKeyboard(const Invocation& call, LightingClient& client, std::ostream& out,
                 std::ostream& err) {
    StopSignal never;
    return Run(call, client, out, err, never, nullptr).find();
}

int runOnKeyboard(const Invocation& call, LightingClient& client, std::ostream& out,
                  std::ostream& err, StopSignal& stop, const KeyReading* keys) {
    return Run(call, client, out, err, stop, keys).command();
}

int runInvocation(const Invocation& call, LightingClient& client, std::ostream& out,
                  std::ostream& err, StopSignal& stop, const KeyReading* keys) {
    if (clientRefuses(call, client, err)) {
        return kExitUsage;
    }
    const int found = findKeyboard(call, client, out, err);
    return found != kExitDone ? found : runOnKeyboard(call, client, out, err, stop, keys);
}

namespace {

// The keyboard may come later: the server counts it in when it answers.
int serve(const Invocation& call, LightingClient& client, const ToolContext& tool) {
    std::string error;
    const std::optional<ListenAddress> address =
        parseListenAddress(call.listen.empty() ? kDefaultListenAddress : call.listen, error);
    if (!address) {
        tool.err << "kelvkb: serve: " << error << "\n";
        return kExitUsage;
    }
    if (!tool.serve) {
        tool.err << "kelvkb: serve: this build has no network server\n";
        return kExitUsage;
    }
    return tool.serve(*address, client, tool.err, tool.stop);
}

int runCommand(const Invocation& call, const ToolContext& tool) {
    if (call.help) {
        tool.out << (call.command ? commandHelp(*call.command) : toolHelp());
        return kExitDone;
    }
    if (call.version) {
        tool.out << versionText();
        return kExitDone;
    }
    if (*call.command == Command::Apply || *call.command == Command::Restore) {
        return runProfileCommand(call, tool);
    }
    std::string error;
    // Standard output holds a JSON document alone; the transcript goes beside it.
    std::ostream& transcript = call.json ? tool.err : tool.out;
    const std::unique_ptr<LightingClient> client = tool.makeClient(call.emulate, transcript, error);
    if (!client) {
        tool.err << "kelvkb: " << error << "\n";
        return kExitDeviceFailed;
    }
    if (*call.command == Command::Serve) {
        return serve(call, *client, tool);
    }
    return runInvocation(call, *client, tool.out, tool.err, tool.stop, tool.keys);
}

} // namespace

int runKelvkb(const std::vector<std::string>& arguments, const ToolContext& tool) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.invocation) {
        tool.err << "kelvkb: " << parsed.error << "\n";
        return kExitUsage;
    }
    const int code = runCommand(*parsed.invocation, tool);
    // Output lost (a full disk, a closed pipe) is a failure, not success.
    if (!tool.out.flush()) {
        tool.err << "kelvkb: the output could not be written\n";
        return code == kExitDone ? kExitDeviceFailed : code;
    }
    return code;
}

} // namespace kelvkb
