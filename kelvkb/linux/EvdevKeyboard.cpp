#include "kelvkb/linux/EvdevKeyboard.h"

#include "kelvkb/core/KeyboardChoice.h"
#include "kelvkb/core/PrintableText.h"

#include <libevdev/libevdev.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

namespace kelvkb {

namespace {

constexpr char kInputFolder[] = "/dev/input";
constexpr char kEventPrefix[] = "event";
// How often an absent keyboard is looked for, and how long a read waits before it looks
// at the stop request (a signal also ends the wait at once).
constexpr int kLookAgainMs = 250;
constexpr int kReadWaitMs = 250;

struct EvdevFree {
    void operator()(libevdev* device) const { libevdev_free(device); }
};
using UniqueEvdev = std::unique_ptr<libevdev, EvdevFree>;

class UniqueFd {
public:
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

struct EvdevKeyboard::Device {
    Device(std::unique_ptr<UniqueFd> file, UniqueEvdev evdev, InputDeviceInfo info)
        : file(std::move(file)), evdev(std::move(evdev)), info(std::move(info)) {}

    std::unique_ptr<UniqueFd> file;
    UniqueEvdev evdev; // freed before its file closes
    InputDeviceInfo info;
};

namespace {

// N of an eventN file name; nothing for another name.
std::optional<int> eventNumber(const std::string& fileName) {
    if (fileName.rfind(kEventPrefix, 0) != 0) {
        return std::nullopt;
    }
    return std::atoi(fileName.c_str() + sizeof kEventPrefix - 1);
}

std::unique_ptr<EvdevKeyboard::Device> openDevice(const std::string& path, int number) {
    auto file = std::make_unique<UniqueFd>(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file->get() < 0) {
        return nullptr;
    }
    libevdev* raw = nullptr;
    if (libevdev_new_from_fd(file->get(), &raw) < 0) {
        return nullptr;
    }
    UniqueEvdev evdev(raw);
    InputDeviceInfo info;
    info.path = path;
    info.number = number;
    info.name = libevdev_get_name(raw) ? libevdev_get_name(raw) : "";
    info.bus = libevdev_get_id_bustype(raw);
    info.vendor = libevdev_get_id_vendor(raw);
    info.product = libevdev_get_id_product(raw);
    info.typesTableKeys = libevdev_has_event_type(raw, EV_KEY);
    for (const unsigned key : typingKeys()) {
        info.typesTableKeys = info.typesTableKeys && libevdev_has_event_code(raw, EV_KEY, key);
    }
    return std::make_unique<EvdevKeyboard::Device>(std::move(file), std::move(evdev),
                                                   std::move(info));
}

// The event device a path names, through any links.
std::unique_ptr<EvdevKeyboard::Device> openPath(const std::string& input) {
    char resolved[PATH_MAX];
    if (::realpath(input.c_str(), resolved) == nullptr) {
        return nullptr;
    }
    const std::string path = resolved;
    return openDevice(path, eventNumber(path.substr(path.rfind('/') + 1)).value_or(0));
}

std::unique_ptr<EvdevKeyboard::Device> findKeyboard(const std::string& input) {
    if (isDevicePath(input)) {
        return openPath(input);
    }
    std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(kInputFolder), ::closedir);
    if (!folder) {
        return nullptr;
    }
    std::vector<std::unique_ptr<EvdevKeyboard::Device>> devices;
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string name = entry->d_name;
        const std::optional<int> number = eventNumber(name);
        if (!number) {
            continue;
        }
        auto device = openDevice(std::string(kInputFolder) + "/" + name, *number);
        if (device) {
            devices.push_back(std::move(device));
        }
    }
    std::vector<InputDeviceInfo> infos;
    for (const auto& device : devices) {
        infos.push_back(device->info);
    }
    const std::optional<std::size_t> chosen = chooseKeyboard(infos, input);
    return chosen ? std::move(devices[*chosen]) : nullptr;
}

} // namespace

EvdevKeyboard::EvdevKeyboard(std::string input, std::unique_ptr<Device> device)
    : m_input(std::move(input)), m_device(std::move(device)) {
    m_numLock = libevdev_get_event_value(m_device->evdev.get(), EV_LED, LED_NUML) != 0;
}

EvdevKeyboard::~EvdevKeyboard() = default;

std::unique_ptr<EvdevKeyboard> EvdevKeyboard::open(const std::string& input, std::string& error) {
    std::unique_ptr<Device> device = findKeyboard(input);
    if (!device) {
        error = input.empty() ? "no keyboard to read: no input device reports the keyboard's "
                                "keys (name one with --input, see kelvkb react --help)"
                              : "no keyboard to read: no input device " + quotedText(input) +
                                    " that this user may open";
        return nullptr;
    }
    return std::unique_ptr<EvdevKeyboard>(new EvdevKeyboard(input, std::move(device)));
}

SourceNext EvdevKeyboard::next(InputEvent& event, const StopSignal& stop) {
    while (!stop.requested()) {
        if (!m_device) {
            m_device = findKeyboard(m_input);
            if (!m_device) {
                ::poll(nullptr, 0, kLookAgainMs);
                continue;
            }
            m_numLock = libevdev_get_event_value(m_device->evdev.get(), EV_LED, LED_NUML) != 0;
        }
        input_event read{};
        const int status = libevdev_next_event(
            m_device->evdev.get(), m_syncing ? LIBEVDEV_READ_FLAG_SYNC : LIBEVDEV_READ_FLAG_NORMAL,
            &read);
        if (status == LIBEVDEV_READ_STATUS_SUCCESS || status == LIBEVDEV_READ_STATUS_SYNC) {
            // After dropped events libevdev hands the changes since as events of their own.
            m_syncing = status == LIBEVDEV_READ_STATUS_SYNC;
            m_numLock = libevdev_get_event_value(m_device->evdev.get(), EV_LED, LED_NUML) != 0;
            event = {read.type, read.code, read.value};
            return SourceNext::Event;
        }
        if (status == -EAGAIN) {
            if (m_syncing) {
                m_syncing = false;
                continue;
            }
            pollfd wait{m_device->file->get(), POLLIN, 0};
            ::poll(&wait, 1, kReadWaitMs);
            continue;
        }
        if (status == -EINTR) {
            continue;
        }
        // Gone (ENODEV) or unreadable: looked for again.
        m_device.reset();
        m_syncing = false;
        return SourceNext::Vanished;
    }
    return SourceNext::Ended;
}

bool EvdevKeyboard::numLock() const {
    return m_numLock;
}

std::string EvdevKeyboard::description() const {
    if (!m_device) {
        return "the keyboard (away)";
    }
    // A device names itself: a USB keyboard may put anything there.
    return quotedText(m_device->info.name) + " (" + printableText(m_device->info.path) + ")";
}

} // namespace kelvkb
