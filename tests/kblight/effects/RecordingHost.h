// An effect host without threads or device: it records every streamed frame and clears
// the run flag once a given number of frames has been streamed.
#pragma once

#include "kblight/core/EffectHost.h"
#include "kblight/core/KeyFrame.h"

#include <cstring>
#include <optional>
#include <vector>

namespace kblight::test {

// What one streamed frame put on the wire, row by row.
using StreamedFrame = std::vector<RowImage>;

struct Cell {
    std::uint8_t first, second, third;
    bool operator==(const Cell& o) const {
        return first == o.first && second == o.second && third == o.third;
    }
    bool operator!=(const Cell& o) const { return !(*this == o); }
};

inline Cell cellOf(const RowImage& row, int column) {
    return {row[kPlaneC + column], row[kPlaneB + column], row[kPlaneA + column]};
}

inline Cell cellOf(const ZoneColour& c) {
    return {c.first, c.second, c.third};
}

constexpr Cell kBlackCell{0, 0, 0};
constexpr Cell kWhiteCell{0xFF, 0xFF, 0xFF};

// Seven distinct colours, each enabled.
inline EffectPalette distinctPalette() {
    EffectPalette p{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto n = static_cast<std::uint8_t>(i + 1);
        p[i] = {1, static_cast<std::uint8_t>(0x10 * n), static_cast<std::uint8_t>(0x10 * n + 1),
                static_cast<std::uint8_t>(0x10 * n + 2)};
    }
    return p;
}

class RecordingHost : public EffectHost {
public:
    std::size_t framesToRun = 1;
    std::uint8_t effectSpeed = 0;
    std::uint8_t effectVariant = 0;
    std::uint8_t effectLastRow = 5;
    std::optional<EffectPalette> palette = distinctPalette();
    std::optional<std::size_t> failingRow; // index of the transfer that fails, from 0

    std::vector<StreamedFrame> frames;
    bool coloursReleased = false;

    bool running() const override { return frames.size() < framesToRun; }
    std::uint8_t speed() const override { return effectSpeed; }
    std::uint8_t variant() const override { return effectVariant; }
    std::uint8_t lastRow() const override { return effectLastRow; }
    EffectPalette colours() const override { return palette.value_or(EffectPalette{}); }
    void releaseColours() override {
        palette.reset();
        coloursReleased = true;
    }

    bool sendRow(std::uint8_t row, const std::uint8_t* bytes) override {
        if (failingRow && m_transfers++ == *failingRow) {
            return false;
        }
        if (row == 0) {
            frames.emplace_back();
        }
        RowImage image;
        std::memcpy(image.data(), bytes, image.size());
        frames.back().push_back(image);
        return true;
    }

private:
    std::size_t m_transfers = 0;
};

} // namespace kblight::test
