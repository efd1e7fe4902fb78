// A double of hidapi's hidraw flavour: nodes with their identifiers and report
// descriptors, one of them the lighting controller (its answers from the emulated
// controller's model), and the failures a real node shows: refused opens with their
// errno, refused feature reports, reads that time out, a device that goes away, and a
// wedged one whose output reports block until the system gives them up. As the
// kernel does, a feature read gives the report ID byte and the report's own length, and
// input reports go to the handles open when the device sends them: the controller sends
// its picture blocks once their announcement has been read back, at the next open (the
// host polls the device only while it is open), so a reader that was not open then
// finds nothing.
#pragma once

#include "kblight/emulator/ControllerModel.h"
#include "kblight/linux/HidapiCalls.h"
#include "tests/kelvkb/ControllerDescriptors.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

namespace kblight::test {

struct FakeNode {
    std::string path;
    std::uint16_t vendorId = 0x048D;
    std::uint16_t productId = 0xCE00;
    std::vector<std::uint8_t> descriptor;
    bool controller = false;
    int openError = 0;
    // Not 0: the node's descriptor numbers its reports, and hidraw hands each input
    // report over with this ID byte first.
    std::uint8_t inputReportId = 0;
};

class FakeHidapi : public HidapiCalls {
public:
    std::vector<FakeNode> nodes;
    ControllerModel model{factoryDeviceState()};
    // sendFeatureReport fails with this errno.
    int featureError = 0;
    // The device never sends an input report: readTimeout finds none.
    bool readsTimeOut = false;
    // Opens that succeed before the device is gone; then opens fail with ENODEV.
    std::optional<int> goneAfterOpens;
    int opens = 0;
    // Handles of abandoned writes close on the writer's thread.
    std::atomic<int> openHandles{0};
    std::atomic<int> stalledWrites{0};
    std::vector<std::pair<std::uint16_t, std::uint16_t>> enumerated;

    std::vector<HidapiDeviceInfo> enumerate(std::uint16_t vendorId,
                                            std::uint16_t productId) override {
        enumerated.push_back({vendorId, productId});
        std::vector<HidapiDeviceInfo> found;
        for (const FakeNode& node : nodes) {
            if (node.vendorId == vendorId && node.productId == productId) {
                found.push_back({node.path, node.vendorId, node.productId});
            }
        }
        return found;
    }

    std::optional<std::vector<std::uint8_t>> reportDescriptor(const std::string& path) override {
        const FakeNode* node = find(path);
        if (node == nullptr) {
            return std::nullopt;
        }
        return node->descriptor;
    }

    // From now on every write blocks, as hid_write does on a wedged device, until
    // endStalls() plays the system's own end of them: they fail with ETIMEDOUT.
    void stallWrites() {
        const std::lock_guard<std::mutex> guard(m_stallLock);
        m_stalling = true;
    }
    void endStalls() {
        {
            const std::lock_guard<std::mutex> guard(m_stallLock);
            m_stalling = false;
        }
        m_stallEnded.notify_all();
    }

    std::unique_ptr<HidapiHandle> openPath(const std::string& path, int& error) override {
        const FakeNode* node = find(path);
        if (node == nullptr || gone()) {
            error = node == nullptr ? ENOENT : ENODEV;
            return nullptr;
        }
        if (node->openError != 0) {
            error = node->openError;
            return nullptr;
        }
        ++opens;
        auto handle = std::make_unique<Handle>(*this, node->controller, node->inputReportId);
        if (node->controller && inputReady && !readsTimeOut) {
            inputReady = false;
            EmulatedBlock block{};
            while (model.nextInputBlock(block)) {
                handle->inputs.push_back(block);
            }
        }
        return handle;
    }

private:
    class Handle : public HidapiHandle {
    public:
        Handle(FakeHidapi& fake, bool controller, std::uint8_t reportId)
            : m_fake(fake), m_controller(controller), m_reportId(reportId) {
            ++m_fake.openHandles;
        }
        ~Handle() override { --m_fake.openHandles; }

        HidapiResult sendFeatureReport(const std::uint8_t* data, std::size_t length) override {
            if (m_fake.featureError != 0) {
                return {-1, m_fake.featureError};
            }
            if (m_controller) {
                m_fake.model.takeFeature(data, length);
            }
            return {static_cast<int>(length), 0};
        }
        HidapiResult getFeatureReport(std::uint8_t* data, std::size_t length) override {
            const EmulatedReply& reply = m_fake.model.reply();
            std::uint8_t report[1 + sizeof(EmulatedReply)] = {0};
            std::memcpy(report + 1, reply.data(), reply.size());
            const std::size_t n = std::min(length, sizeof report);
            std::memcpy(data, report, n);
            if (m_controller && m_fake.model.inputPending()) {
                m_fake.inputReady = true;
            }
            return {static_cast<int>(n), 0};
        }
        HidapiResult write(const std::uint8_t* data, std::size_t length) override {
            if (m_fake.stall()) {
                return {-1, ETIMEDOUT};
            }
            m_fake.model.takeOutput(data, length);
            return {static_cast<int>(length), 0};
        }
        // hidraw: an unnumbered input report comes without its report ID byte.
        HidapiResult readTimeout(std::uint8_t* data, std::size_t length, int) override {
            if (inputs.empty()) {
                return {0, 0};
            }
            const EmulatedBlock block = inputs.front();
            inputs.pop_front();
            const std::size_t idByte = m_reportId != 0 ? 1 : 0;
            if (length < idByte) {
                return {0, 0};
            }
            if (idByte == 1) {
                data[0] = m_reportId;
            }
            const std::size_t n = std::min(length - idByte, block.size());
            std::memcpy(data + idByte, block.data(), n);
            return {static_cast<int>(n + idByte), 0};
        }

        // The input reports that reached this handle, oldest first.
        std::deque<EmulatedBlock> inputs;

    private:
        FakeHidapi& m_fake;
        bool m_controller;
        std::uint8_t m_reportId;
    };

    const FakeNode* find(const std::string& path) const {
        for (const FakeNode& node : nodes) {
            if (node.path == path) {
                return &node;
            }
        }
        return nullptr;
    }
    bool gone() const { return goneAfterOpens && opens >= *goneAfterOpens; }
    // True when the write stalled (and the stall has ended since).
    bool stall() {
        std::unique_lock<std::mutex> lock(m_stallLock);
        if (!m_stalling) {
            return false;
        }
        ++stalledWrites;
        m_stallEnded.wait(lock, [&] { return !m_stalling; });
        return true;
    }

    std::mutex m_stallLock;
    std::condition_variable m_stallEnded;
    bool m_stalling = false;

    // The announced input blocks wait in the device for the next open.
    bool inputReady = false;
};

} // namespace kblight::test
