// Reads the fuzz input as a stream of bytes; past its end every read gives zeros, so any
// input, however short, is a complete run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kblight::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_left(size) {}

    bool exhausted() const { return m_left == 0; }

    std::uint8_t byte() {
        if (m_left == 0) {
            return 0;
        }
        --m_left;
        return *m_data++;
    }

    std::uint32_t word() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= static_cast<std::uint32_t>(byte()) << (8 * i);
        }
        return value;
    }

    void fill(void* out, std::size_t length) {
        const std::size_t taken = length < m_left ? length : m_left;
        std::memcpy(out, m_data, taken);
        std::memset(static_cast<std::uint8_t*>(out) + taken, 0, length - taken);
        m_data += taken;
        m_left -= taken;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_left;
};

} // namespace kblight::fuzz
