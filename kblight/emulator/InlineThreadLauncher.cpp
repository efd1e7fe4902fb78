#include "kblight/emulator/InlineThreadLauncher.h"

namespace kblight {

namespace {
// The work has returned by the time the worker exists: waits return at once, and there is
// nothing left to suspend.
class FinishedWorker : public EffectWorker {
public:
    explicit FinishedWorker(int exitCode) : m_exitCode(exitCode) {}
    void wait() override {}
    bool waitUntilFinished(std::uint32_t) override { return true; }
    int exitCode() const override { return m_exitCode; }
    bool suspend() override { return false; }
    void resume() override {}

private:
    int m_exitCode;
};
} // namespace

std::unique_ptr<EffectWorker> InlineThreadLauncher::launch(std::function<int()> work) {
    ++m_launches;
    return std::make_unique<FinishedWorker>(work());
}

} // namespace kblight
