// The lighting controller and the HID interfaces around it, emulated behind the HID
// backend interface: test support, the backend of the demo's library build and of
// kelvkb's --emulate (so it ships inside kelvkb), never part of KELVKB_DLL. It answers the commands
// as the device does, keeps the device's state, records every report byte for byte, counts opens
// and closes, enforces the share modes of open handles, and shows the faults it is told to.
#pragma once

#include "kblight/core/HidBackend.h"
#include "kblight/core/Sleeper.h"
#include "kblight/emulator/ControllerModel.h"
#include "kblight/emulator/EmulatedInterface.h"
#include "kblight/emulator/WireEvent.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kblight {

class EmulatedController : public HidBackend {
public:
    // The controller's interface alone, in its factory state.
    EmulatedController();
    ~EmulatedController() override;
    EmulatedController(const EmulatedController&) = delete;
    EmulatedController& operator=(const EmulatedController&) = delete;

    void setInterfaces(std::vector<EmulatedInterface> interfaces);
    // The faults from now on; a removal counts the transfers from here.
    void setFaults(const EmulatedFaults& faults);
    void setDeviceState(const EmulatedDeviceState& state);
    // Whether the pauses the library asks for are really waited (for threaded tests).
    void setRealPauses(bool real);
    // Whether the transcript is kept; long benchmark runs go without it.
    void setRecording(bool recording);

    EmulatedDeviceState deviceState() const;
    std::vector<WireEvent> transcript() const;
    // The transcript, one line per event (see describe()).
    std::vector<std::string> wire() const;
    // The command bytes of every feature report sent, accepted or not.
    std::vector<std::string> sentCommands() const;
    std::vector<std::vector<std::uint8_t>> outputReports() const;
    void clearTranscript();
    int opens() const;
    int closes() const;
    int openHandles() const;
    // Member indices the library asked the interface set for, in order.
    std::vector<std::uint32_t> examinedIndices() const;
    std::vector<std::string> protocolErrors() const;
    // For a double that serves these opens over real handles: the faults in force, whether
    // an open would conflict with the handles open now, and whether the controller has
    // announced input reports it has not sent yet.
    EmulatedFaults faults() const;
    bool sharingConflict(const HidPath& path, HidAccess access, HidShare share) const;
    bool inputPending() const;

    // Pauses go into the transcript.
    Sleeper& sleeper();

    std::unique_ptr<HidInterfaceSet> presentInterfaces() override;
    std::unique_ptr<HidDevice> open(const HidPath& path, HidUse use) override;
    // An open with the system's access and sharing given as they are, as a double that
    // serves a program's own device calls opens.
    std::unique_ptr<HidDevice> openWith(const HidPath& path, HidOpenMode mode);

private:
    class Handle;
    class InterfaceSet;
    class PauseRecorder;
    struct OpenHandle {
        int id;
        HidPath path;
        HidAccess access;
        HidShare share;
    };

    void waitLatency() const;
    // Counts one transfer; false once the device is gone.
    bool transferAllowed();
    bool shareConflict(const HidPath& path, HidAccess access, HidShare share) const;
    void record(WireEvent event);

    bool setFeature(const EmulatedInterface& iface, const std::uint8_t* report, std::size_t length);
    bool getFeature(const EmulatedInterface& iface, std::uint8_t* report, std::size_t length);
    std::optional<std::size_t> write(const EmulatedInterface& iface, HidAccess access,
                                     const std::uint8_t* report, std::size_t length,
                                     std::uint32_t limitMs);
    std::optional<std::size_t> read(const EmulatedInterface& iface, HidAccess access,
                                    std::uint8_t* report, std::size_t length,
                                    std::uint32_t limitMs);
    void close(int id);
    void notePause(std::uint32_t milliseconds);
    void noteIndex(std::uint32_t index);

    mutable std::mutex m_lock;
    std::vector<EmulatedInterface> m_interfaces;
    EmulatedFaults m_faults;
    ControllerModel m_model;
    std::vector<WireEvent> m_transcript;
    std::vector<OpenHandle> m_handles;
    std::vector<std::uint32_t> m_examined;
    int m_nextHandle = 1;
    int m_opens = 0;
    int m_closes = 0;
    int m_transfers = 0;
    bool m_removed = false;
    bool m_realPauses = false;
    bool m_recording = true;
    std::unique_ptr<PauseRecorder> m_sleeper;
};

} // namespace kblight
