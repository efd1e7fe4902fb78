#include "kelvkb/core/ServedKeyboard.h"

#include "kelvkb/core/DirectFrame.h"
#include "kelvkb/core/KeyboardInfo.h"
#include "kelvkb/core/SdkKeyboardLayout.h"

#include "kblight/core/CommandTable.h"
#include "kblight/core/LightingRanges.h"

#include <algorithm>

namespace kelvkb::sdk {

namespace {

constexpr char kName[] = "VORN notebook keyboard";
constexpr char kVendor[] = "VORN";
constexpr char kDescription[] =
    "The notebook's per-key lit keyboard, served by kelvkb. Direct streams every key's "
    "colour frame by frame; the other modes run inside the keyboard.";
constexpr char kTypedKeysLight[] = " The reactive modes light the keys as they are typed.";
constexpr char kTypedKeysDark[] =
    " The reactive modes light no typed keys here: this server does not read the keyboard.";
// The streamed-mode command as the library's own effects send it: speed, colour and
// direction 1.
constexpr std::uint8_t kStreamedSpeed = 1;
constexpr std::uint8_t kStreamedColour = 1;
constexpr std::uint8_t kStreamedDirection = 1;
constexpr std::uint8_t kPictureSlot = 0;
constexpr std::uint8_t kPictureTarget = 2;
constexpr std::uint8_t kZoneFlagCurrent = 0;

std::string firmwareText(const std::uint8_t (&bytes)[3]) {
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
           std::to_string(bytes[2]);
}

} // namespace

ServedKeyboard::ServedKeyboard(LightingClient& client, std::function<void()> listChanged,
                               FrameObserver* observer)
    : m_client(client), m_listChanged(std::move(listChanged)), m_observer(observer) {
    m_state.name = kName;
    m_state.vendor = kVendor;
    m_state.description = std::string(kDescription) + kTypedKeysDark;
    for (const ModeDescription& mode : modeList()) {
        m_state.modes.push_back(mode.defaults);
    }
    m_state.colours.assign(keyboardLayout().leds.size(), RgbColour{});
}

ServedKeyboard::~ServedKeyboard() {
    stop();
}

void ServedKeyboard::lightTypedKeys(ServedReactiveKeys& keys) {
    m_typedKeys = &keys;
    m_state.description = std::string(kDescription) + kTypedKeysLight;
}

void ServedKeyboard::start() {
    const bool found = m_client.InitialDLL() == KELVKB_CONTROLLER_FOUND;
    if (found) {
        readDescription();
        readLighting();
    }
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_present = found;
    }
    m_thread = std::thread([this] { run(); });
}

void ServedKeyboard::stop() {
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    // Done with them: a second stop, the destructor's, needs them no more.
    if (m_typedKeys) {
        m_typedKeys->stop();
        m_typedKeys = nullptr;
    }
}

void ServedKeyboard::setClientsConnected(bool any) {
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_clients = any;
    }
    m_wake.notify_all();
}

std::uint32_t ServedKeyboard::controllerCount() {
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_present ? 1 : 0;
}

std::vector<std::uint8_t> ServedKeyboard::controllerData(std::uint32_t version) {
    const std::lock_guard<std::mutex> hold(m_lock);
    return controllerDataBlock(m_state, version);
}

void ServedKeyboard::setColours(std::size_t first, const std::vector<RgbColour>& colours) {
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        const std::size_t count = std::min(colours.size(), m_state.colours.size() - first);
        std::copy_n(colours.begin(), count,
                    m_state.colours.begin() + static_cast<std::ptrdiff_t>(first));
        ++m_updates;
        m_coloursPending = true;
        // Colours of single LEDs are Direct's: a client that sends them wants them shown.
        if (m_state.activeMode != kDirectMode) {
            m_state.activeMode = kDirectMode;
            m_modePending = true;
        }
    }
    m_wake.notify_all();
}

void ServedKeyboard::setCustomMode() {
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_state.activeMode = kDirectMode;
        m_modePending = true;
        m_coloursPending = true;
    }
    m_wake.notify_all();
}

void ServedKeyboard::setMode(std::size_t mode, const ModeSettings& settings) {
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_state.activeMode = static_cast<std::uint32_t>(mode);
        m_state.modes[mode] = settings;
        m_modePending = true;
        m_coloursPending = mode == kDirectMode;
    }
    m_wake.notify_all();
}

