#include "tools/nuvctl/core/FloodMix.h"

namespace nuvctl {

namespace {

constexpr Notification kMix[] = {
    {0, 1},   {0, 8},           {0, 55},  {0, 2},  {0, 12}, {0, 20},  {0, 3},  {0, 18},
    {0, 54},  {0, 4},           {0, 26},  {0, 21}, {0, 5},  {0, 49},  {0, 52}, {0, 9},
    {0, 56},  {0, 13},          {0, 59},  {0, 19}, {0, 60}, {0, 27},  {0, 61}, {0, 50},
    {0, 62},  {0, 63},          {0, 64},  {0, 65}, {0, 66}, {0, 240}, {0, 7},  {0, 0},
    {0, 241}, {0, 0xFFFFFFFFu}, {0, 100}, {1, 0},  {2, 8},
};

} // namespace

Notification FloodNotification(std::size_t index) {
    return kMix[index % (sizeof kMix / sizeof kMix[0])];
}

} // namespace nuvctl
