#include "kblight/emulator/EmulatedController.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace kblight {

namespace {

bool reads(HidAccess access) {
    return access == HidAccess::Read;
}
bool writes(HidAccess access) {
    return access == HidAccess::Write;
}
bool sharesReading(HidShare share) {
    return share == HidShare::ReadWrite;
}
bool sharesWriting(HidShare share) {
    return share != HidShare::None;
}

} // namespace

class EmulatedController::Handle : public HidDevice {
public:
    Handle(EmulatedController& owner, int id, EmulatedInterface iface, HidAccess access)
        : m_owner(owner), m_id(id), m_iface(std::move(iface)), m_access(access) {}
    ~Handle() override { m_owner.close(m_id); }

    std::optional<HidAttributes> attributes() override {
        if (m_iface.attributesUnreadable) {
            return std::nullopt;
        }
        return HidAttributes{m_iface.vendorId, m_iface.productId};
    }
    std::optional<HidCaps> caps() override {
        if (m_iface.capsUnreadable) {
            return std::nullopt;
        }
        return HidCaps{m_iface.usage, m_iface.usagePage, m_iface.inputReportLength,
                       m_iface.outputReportLength, m_iface.featureReportLength};
    }
    bool setFeature(const std::uint8_t* report, std::size_t length) override {
        return m_owner.setFeature(m_iface, report, length);
    }
    bool getFeature(std::uint8_t* report, std::size_t length) override {
        return m_owner.getFeature(m_iface, report, length);
    }
    std::optional<std::size_t> write(const std::uint8_t* report, std::size_t length,
                                     std::uint32_t limitMs) override {
        return m_owner.write(m_iface, m_access, report, length, limitMs);
    }
    std::optional<std::size_t> read(std::uint8_t* report, std::size_t length,
                                    std::uint32_t limitMs) override {
        return m_owner.read(m_iface, m_access, report, length, limitMs);
    }

private:
    EmulatedController& m_owner;
    int m_id;
    EmulatedInterface m_iface;
    HidAccess m_access;
};

class EmulatedController::InterfaceSet : public HidInterfaceSet {
public:
    InterfaceSet(EmulatedController& owner, std::vector<EmulatedInterface> interfaces)
        : m_owner(owner), m_interfaces(std::move(interfaces)) {}

    InterfaceLookup interfaceAt(std::uint32_t index, HidPath& path) override {
        m_owner.noteIndex(index);
        if (index >= m_interfaces.size()) {
            return InterfaceLookup::NoMoreItems;
        }
        const EmulatedInterface& iface = m_interfaces[index];
        if (iface.enumerationFails) {
            return InterfaceLookup::EnumerationFailed;
        }
        if (iface.pathUnreadable) {
            return InterfaceLookup::PathUnreadable;
        }
        path = iface.path;
        return InterfaceLookup::Found;
    }

private:
    EmulatedController& m_owner;
    std::vector<EmulatedInterface> m_interfaces;
};

class EmulatedController::PauseRecorder : public Sleeper {
public:
    explicit PauseRecorder(EmulatedController& owner) : m_owner(owner) {}
    void pause(std::uint32_t milliseconds) override { m_owner.notePause(milliseconds); }

private:
    EmulatedController& m_owner;
};

EmulatedController::EmulatedController()
    : m_interfaces{controllerInterface()}, m_model(factoryDeviceState()),
      m_sleeper(std::make_unique<PauseRecorder>(*this)) {}

EmulatedController::~EmulatedController() = default;

void EmulatedController::setInterfaces(std::vector<EmulatedInterface> interfaces) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_interfaces = std::move(interfaces);
}

void EmulatedController::setFaults(const EmulatedFaults& faults) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults = faults;
    m_transfers = 0;
    m_removed = false;
}

void EmulatedController::setDeviceState(const EmulatedDeviceState& state) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_model.state() = state;
}

void EmulatedController::setRealPauses(bool real) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_realPauses = real;
}

void EmulatedController::setRecording(bool recording) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_recording = recording;
}

EmulatedDeviceState EmulatedController::deviceState() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_model.state();
}

std::vector<WireEvent> EmulatedController::transcript() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_transcript;
}

std::vector<std::string> EmulatedController::wire() const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::string> lines;
    for (const WireEvent& event : m_transcript) {
        lines.push_back(describe(event));
    }
    return lines;
}

