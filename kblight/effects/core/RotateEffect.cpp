#include "kblight/effects/core/RotateEffect.h"

#include "kblight/effects/core/BuiltInPicture.h"

#include <vector>

namespace kblight {

namespace {

struct Cell {
    int row;
    int column;
};

// The border of rows t to 5 - t and columns t to 20 - t, clockwise from its top-left cell.
std::vector<Cell> ringPath(int t) {
    const int top = t, bottom = kFrameRows - 1 - t, left = t, right = kFrameColumns - 1 - t;
    std::vector<Cell> path;
    for (int c = left; c <= right; ++c) {
        path.push_back({top, c});
    }
    for (int r = top + 1; r <= bottom; ++r) {
        path.push_back({r, right});
    }
    for (int c = right - 1; c >= left; --c) {
        path.push_back({bottom, c});
    }
    for (int r = bottom - 1; r > top; --r) {
        path.push_back({r, left});
    }
    return path;
}

const std::vector<Cell>& ringPathOf(int t) {
    static const std::vector<Cell> paths[kRotateRings] = {ringPath(0), ringPath(1), ringPath(2)};
    return paths[t];
}

void copyCell(const KeyFrame& from, Cell source, KeyFrame& to, Cell target) {
    for (std::size_t plane : {kPlaneA, kPlaneB, kPlaneC}) {
        to.row(target.row)[plane + target.column] = from.row(source.row)[plane + source.column];
    }
}

} // namespace

RotateEffect::RotateEffect() : m_frame(BuiltInPicture) {}

void RotateEffect::step(const EffectPalette&) {
    const KeyFrame old = m_frame;
    const unsigned resting = restingRings(m_phase);
    for (int t = 0; t < kRotateRings; ++t) {
        if ((resting >> t) & 1u) {
            continue;
        }
        const auto& path = ringPathOf(t);
        for (std::size_t i = 0; i < path.size(); ++i) {
            copyCell(old, path[i], m_frame, path[(i + 1) % path.size()]);
        }
    }
    m_phase = (m_phase + 1) % kRotatePhases;
}

} // namespace kblight
