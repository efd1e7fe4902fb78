// The keyboard as the one controller of the server, shared by every connection: its
// description, its modes and colours as clients set them, and the one thread that talks
// to the keyboard. Updates only change the state and wake that thread; it streams a frame
// of the latest colours, and colours that arrive while a frame streams go into the next
// one, so nothing queues however fast clients send. LED colours switch the keyboard to
// Direct. When the keyboard fails to answer it
// is gone (controller count 0) until it answers again; it is looked for every few seconds
// while a client is connected.
#pragma once

#include "kelvkb/core/LightingClient.h"
#include "kelvkb/core/SdkControllerData.h"
#include "kelvkb/core/SdkSession.h"
#include "kelvkb/core/ServedReactiveKeys.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace kelvkb::sdk {

constexpr std::chrono::seconds kLookAgainInterval{2};

// For measurements: told on the keyboard's thread after the last row of each frame.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // updates: how many colour updates had been accepted when the frame's colours were taken.
    virtual void frameWritten(std::uint64_t updates) = 0;
};

class ServedKeyboard : public ServedController {
public:
    // listChanged is called, on any thread, when the keyboard goes or comes back.
    ServedKeyboard(LightingClient& client, std::function<void()> listChanged,
                   FrameObserver* observer = nullptr);
    ~ServedKeyboard() override;
    ServedKeyboard(const ServedKeyboard&) = delete;
    ServedKeyboard& operator=(const ServedKeyboard&) = delete;

    // Before start: the reactive modes that clients set light the keys as they are typed
    // through keys.
    void lightTypedKeys(ServedReactiveKeys& keys);
    // Looks for the keyboard, reads its description and lighting, and starts its thread.
    void start();
    // Ends the thread after a whole frame, and the reading of typed keys.
    void stop();
    // Whether a client is connected: only then is a missing keyboard looked for.
    void setClientsConnected(bool any);

    std::uint32_t controllerCount() override;
    std::vector<std::uint8_t> controllerData(std::uint32_t version) override;
    void setColours(std::size_t first, const std::vector<RgbColour>& colours) override;
    void setCustomMode() override;
    void setMode(std::size_t mode, const ModeSettings& settings) override;

private:
    // All on the keyboard's thread.
    void run();
    bool lookForKeyboard();
    void readDescription();
    // The keyboard's own lighting, taken once at the start: it stays until a client sets
    // another.
    void readLighting();
    bool applyMode(std::size_t mode, const ModeSettings& settings);
    bool showColours(const std::vector<RgbColour>& colours);
    void lost();

    LightingClient& m_client;
    std::function<void()> m_listChanged;
    FrameObserver* m_observer;
    ServedReactiveKeys* m_typedKeys = nullptr;

    std::mutex m_lock;
    std::condition_variable m_wake;
    ControllerState m_state;
    bool m_present = false;
    bool m_clients = false;
    bool m_modePending = false;
    bool m_coloursPending = false;
    bool m_stopping = false;
    std::uint64_t m_updates = 0;
    std::thread m_thread;
};

} // namespace kelvkb::sdk