std::vector<std::string> EmulatedController::sentCommands() const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::string> commands;
    for (const WireEvent& event : m_transcript) {
        if (event.kind == WireEvent::Kind::SetFeature) {
            commands.push_back(commandText(event.bytes));
        }
    }
    return commands;
}

std::vector<std::vector<std::uint8_t>> EmulatedController::outputReports() const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::vector<std::uint8_t>> reports;
    for (const WireEvent& event : m_transcript) {
        if (event.kind == WireEvent::Kind::Write) {
            reports.push_back(event.bytes);
        }
    }
    return reports;
}

void EmulatedController::clearTranscript() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_transcript.clear();
    m_examined.clear();
}

int EmulatedController::opens() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_opens;
}

int EmulatedController::closes() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_closes;
}

int EmulatedController::openHandles() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_handles.size());
}

std::vector<std::uint32_t> EmulatedController::examinedIndices() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_examined;
}

std::vector<std::string> EmulatedController::protocolErrors() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_model.protocolErrors();
}

EmulatedFaults EmulatedController::faults() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_faults;
}

bool EmulatedController::sharingConflict(const HidPath& path, HidAccess access,
                                         HidShare share) const {
    std::lock_guard<std::mutex> guard(m_lock);
    return shareConflict(path, access, share);
}

bool EmulatedController::inputPending() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_model.inputPending();
}

Sleeper& EmulatedController::sleeper() {
    return *m_sleeper;
}

std::unique_ptr<HidInterfaceSet> EmulatedController::presentInterfaces() {
    std::lock_guard<std::mutex> guard(m_lock);
    return std::make_unique<InterfaceSet>(*this, m_interfaces);
}

std::unique_ptr<HidDevice> EmulatedController::open(const HidPath& path, HidUse use) {
    return openWith(path, openModeOf(use));
}

std::unique_ptr<HidDevice> EmulatedController::openWith(const HidPath& path, HidOpenMode mode) {
    const auto [access, share] = mode;
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = std::find_if(m_interfaces.begin(), m_interfaces.end(),
                                    [&](const EmulatedInterface& i) { return i.path == path; });
    const bool refused = found == m_interfaces.end() || found->openRefused ||
                         (found->controller && (m_faults.refuseOpens || m_removed)) ||
                         shareConflict(path, access, share);
    WireEvent event{WireEvent::Kind::Open};
    event.ok = !refused;
    event.access = access;
    event.share = share;
    record(std::move(event));
    if (refused) {
        return nullptr;
    }
    const int id = m_nextHandle++;
    m_handles.push_back({id, path, access, share});
    ++m_opens;
    return std::make_unique<Handle>(*this, id, *found, access);
}

// As the system checks an open against the handles already open: each side's access must
// be within what the other side shares. An open without access rights never conflicts.
bool EmulatedController::shareConflict(const HidPath& path, HidAccess access,
                                       HidShare share) const {
    for (const OpenHandle& other : m_handles) {
        if (other.path != path) {
            continue;
        }
        if ((reads(access) && !sharesReading(other.share)) ||
            (writes(access) && !sharesWriting(other.share)) ||
            (reads(other.access) && !sharesReading(share)) ||
            (writes(other.access) && !sharesWriting(share))) {
            return true;
        }
    }
    return false;
}

void EmulatedController::close(int id) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_handles.erase(std::remove_if(m_handles.begin(), m_handles.end(),
                                   [id](const OpenHandle& h) { return h.id == id; }),
                    m_handles.end());
    ++m_closes;
    record(WireEvent(WireEvent::Kind::Close));
}

void EmulatedController::waitLatency() const {
    std::uint32_t latency = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        latency = m_faults.latencyMicroseconds;
    }
    if (latency != 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(latency));
    }
}

bool EmulatedController::transferAllowed() {
    if (m_removed) {
        return false;
    }
    ++m_transfers;
    if (m_faults.removeAfterTransfers && m_transfers > *m_faults.removeAfterTransfers) {
        m_removed = true;
        return false;
    }
    return true;
}

void EmulatedController::record(WireEvent event) {
    m_transcript.push_back(std::move(event));
}

