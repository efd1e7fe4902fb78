#include "kelvkb/linux/HidapiClient.h"

namespace kelvkb {

AccessProblem HidapiClient::accessProblem() {
    switch (backend.openFailure()) {
    case kblight::OpenFailure::NoPermission:
        return AccessProblem::NoPermission;
    case kblight::OpenFailure::Busy:
        return AccessProblem::Busy;
    case kblight::OpenFailure::Other:
    case kblight::OpenFailure::None:
        break;
    }
    return AccessProblem::None;
}

} // namespace kelvkb
