// The image the keyboard receives: six rows of 21 columns, each row three planes.
#pragma once

#include "kblight/core/EffectPalette.h"
#include "kblight/core/ReportFraming.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kblight {

constexpr int kFrameRows = 6;
constexpr int kFrameColumns = 21;
constexpr std::size_t kRowBytes = kRowImageBytes;
constexpr std::size_t kFrameBytes = kRowBytes * kFrameRows;
constexpr int kFramePositions = kFrameRows * kFrameColumns;

// Within a row: plane A (third component) at 0, plane B (second) at 21, plane C (first) at 42.
constexpr std::size_t kPlaneA = 0;
constexpr std::size_t kPlaneB = 21;
constexpr std::size_t kPlaneC = 42;

// One row as CMD_ROW_DATA carries it.
using RowImage = std::array<std::uint8_t, kRowBytes>;

// Six rows of 63 bytes; row r starts at byte 63 * r.
struct KeyFrame {
    std::array<std::uint8_t, kFrameBytes> bytes;

    std::uint8_t* row(int r) { return bytes.data() + kRowBytes * static_cast<std::size_t>(r); }
    const std::uint8_t* row(int r) const {
        return bytes.data() + kRowBytes * static_cast<std::size_t>(r);
    }
};

// Writes a colour into one column of a 63-byte row.
inline void paintColumn(std::uint8_t* row, int column, const ZoneColour& colour) {
    row[kPlaneA + column] = colour.third;
    row[kPlaneB + column] = colour.second;
    row[kPlaneC + column] = colour.first;
}

inline void paintColumn(RowImage& row, int column, const ZoneColour& colour) {
    paintColumn(row.data(), column, colour);
}

inline void paintCell(KeyFrame& frame, int row, int column, const ZoneColour& colour) {
    paintColumn(frame.row(row), column, colour);
}

// Frame positions 1 to 126 number the frame row by row.
inline int positionRow(int position) {
    return (position - 1) / kFrameColumns;
}
inline int positionColumn(int position) {
    return (position - 1) % kFrameColumns;
}

inline void paintPosition(KeyFrame& frame, int position, const ZoneColour& colour) {
    paintCell(frame, positionRow(position), positionColumn(position), colour);
}

constexpr KeyFrame filledFrame(std::uint8_t value) {
    KeyFrame frame{};
    for (auto& b : frame.bytes) {
        b = value;
    }
    return frame;
}

} // namespace kblight
