// Carries every exchange with the lighting controller. No handle is kept between calls:
// each operation opens the device, does its exchange and closes it again, and each works
// on its own buffers, so operations from several threads do not share anything here.
#pragma once

#include "kblight/core/DeviceRecord.h"
#include "kblight/core/HidBackend.h"
#include "kblight/core/LightCommand.h"
#include "kblight/core/Sleeper.h"
#include "kblight/core/TransportResult.h"

#include <cstdint>

namespace kblight {

constexpr std::uint32_t kHighestMemberIndex = 100;
constexpr int kEchoAttempts = 20;
constexpr std::uint32_t kCommandPauseMs = 1;
// The controller sends its picture blocks right after acknowledging the request; a silent
// device must not hold the caller for longer than this per block.
constexpr std::uint32_t kPictureBlockReadLimitMs = 1000;
// A stalled or wedged controller that does not take an output report must not hold the
// caller, or the effect thread and with it the library's unload, for longer than this.
constexpr std::uint32_t kOutputReportWriteLimitMs = 1000;

class HidTransport {
public:
    HidTransport(HidBackend& backend, Sleeper& sleeper) : m_backend(backend), m_sleeper(sleeper) {}

    const DeviceRecord& record() const { return m_record; }
    // Written only by DiscoverDevice and by the library's initialisation.
    DeviceRecord& record() { return m_record; }

    HidBackend& backend() { return m_backend; }

    // True when a controller collection with a non-zero feature report length was found.
    bool DiscoverDevice();

    TransportResult SendCommand(const LightCommand& command);
    TransportResult ReadCommandReply(CommandReply& reply);
    TransportResult QueryCommand(const LightCommand& command, CommandReply& reply);
    TransportResult SendRowData(const LightCommand& rowCommand, const std::uint8_t* row);
    TransportResult WritePicture(const std::uint8_t* picture);
    TransportResult ReadPicture(std::uint8_t* out);

private:
    // Opens the device for one exchange and runs it; NoDevicePath without a device path,
    // OpenFailed when the open fails, else the exchange's own result. The handle closes
    // when it returns.
    template <typename Exchange> TransportResult WithDevice(HidUse use, Exchange exchange);

    DeviceRecord m_record;
    HidBackend& m_backend;
    Sleeper& m_sleeper;
};

} // namespace kblight
