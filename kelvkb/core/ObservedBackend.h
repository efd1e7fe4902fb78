// A HID backend that passes everything through to another and shows each report on the
// way to an observer: the --emulate transcript and the effect's frame count watch the
// library's traffic here, whatever backend carries it.
#pragma once

#include "kblight/core/HidBackend.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kelvkb {

enum class ReportKind { Feature, Output, Input };

class ReportObserver {
public:
    virtual ~ReportObserver() = default;

    virtual void opened(bool ok) = 0;
    // A report handed to the device; ok when the device took all of it.
    virtual void sent(ReportKind kind, const std::uint8_t* report, std::size_t length, bool ok) = 0;
    // A report the device answered, as far as it was filled.
    virtual void received(ReportKind kind, const std::uint8_t* report, std::size_t length) = 0;
};

class ObservedBackend : public kblight::HidBackend {
public:
    ObservedBackend(kblight::HidBackend& inner, ReportObserver& observer)
        : m_inner(inner), m_observer(observer) {}

    std::unique_ptr<kblight::HidInterfaceSet> presentInterfaces() override {
        return m_inner.presentInterfaces();
    }
    std::unique_ptr<kblight::HidDevice> open(const kblight::HidPath& path,
                                             kblight::HidUse use) override;

private:
    kblight::HidBackend& m_inner;
    ReportObserver& m_observer;
};

} // namespace kelvkb
