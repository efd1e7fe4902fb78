#include "kblight/core/UserPicture.h"

namespace kblight {

UserPicture buildUserPicture(const PictureItem* items, std::uint8_t count) {
    UserPicture picture{};
    for (std::uint8_t i = 0; i < count; ++i) {
        const PictureItem& item = items[i];
        if (!kPictureLeds.contains(item.led)) {
            continue;
        }
        std::uint8_t* slot = picture.data() + 4 * (item.led - 1);
        slot[1] = item.first;
        slot[2] = item.second;
        slot[3] = item.third;
    }
    return picture;
}

} // namespace kblight
