// sdk_client PORT colour RRGGBB | sdk_client PORT watch: a small client of the RGB SDK
// protocol for the VM's serve case, whose guest has no node for the published one. It
// writes its packets byte by byte, apart from kelvkb's code. colour: negotiates version 5,
// prints the controller count, puts the keyboard in Direct and sets every LED to RRGGBB.
// watch: prints the count, then sends an update every 200 ms until the server tells it the
// device list changed, and prints the count then ("list updated, count N"); 15 s at most.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t kCount = 0;
constexpr std::uint32_t kProtocolVersion = 40;
constexpr std::uint32_t kListUpdated = 100;
constexpr std::uint32_t kUpdateLeds = 1050;
constexpr std::uint32_t kCustomMode = 1100;
// Fewer than the keyboard has LEDs (a packet of more would be larger than any it takes);
// the others keep their colours.
constexpr std::uint16_t kColours = 100;

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::uint32_t get32(const std::uint8_t* at) {
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

bool sendPacket(int fd, std::uint32_t id, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> packet{'O', 'R', 'G', 'B'};
    put32(packet, 0);
    put32(packet, id);
    put32(packet, static_cast<std::uint32_t>(data.size()));
    packet.insert(packet.end(), data.begin(), data.end());
    return send(fd, packet.data(), packet.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(packet.size());
}

bool readAll(int fd, std::uint8_t* into, std::size_t count) {
    while (count > 0) {
        const ssize_t got = recv(fd, into, count, 0);
        if (got <= 0) {
            return false;
        }
        into += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

// The next packet's id and data.
bool readPacket(int fd, std::uint32_t& id, std::vector<std::uint8_t>& data) {
    std::uint8_t header[16];
    if (!readAll(fd, header, sizeof header) || std::string(header, header + 4) != "ORGB") {
        return false;
    }
    id = get32(header + 8);
    data.resize(get32(header + 12));
    return readAll(fd, data.data(), data.size());
}

bool ask(int fd, std::uint32_t id, const std::vector<std::uint8_t>& data, std::uint32_t& answer) {
    std::uint32_t got = 0;
    std::vector<std::uint8_t> reply;
    if (!sendPacket(fd, id, data)) {
        return false;
    }
    // A device-list notification may come before the answer.
    do {
        if (!readPacket(fd, got, reply)) {
            return false;
        }
    } while (got != id);
    answer = reply.size() >= 4 ? get32(reply.data()) : 0;
    return true;
}

std::vector<std::uint8_t> allLeds(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    std::vector<std::uint8_t> data;
    put32(data, 4 + 2 + 4 * kColours);
    data.push_back(kColours & 0xFF);
    data.push_back(kColours >> 8);
    for (int i = 0; i < kColours; ++i) {
        data.insert(data.end(), {red, green, blue, 0});
    }
    return data;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sdk_client PORT colour RRGGBB | sdk_client PORT watch\n");
        return 2;
    }
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(std::atoi(argv[1])));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
        std::perror("connect");
        return 1;
    }
    std::vector<std::uint8_t> five;
    put32(five, 5);
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    if (!ask(fd, kProtocolVersion, five, version) || !ask(fd, kCount, {}, count)) {
        std::fprintf(stderr, "no answer\n");
        return 1;
    }
    std::printf("version %u, count %u\n", version, count);
    const std::string mode = argv[2];
    if (mode == "colour" && argc > 3) {
        const unsigned long rgb = std::strtoul(argv[3], nullptr, 16);
        sendPacket(fd, kCustomMode, {});
        sendPacket(fd, kUpdateLeds,
                   allLeds(static_cast<std::uint8_t>(rgb >> 16),
                           static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)));
        // Time for the frame before the connection goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        close(fd);
        return count == 1 ? 0 : 1;
    }
    if (mode == "watch") {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < until) {
            sendPacket(fd, kUpdateLeds, allLeds(0, 0, 0));
            pollfd readable{fd, POLLIN, 0};
            if (poll(&readable, 1, 200) == 1) {
                std::uint32_t id = 0;
                std::vector<std::uint8_t> data;
                if (!readPacket(fd, id, data)) {
                    return 1;
                }
                if (id == kListUpdated && ask(fd, kCount, {}, count)) {
                    std::printf("list updated, count %u\n", count);
                    close(fd);
                    return 0;
                }
            }
        }
        std::printf("no list update\n");
        return 1;
    }
    return 2;
}
