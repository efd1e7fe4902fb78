#include "app/BacklightReadout.h"

#include "app/OnScreenDisplay.h"
#include "app/core/EventTable.h"
#include "common/win/RegistryDword.h"

namespace {

constexpr wchar_t kLightingKey[] = L"SOFTWARE\\VORN\\NUV";

// The current lighting effect, 0 when it is not recorded. The maker's lighting tools are
// 32-bit programs, so the value lives in the registry's 32-bit view, which the 64-bit build
// reads too.
std::uint32_t ReadCurrentEffect() {
    return win::ReadRegistryDword(HKEY_LOCAL_MACHINE, kLightingKey, L"CurrentEffect",
                                  KEY_WOW64_32KEY)
        .value_or(0);
}

} // namespace

void BacklightReadout::Show() {
    if (!m_keyboardLibrary.CanReadBacklight()) {
        return;
    }
    if (ReadCurrentEffect() == nuv::kEffectWithoutBacklightPopup) {
        return;
    }
    m_screen.ShowPopupPicture(nuv::BacklightPicture(m_keyboardLibrary.GetBacklight(),
                                                    m_keyboardLibrary.BacklightScale()));
}
