// KELVDLL_Set_User_Picture and KELVDLL_Get_User_Picture.
#include "kblight/core/LightingCommands.h"

#include "kblight/core/CommandTable.h"
#include "kblight/core/LightingRanges.h"
#include "kblight/core/UserPicture.h"

namespace kblight {

namespace {

// Reply to CMD_GET_PICTURE: byte 0 the code, byte 2 the slot, byte 3 the block count.
constexpr std::size_t kReplySlot = 2;
constexpr std::size_t kReplyBlocks = 3;

} // namespace

int Set_User_Picture(Library& library, std::uint32_t slot, std::uint32_t flag, std::uint32_t count,
                     std::uint32_t target, const PictureItem* items) {
    if (!library.deviceReady()) {
        return kNotReady;
    }
    library.StopEffectThread();
    const std::uint8_t itemCount = low8(count);
    if (!kPictureTargets.contains(low8(target)) || !kPictureSlots.contains(low8(slot)) ||
        (items == nullptr && itemCount != 0)) {
        return kPictureArgumentInvalid;
    }
    if (!kPictureFlags.contains(low8(flag))) {
        return kPictureFlagOutOfRange;
    }
    HidTransport& transport = library.transport();
    if (transport.SendCommand(setPictureCommand(low8(target), low8(slot), low8(flag))) !=
        TransportResult::Done) {
        return kSendFailed;
    }
    const UserPicture picture = buildUserPicture(items, itemCount);
    return exportResult(transport.WritePicture(picture.data()), kPictureNotWritten);
}

int Get_User_Picture(Library& library, std::uint32_t slot, std::uint8_t* out) {
    if (!library.deviceReady()) {
        return kNotReady;
    }
    const std::uint8_t wanted = low8(slot);
    if (!kPictureSlots.contains(wanted) || out == nullptr) {
        return kPictureArgumentInvalid;
    }
    HidTransport& transport = library.transport();
    if (transport.SendCommand(getPictureCommand(wanted)) != TransportResult::Done) {
        return kSendFailed;
    }
    CommandReply reply{};
    if (transport.ReadCommandReply(reply) != TransportResult::Done) {
        return kPictureReplyUnread;
    }
    if (reply[0] != CMD_GET_PICTURE || reply[kReplySlot] != wanted ||
        reply[kReplyBlocks] != kPictureBlockCount) {
        return kPictureReplyMismatch;
    }
    return exportResult(transport.ReadPicture(out), kPictureNotRead);
}

} // namespace kblight
