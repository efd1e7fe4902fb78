#include "kelvkb/core/ObservedBackend.h"

namespace kelvkb {

namespace {

class ObservedDevice : public kblight::HidDevice {
public:
    ObservedDevice(std::unique_ptr<kblight::HidDevice> inner, ReportObserver& observer)
        : m_inner(std::move(inner)), m_observer(observer) {}

    std::optional<kblight::HidAttributes> attributes() override { return m_inner->attributes(); }
    std::optional<kblight::HidCaps> caps() override { return m_inner->caps(); }

    bool setFeature(const std::uint8_t* report, std::size_t length) override {
        const bool ok = m_inner->setFeature(report, length);
        m_observer.sent(ReportKind::Feature, report, length, ok);
        return ok;
    }
    bool getFeature(std::uint8_t* report, std::size_t length) override {
        const bool ok = m_inner->getFeature(report, length);
        if (ok) {
            m_observer.received(ReportKind::Feature, report, length);
        }
        return ok;
    }
    std::optional<std::size_t> write(const std::uint8_t* report, std::size_t length,
                                     std::uint32_t limitMs) override {
        const auto written = m_inner->write(report, length, limitMs);
        m_observer.sent(ReportKind::Output, report, length, written && *written == length);
        return written;
    }
    std::optional<std::size_t> read(std::uint8_t* report, std::size_t length,
                                    std::uint32_t limitMs) override {
        const auto got = m_inner->read(report, length, limitMs);
        if (got) {
            m_observer.received(ReportKind::Input, report, *got < length ? *got : length);
        }
        return got;
    }

private:
    std::unique_ptr<kblight::HidDevice> m_inner;
    ReportObserver& m_observer;
};

} // namespace

std::unique_ptr<kblight::HidDevice> ObservedBackend::open(const kblight::HidPath& path,
                                                          kblight::HidUse use) {
    auto device = m_inner.open(path, use);
    m_observer.opened(device != nullptr);
    if (!device) {
        return nullptr;
    }
    return std::make_unique<ObservedDevice>(std::move(device), m_observer);
}

} // namespace kelvkb