bool EmulatedController::setFeature(const EmulatedInterface& iface, const std::uint8_t* report,
                                    std::size_t length) {
    waitLatency();
    std::lock_guard<std::mutex> guard(m_lock);
    WireEvent event{WireEvent::Kind::SetFeature};
    event.bytes.assign(report, report + length);
    const bool rightLength = length == iface.featureReportLength;
    if (!rightLength) {
        m_model.protocolError("feature report of " + std::to_string(length) + " bytes");
    }
    event.ok =
        iface.controller && transferAllowed() && rightLength && !m_faults.rejectFeatureReports;
    if (event.ok) {
        m_model.takeFeature(report, length);
    }
    event.transferred = event.ok ? length : 0;
    const bool ok = event.ok;
    record(std::move(event));
    return ok;
}

bool EmulatedController::getFeature(const EmulatedInterface& iface, std::uint8_t* report,
                                    std::size_t length) {
    waitLatency();
    std::lock_guard<std::mutex> guard(m_lock);
    WireEvent event{WireEvent::Kind::GetFeature};
    const bool rightLength = length == iface.featureReportLength;
    if (!rightLength) {
        m_model.protocolError("feature read of " + std::to_string(length) + " bytes");
    }
    event.ok = iface.controller && transferAllowed() && rightLength && length >= 9 &&
               !m_faults.failFeatureReads;
    if (event.ok) {
        EmulatedReply reply = m_faults.forcedReply.value_or(m_model.reply());
        if (m_faults.withheldEchoes > 0) {
            --m_faults.withheldEchoes;
            reply[0] = 0x00;
        }
        std::fill_n(report, length, 0);
        std::copy(reply.begin(), reply.end(), report + 1);
        event.bytes.assign(report, report + length);
        event.transferred = length;
    }
    const bool ok = event.ok;
    record(std::move(event));
    return ok;
}

std::optional<std::size_t> EmulatedController::write(const EmulatedInterface& iface,
                                                     HidAccess access, const std::uint8_t* report,
                                                     std::size_t length, std::uint32_t limitMs) {
    waitLatency();
    std::lock_guard<std::mutex> guard(m_lock);
    WireEvent event{WireEvent::Kind::Write};
    event.milliseconds = limitMs;
    event.bytes.assign(report, report + length);
    const bool rightLength = length == iface.outputReportLength;
    if (!rightLength) {
        m_model.protocolError("output report of " + std::to_string(length) + " bytes");
    }
    // A stalled controller never takes the report: the write runs into its time limit.
    event.ok = iface.controller && writes(access) && transferAllowed() && rightLength &&
               !m_faults.failWrites && !m_faults.stallWrites;
    std::optional<std::size_t> transferred;
    if (event.ok) {
        // A short write leaves the report incomplete; the controller does not take it.
        transferred = m_faults.shortWrites ? length - 1 : length;
        if (!m_faults.shortWrites) {
            m_model.takeOutput(report, length);
        }
        event.transferred = *transferred;
    }
    record(std::move(event));
    return transferred;
}

std::optional<std::size_t> EmulatedController::read(const EmulatedInterface& iface,
                                                    HidAccess access, std::uint8_t* report,
                                                    std::size_t length, std::uint32_t limitMs) {
    waitLatency();
    std::lock_guard<std::mutex> guard(m_lock);
    WireEvent event{WireEvent::Kind::Read};
    event.milliseconds = limitMs;
    const bool rightLength = length == iface.inputReportLength;
    if (!rightLength) {
        m_model.protocolError("input read of " + std::to_string(length) + " bytes");
    }
    EmulatedBlock block{};
    // Without an announced block the controller stays silent and the read runs into its
    // time limit.
    event.ok = iface.controller && reads(access) && transferAllowed() && rightLength &&
               length >= 65 && !m_faults.failReads && m_model.nextInputBlock(block);
    std::optional<std::size_t> transferred;
    if (event.ok) {
        std::fill_n(report, length, 0);
        std::copy(block.begin(), block.end(), report + 1);
        transferred = m_faults.shortReads ? length - 1 : length;
        event.bytes.assign(report, report + length);
        event.transferred = *transferred;
    }
    record(std::move(event));
    return transferred;
}

void EmulatedController::notePause(std::uint32_t milliseconds) {
    bool real = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        WireEvent event{WireEvent::Kind::Pause};
        event.milliseconds = milliseconds;
        record(std::move(event));
        real = m_realPauses;
    }
    if (real) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

void EmulatedController::noteIndex(std::uint32_t index) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_examined.push_back(index);
}

} // namespace kblight
