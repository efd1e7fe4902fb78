#include "kblight/core/StatusQuery.h"

#include "kblight/core/CommandTable.h"

namespace kblight {

std::optional<CommandReply> statusQuery(HidTransport& transport) {
    transport.SendCommand(statusQueryCommand());
    CommandReply reply{};
    if (transport.ReadCommandReply(reply) != TransportResult::Done) {
        return std::nullopt;
    }
    return reply;
}

std::optional<CommandReply> guardedStatusQuery(Library& library) {
    const RowGate::StatusQueryScope busy(library.rows());
    return statusQuery(library.transport());
}

} // namespace kblight
