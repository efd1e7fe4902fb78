#include "tests/kblight/fuzz/DescriptorFuzzRun.h"

#include "kblight/linux/HidapiBackend.h"
#include "kblight/linux/ReportDescriptor.h"
#include "tests/kelvkb/FakeHidapi.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace kblight::fuzz {

namespace {

constexpr char kNode[] = "/dev/hidraw0";
// CMD_GET_PICTURE for slot 0 in a feature report: the controller then has input blocks.
constexpr std::uint8_t kPictureRequest[] = {0x00, 0x92, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x6D};

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

void runDescriptorFuzzInput(const std::uint8_t* data, std::size_t size) {
    const auto collections = parseReportDescriptor(data, size);
    if (collections) {
        for (const CollectionReports& reports : *collections) {
            check(reports.numbered == collections->front().numbered);
        }
    }

    test::FakeHidapi hidapi;
    hidapi.nodes = {test::FakeNode{kNode, 0x048D, 0xCE00,
                                   std::vector<std::uint8_t>(data, data + size), true, 0}};
    {
        HidapiBackend backend(hidapi);
        backend.presentInterfaces();
        // Discovery's open takes the lengths; the controller announces its picture blocks
        // to it and sends them to the next open, as the library reads a picture.
        std::optional<HidCaps> caps;
        {
            const auto query = backend.open("/dev/hidraw0", HidUse::Query);
            check(query != nullptr);
            caps = query->caps();
            if (caps && caps->inputReportLength != 0) {
                std::uint8_t reply[sizeof kPictureRequest] = {};
                query->setFeature(kPictureRequest, sizeof kPictureRequest);
                query->getFeature(reply, sizeof reply);
            }
        }
        if (caps && caps->inputReportLength != 0) {
            const auto reader = backend.open("/dev/hidraw0", HidUse::PictureRead);
            check(reader != nullptr);
            std::vector<std::uint8_t> report(caps->inputReportLength);
            const auto read = reader->read(report.data(), report.size(), 0);
            check(!read || *read <= report.size());
        }
    }
    check(hidapi.openHandles == 0);
}

} // namespace kblight::fuzz
