// react's keyboard on Linux: its input events read through libevdev, never grabbed, so
// every program still gets them. When the device goes (a suspend, an unplug) it is looked
// for again by the same rule that chose it, until it is back.
#pragma once

#include "kelvkb/core/KeyEventSource.h"

#include <memory>
#include <string>

struct libevdev;

namespace kelvkb {

class EvdevKeyboard : public KeyEventSource {
public:
    // input: the --input value, empty for the built-in keyboard. None, with error set,
    // when no such keyboard is there.
    static std::unique_ptr<EvdevKeyboard> open(const std::string& input, std::string& error);
    ~EvdevKeyboard() override;

    SourceNext next(InputEvent& event, const StopSignal& stop) override;
    bool numLock() const override;
    std::string description() const override;

    struct Device;

private:
    EvdevKeyboard(std::string input, std::unique_ptr<Device> device);

    std::string m_input;
    std::unique_ptr<Device> m_device; // none while the keyboard is away
    bool m_numLock = false;           // kept while it is away
    bool m_syncing = false;           // catching up after the kernel dropped events
};

} // namespace kelvkb
