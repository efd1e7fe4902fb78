// The shipped KELVKB_DLL.dll over the doubles of hid.dll and setupapi.dll: discovery, the
// reports of every command, the opens, and the faults of a real device, at the boundary
// where the library meets the system.
#include "kblight/include/KELVKB_DLL.h"
#include "tests/kblight/dll/LoadedLibrary.h"
#include "tests/kblight/win/doubles/HidDouble.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kblight::test {
namespace {

using ::testing::ElementsAreArray;
using Wire = std::vector<std::string>;

using Query = int(KELVKB_CALL*)();
using TwoArguments = int(KELVKB_CALL*)(uint32_t, uint32_t);
using ThreeOutputs = int(KELVKB_CALL*)(uint8_t*, uint8_t*, uint8_t*);
using SetLedType =
    int(KELVKB_CALL*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
using GetLedType = int(KELVKB_CALL*)(uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*, uint8_t*);
using SetColor = int(KELVKB_CALL*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
using GetColor = int(KELVKB_CALL*)(uint32_t, uint8_t*, uint8_t*, uint8_t*);
using SetPicture = int(KELVKB_CALL*)(uint32_t, uint32_t, uint32_t, uint32_t, const PictureItem*);
using GetPicture = int(KELVKB_CALL*)(uint32_t, uint8_t*);
using SetRowLed = int(KELVKB_CALL*)(uint32_t, uint32_t, uint32_t, const ZoneColour*, uint32_t);
using Welcome = int(KELVKB_CALL*)(WelcomeRequest*);

std::wstring pipePath(const std::wstring& name) {
    return L"\\\\.\\pipe\\kblight-hid-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
}

EmulatedInterface keyboard(std::uint16_t usagePage = 0xFF12) {
    EmulatedInterface iface = controllerInterface(usagePage);
    iface.path = pipePath(L"keyboard-" + std::to_wstring(usagePage));
    return iface;
}

EmulatedInterface other(const std::wstring& name) {
    return otherInterface(pipePath(name));
}

bool waitFor(const std::function<bool()>& condition, DWORD limitMs) {
    const ULONGLONG start = GetTickCount64();
    while (!condition()) {
        if (GetTickCount64() - start > limitMs) {
            return false;
        }
        Sleep(5);
    }
    return true;
}

class ShippedHidWineTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine.setInterfaces({keyboard()});
        machine.setFaults({});
        machine.setDeviceState(factoryDeviceState());
    }
    void TearDown() override {
        unload();
        EXPECT_EQ(machine.openHandles(), 0);
        EXPECT_EQ(machine.opens(), machine.closes());
        EXPECT_EQ(HidDouble_Outstanding(), 0);
        EXPECT_THAT(machine.protocolErrors(), ::testing::IsEmpty());
    }

    // Loads the library, which discovers at load; the transcript starts after that.
    void load() {
        module = LoadLibraryW(besideProgram(L"KELVKB_DLL.dll").c_str());
        ASSERT_NE(module, nullptr) << "error " << GetLastError();
        machine.clearTranscript();
    }
    void unload() {
        if (module != nullptr) {
            EXPECT_TRUE(unloadWithin(module, 10000));
            module = nullptr;
        }
    }
    template <class Function> Function fn(const char* name) { return bound<Function>(module, name); }

    EmulatedController& machine = *HidDouble_Controller();
    HMODULE module = nullptr;
};

TEST_F(ShippedHidWineTest, FindsTheKeyboardAtLoadAndReadsItsBacklight) {
    load();
    EXPECT_EQ(fn<Query>("KELVDLL_GetMEKBTYPE")(), 2);
    EXPECT_EQ(fn<Query>("KELVDLL_GetBacklight")(), 25);
    EXPECT_THAT(machine.wire(), ElementsAreArray(Wire{
                                    "open query rw", "set 88 00 00 00 00 00 00 77", "close",
                                    "open query rw", "get 88 02 01 05 19 01 00 00", "close"}));
}

} // namespace
} // namespace kblight::test
