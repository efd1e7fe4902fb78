#include "kblight/linux/HidapiBackend.h"

#include "kblight/linux/ReportDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kblight {

namespace {

int rank(OpenFailure failure) {
    switch (failure) {
    case OpenFailure::NoPermission:
        return 3;
    case OpenFailure::Busy:
        return 2;
    case OpenFailure::Other:
        return 1;
    case OpenFailure::None:
        break;
    }
    return 0;
}

class HidrawInterfaces : public HidInterfaceSet {
public:
    explicit HidrawInterfaces(std::vector<std::string> paths) : m_paths(std::move(paths)) {}

    InterfaceLookup interfaceAt(std::uint32_t index, HidPath& path) override {
        if (index >= m_paths.size()) {
            return InterfaceLookup::NoMoreItems;
        }
        path = m_paths[index];
        return InterfaceLookup::Found;
    }

private:
    std::vector<std::string> m_paths;
};

class HidrawDevice : public HidDevice {
public:
    HidrawDevice(HidapiBackend& backend, std::string path, std::shared_ptr<HidapiHandle> handle)
        : m_backend(backend), m_path(std::move(path)), m_handle(std::move(handle)) {}

    std::optional<HidAttributes> attributes() override { return m_backend.attributesOf(m_path); }

    std::optional<HidCaps> caps() override {
        const auto descriptor = m_backend.calls().reportDescriptor(m_path);
        if (!descriptor) {
            return std::nullopt;
        }
        const auto collections = parseReportDescriptor(descriptor->data(), descriptor->size());
        // The controller's reports carry no report ID, so its collection is the only one
        // of its node.
        if (!collections || collections->empty()) {
            return std::nullopt;
        }
        const CollectionReports& reports = collections->front();
        m_backend.noteNumbered(m_path, reports.numbered);
        return reports.caps;
    }

    bool setFeature(const std::uint8_t* report, std::size_t length) override {
        return succeeded("feature report to", m_handle->sendFeatureReport(report, length));
    }

    bool getFeature(std::uint8_t* report, std::size_t length) override {
        return succeeded("feature report from", m_handle->getFeatureReport(report, length));
    }

    std::optional<std::size_t> write(const std::uint8_t* report, std::size_t length,
                                     std::uint32_t limitMs) override {
        const HidapiResult result = m_backend.writer().write(m_handle, report, length, limitMs);
        if (!succeeded("output report to", result)) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(result.value);
    }

    // hidraw hands over an unnumbered input report without its ID byte; the library reads
    // reports as the system gives them elsewhere, ID byte first.
    std::optional<std::size_t> read(std::uint8_t* report, std::size_t length,
                                    std::uint32_t limitMs) override {
        if (length == 0) {
            return std::nullopt;
        }
        const std::size_t idByte = m_backend.numbered(m_path) ? 0 : 1;
        const HidapiResult result =
            m_handle->readTimeout(report + idByte, length - idByte, static_cast<int>(limitMs));
        if (!succeeded("input report from", result)) {
            return std::nullopt;
        }
        if (result.value == 0) {
            m_backend.noteFailure("input report from", m_path, ETIMEDOUT);
            return std::nullopt;
        }
        if (idByte == 1) {
            report[0] = 0;
        }
        return static_cast<std::size_t>(result.value) + idByte;
    }

private:
    bool succeeded(const char* what, const HidapiResult& result) {
        if (result.value < 0) {
            m_backend.noteFailure(what, m_path, result.error);
            return false;
        }
        return true;
    }

    HidapiBackend& m_backend;
    std::string m_path;
    // Shared with a write that outlived its limit, until that write returns.
    std::shared_ptr<HidapiHandle> m_handle;
};

} // namespace

OpenFailure openFailureOf(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return OpenFailure::NoPermission;
    case EBUSY:
        return OpenFailure::Busy;
    default:
        return OpenFailure::Other;
    }
}

std::unique_ptr<HidInterfaceSet> HidapiBackend::presentInterfaces() {
    std::vector<HidapiDeviceInfo> present = m_calls.enumerate(m_vendorId, m_productId);
    // One entry per top-level collection, the same node for all of a device's collections.
    std::vector<std::string> paths;
    for (const HidapiDeviceInfo& info : present) {
        if (std::find(paths.begin(), paths.end(), info.path) == paths.end()) {
            paths.push_back(info.path);
        }
    }
    const std::lock_guard<std::mutex> guard(m_lock);
    m_present = std::move(present);
    m_openFailure = OpenFailure::None;
    m_lastFailure.clear();
    return std::make_unique<HidrawInterfaces>(std::move(paths));
}

std::unique_ptr<HidDevice> HidapiBackend::open(const HidPath& path, HidUse) {
    int error = 0;
    auto handle = m_calls.openPath(path, error);
    if (!handle) {
        noteFailure("open", path, error);
        const std::lock_guard<std::mutex> guard(m_lock);
        const OpenFailure failure = openFailureOf(error);
        if (rank(failure) > rank(m_openFailure)) {
            m_openFailure = failure;
        }
        return nullptr;
    }
    return std::make_unique<HidrawDevice>(*this, path, std::move(handle));
}

OpenFailure HidapiBackend::openFailure() const {
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_openFailure;
}

std::string HidapiBackend::lastFailure() const {
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_lastFailure;
}

void HidapiBackend::noteFailure(const char* what, const std::string& path, int error) {
    const std::lock_guard<std::mutex> guard(m_lock);
    m_lastFailure = std::string(what) + " " + path + ": " + std::strerror(error);
}

void HidapiBackend::noteNumbered(const std::string& path, bool numbered) {
    const std::lock_guard<std::mutex> guard(m_lock);
    const auto known = std::find(m_numberedPaths.begin(), m_numberedPaths.end(), path);
    if (numbered && known == m_numberedPaths.end()) {
        m_numberedPaths.push_back(path);
    } else if (!numbered && known != m_numberedPaths.end()) {
        m_numberedPaths.erase(known);
    }
}

bool HidapiBackend::numbered(const std::string& path) const {
    const std::lock_guard<std::mutex> guard(m_lock);
    return std::find(m_numberedPaths.begin(), m_numberedPaths.end(), path) != m_numberedPaths.end();
}

std::optional<HidAttributes> HidapiBackend::attributesOf(const std::string& path) const {
    const std::lock_guard<std::mutex> guard(m_lock);
    for (const HidapiDeviceInfo& info : m_present) {
        if (info.path == path) {
            return HidAttributes{info.vendorId, info.productId};
        }
    }
    return std::nullopt;
}

} // namespace kblight