void ServedKeyboard::readDescription() {
    std::uint8_t firmware[3] = {};
    std::string version;
    if (m_client.GET_Firmware_Version(&firmware[0], &firmware[1], &firmware[2]) == KELVKB_DONE) {
        version = firmwareText(firmware);
    }
    const std::string location = m_client.location();
    const std::lock_guard<std::mutex> hold(m_lock);
    m_state.version = version;
    m_state.location = location;
}

void ServedKeyboard::readLighting() {
    LightingMode now;
    const bool read = m_client.GET_LED_Type(&now.target, &now.mode, &now.speed, &now.brightness,
                                            &now.colour, &now.direction) == KELVKB_DONE;
    const std::lock_guard<std::mutex> hold(m_lock);
    if (read && kblight::kHardwareModes.contains(now.mode)) {
        // The keyboard's own lighting stays until a client sets another.
        m_state.activeMode = now.mode;
        ModeSettings& settings = m_state.modes[now.mode];
        settings.speed = now.speed;
        settings.brightness = now.brightness;
        settings.direction = now.direction;
    }
}

bool ServedKeyboard::applyMode(std::size_t mode, const ModeSettings& settings) {
    const ModeDescription& description = modeList()[mode];
    if (mode == kDirectMode) {
        return m_client.SET_LED_Type(kblight::kTargetCurrent, kblight::kStreamedMode,
                                     kStreamedSpeed, settings.brightness, kStreamedColour,
                                     kStreamedDirection, 0) == KELVKB_DONE;
    }
    for (std::size_t i = 0; i < settings.colours.size(); ++i) {
        const RgbColour& c = settings.colours[i];
        if (m_client.Set_Color(static_cast<std::uint32_t>(kblight::kCurrentZones.lowest + i), c.red,
                               c.green, c.blue, kZoneFlagCurrent) != KELVKB_DONE) {
            return false;
        }
    }
    return m_client.SET_LED_Type(kblight::kTargetCurrent, description.value, settings.speed,
                                 settings.brightness, colourSelector(settings), settings.direction,
                                 0) == KELVKB_DONE;
}

bool ServedKeyboard::showColours(const std::vector<RgbColour>& colours) {
    if (m_client.hasRowPath()) {
        return m_client.streamFrame(composeFrame(colours));
    }
    const std::vector<PictureItem> items = composePicture(colours);
    return m_client.Set_User_Picture(kPictureSlot, 0, static_cast<std::uint32_t>(items.size()),
                                     kPictureTarget, items.data()) == KELVKB_DONE;
}

void ServedKeyboard::lost() {
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_present = false;
    }
    m_listChanged();
}

bool ServedKeyboard::lookForKeyboard() {
    if (m_client.InitialDLL() != KELVKB_CONTROLLER_FOUND) {
        return false;
    }
    readDescription();
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_present = true;
        // What clients set while it was gone, and Direct's colours, go to it now.
        m_modePending = true;
        m_coloursPending = m_state.activeMode == kDirectMode;
    }
    m_listChanged();
    return true;
}

void ServedKeyboard::run() {
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        if (m_stopping) {
            return;
        }
        if (!m_present) {
            // Looked for only while someone could see it; otherwise the thread sleeps.
            if (m_clients) {
                m_wake.wait_for(hold, kLookAgainInterval);
            } else {
                m_wake.wait(hold);
            }
            if (m_stopping || !m_clients) {
                continue;
            }
            hold.unlock();
            lookForKeyboard();
            hold.lock();
            continue;
        }
        if (!m_modePending && !m_coloursPending) {
            m_wake.wait(hold);
            continue;
        }
        const bool mode = m_modePending;
        const bool direct = m_state.activeMode == kDirectMode;
        const bool colours = m_coloursPending && direct;
        const std::size_t active = m_state.activeMode;
        const ModeSettings settings = m_state.modes[active];
        const std::vector<RgbColour> frame = m_state.colours;
        const std::uint64_t updates = m_updates;
        m_modePending = false;
        m_coloursPending = false;
        hold.unlock();
        bool ok = !mode || applyMode(active, settings);
        if (ok && mode && m_typedKeys) {
            // Direction 0 is a reactive mode without its key reaction.
            const auto value = static_cast<std::uint8_t>(modeList()[active].value);
            if (kblight::isReactiveMode(value) && settings.direction != 0) {
                m_typedKeys->start();
            } else {
                m_typedKeys->stop();
            }
        }
        ok = ok && (!colours || showColours(frame));
        if (ok && colours && m_observer) {
            m_observer->frameWritten(updates);
        }
        if (!ok) {
            lost();
        }
        hold.lock();
    }
}

} // namespace kelvkb::sdk
