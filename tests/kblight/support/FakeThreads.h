// A thread launcher whose workers never run: an effect thread exists for the library, and
// the test sees when it was suspended, resumed and waited for, measured in transcript
// events of the emulated controller.
#pragma once

#include "kblight/core/EffectThread.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace kblight::test {

struct FakeThreadLog {
    int launches = 0;
    int suspendCalls = 0;
    int resumeCalls = 0;
    int waits = 0;
    int released = 0;
    // Transcript length at the successful suspension and at the resumption.
    std::vector<std::size_t> suspendedAt;
    std::vector<std::size_t> resumedAt;
};

class FakeThreads : public ThreadLauncher {
public:
    explicit FakeThreads(std::function<std::size_t()> clock) : m_clock(std::move(clock)) {}

    // The first this many suspend calls fail.
    int suspendFailures = 0;
    bool launchFails = false;
    FakeThreadLog log;

    std::unique_ptr<EffectWorker> launch(std::function<int()>) override {
        if (launchFails) {
            return nullptr;
        }
        ++log.launches;
        return std::make_unique<Worker>(*this);
    }

private:
    class Worker : public EffectWorker {
    public:
        explicit Worker(FakeThreads& owner) : m_owner(owner) {}
        ~Worker() override { ++m_owner.log.released; }
        void wait() override { ++m_owner.log.waits; }
        bool waitUntilFinished(std::uint32_t) override {
            ++m_owner.log.waits;
            return true;
        }
        int exitCode() const override { return 0; }
        bool suspend() override {
            ++m_owner.log.suspendCalls;
            if (m_owner.suspendFailures > 0) {
                --m_owner.suspendFailures;
                return false;
            }
            m_owner.log.suspendedAt.push_back(m_owner.m_clock());
            return true;
        }
        void resume() override {
            ++m_owner.log.resumeCalls;
            m_owner.log.resumedAt.push_back(m_owner.m_clock());
        }

    private:
        FakeThreads& m_owner;
    };

    std::function<std::size_t()> m_clock;
};

} // namespace kblight::test
