// The shipped KELVKB_DLL.dll over the doubles of hid.dll and setupapi.dll: discovery, the
// reports of every command, the opens, and the faults of a real device, at the boundary
// where the library meets the system.
#include "common/win/UniqueHandle.h"
#include "kblight/include/KELVKB_DLL.h"
#include "tests/kblight/dll/LoadedLibrary.h"
#include "tests/kblight/support/LightingTestKit.h"
#include "tests/kblight/win/doubles/HidDouble.h"

#include <gmock/gmock.h>

#include <tlhelp32.h>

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
using SetLedType = int(KELVKB_CALL*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                     uint32_t);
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
    template <class Function> Function fn(const char* name) {
        return bound<Function>(module, name);
    }

    EmulatedController& machine = *HidDouble_Controller();
    HMODULE module = nullptr;
};

TEST_F(ShippedHidWineTest, FindsTheKeyboardAtLoadAndReadsItsBacklight) {
    load();
    EXPECT_EQ(fn<Query>("KELVDLL_GetMEKBTYPE")(), 2);
    EXPECT_EQ(fn<Query>("KELVDLL_GetBacklight")(), 25);
    EXPECT_THAT(machine.wire(),
                ElementsAreArray(Wire{"open query rw", "set 88 00 00 00 00 00 00 77", "close",
                                      "open query rw", "get 88 02 01 05 19 01 00 00", "close"}));
}

EmulatedInterface withFlag(EmulatedInterface iface, bool EmulatedInterface::*flag) {
    iface.*flag = true;
    return iface;
}

struct DiscoveryCase {
    const char* name;
    std::vector<EmulatedInterface> interfaces;
    int found;
    int keyboardType;
    std::size_t examined;
};

std::vector<DiscoveryCase> discoveryCases() {
    EmulatedInterface wrongVendor = keyboard();
    wrongVendor.path = pipePath(L"vendor");
    wrongVendor.vendorId = 0x048E;
    EmulatedInterface wrongProduct = keyboard();
    wrongProduct.path = pipePath(L"product");
    wrongProduct.productId = 0xCE01;
    EmulatedInterface wrongUsage = keyboard();
    wrongUsage.path = pipePath(L"usage");
    wrongUsage.usage = 0x0002;
    EmulatedInterface wrongPage = keyboard(0xFF01);
    EmulatedInterface noFeature = keyboard(0xFF12);
    noFeature.featureReportLength = 0;
    std::vector<EmulatedInterface> many;
    for (int i = 0; i <= 100; ++i) {
        many.push_back(other(L"other-" + std::to_wstring(i)));
    }
    many.push_back(keyboard());
    return {
        {"the keyboard after every kind of other collection",
         {other(L"mouse"), wrongVendor, wrongProduct, wrongUsage, wrongPage, keyboard(0xFF03)},
         1,
         1,
         6},
        {"a collection without feature reports only", {noFeature}, -2, 2, 2},
        {"a collection without feature reports, then the keyboard",
         {noFeature, keyboard(0xFF02)},
         1,
         1,
         2},
        {"an enumeration error that is not the end",
         {withFlag(other(L"broken"), &EmulatedInterface::enumerationFails), keyboard()},
         1,
         2,
         2},
        {"an interface whose detail cannot be read",
         {withFlag(other(L"unreadable"), &EmulatedInterface::pathUnreadable), keyboard()},
         1,
         2,
         2},
        {"interfaces that cannot be opened or asked",
         {withFlag(keyboard(0xFF02), &EmulatedInterface::openRefused),
          withFlag(other(L"attributes"), &EmulatedInterface::attributesUnreadable),
          withFlag(keyboard(0xFF03), &EmulatedInterface::capsUnreadable), keyboard()},
         1,
         2,
         4},
        {"the keyboard beyond the index limit", many, -2, 0, 101},
    };
}

TEST_F(ShippedHidWineTest, DiscoveryTakesOnlyTheControllerCollection) {
    for (const DiscoveryCase& c : discoveryCases()) {
        SCOPED_TRACE(c.name);
        machine.setInterfaces(c.interfaces);
        load();
        EXPECT_EQ(fn<Query>("KELVDLL_GetMEKBTYPE")(), c.keyboardType);
        EXPECT_EQ(fn<Query>("KELVDLL_InitialDLL")(), c.found);
        EXPECT_EQ(machine.examinedIndices().size(), c.examined);
        // The chosen path is the controller's: it answers there and only there.
        EXPECT_EQ(fn<TwoArguments>("KELVDLL_Set_key_Color")(7, 0xFF), c.found == 1 ? 240 : -1);
        unload();
    }
}

struct CommandCase {
    const char* name;
    std::function<int(HMODULE)> call;
    int result;
    Wire wire;
};

const Wire kStatus = {"open query rw", "set 88 00 00 00 00 00 00 77", "close",
                      "open query rw", "get 88 02 01 05 19 01 00 00", "close"};

Wire operator+(Wire a, const Wire& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Wire sent(const std::string& command) {
    return {"open query rw", "set " + command, "close"};
}

Wire repeated(const std::string& line, int times) {
    return Wire(static_cast<std::size_t>(times), line);
}

std::vector<CommandCase> commandCases() {
    return {
        {"backlight set",
         [](HMODULE m) {
             return bound<int(KELVKB_CALL*)(uint32_t)>(m, "KELVDLL_SetBacklight")(40);
         },
         240, kStatus + sent("08 02 01 05 28 01 00 C6")},
        {"firmware",
         [](HMODULE m) {
             uint8_t a = 0, b = 0, c = 0;
             return bound<ThreeOutputs>(m, "KELVDLL_GET_Firmware_Version")(&a, &b, &c);
         },
         240,
         {"open query rw", "set 80 00 00 00 00 00 00 7F", "get 80 01 02 00 00 00 00 00", "close"}},
        {"mode",
         [](HMODULE m) {
             return bound<SetLedType>(m, "KELVDLL_SET_LED_Type")(2, 52, 11, 50, 8, 4, 1);
         },
         240, sent("08 02 34 0B 32 08 04 01")},
        {"mode query",
         [](HMODULE m) {
             uint8_t o[6] = {};
             return bound<GetLedType>(m, "KELVDLL_GET_LED_Type")(o, o + 1, o + 2, o + 3, o + 4,
                                                                 o + 5);
         },
         240,
         {"open query rw", "set 08 00 00 00 00 00 00 F7", "get 08 02 34 0B 32 08 04 00", "close"}},
        {"zone colour",
         [](HMODULE m) { return bound<SetColor>(m, "KELVDLL_Set_Color")(3, 1, 2, 3, 0); }, 240,
         sent("14 00 03 01 02 03 00 00")},
        {"zone colour read",
         [](HMODULE m) {
             uint8_t a = 0, b = 0, c = 0;
             return bound<GetColor>(m, "KELVDLL_Get_Color")(2, &a, &b, &c);
         },
         240,
         sent("94 00 02 00 00 00 00 69") +
             Wire{"open query rw", "get 94 00 02 FF FF FF 00 00", "close"}},
        {"key light",
         [](HMODULE m) { return bound<TwoArguments>(m, "KELVDLL_Set_key_Color")(126, 0xFF); }, 240,
         sent("19 04 02 7E FF 00 00 63")},
        {"welcome setup",
         [](HMODULE m) { return bound<TwoArguments>(m, "KELVDLL_Welcome_LED_setup")(1, 9); }, 240,
         sent("1A 05 01 09 00 00 00 D6")},
        {"recovery", [](HMODULE m) { return bound<Query>(m, "KELVDLL_Recovery_Data")(); }, 240,
         sent("13 FF 00 00 00 00 00 ED")},
        {"picture upload",
         [](HMODULE m) {
             const PictureItem items[] = {{1, 0x10, 0x20, 0x30}};
             return bound<SetPicture>(m, "KELVDLL_Set_User_Picture")(2, 1, 1, 3, items);
         },
         240,
         sent("12 03 02 08 01 00 00 DF") + Wire{"open write excl"} + repeated("write 65", 8) +
             Wire{"close"}},
        {"picture read",
         [](HMODULE m) {
             uint8_t out[192] = {};
             return bound<GetPicture>(m, "KELVDLL_Get_User_Picture")(1, out);
         },
         240,
         sent("92 00 01 00 00 00 00 6C") +
             Wire{"open query rw", "get 92 00 01 08 00 00 00 00", "close", "open read excl"} +
             repeated("read 65", 3) + Wire{"close"}},
    };
}

TEST_F(ShippedHidWineTest, EveryCommandPutsItsReportsOnTheWireAndClosesEveryOpen) {
    load();
    for (const CommandCase& c : commandCases()) {
        SCOPED_TRACE(c.name);
        machine.clearTranscript();
        EXPECT_EQ(c.call(module), c.result);
        EXPECT_THAT(machine.wire(), ElementsAreArray(c.wire));
        EXPECT_EQ(machine.openHandles(), 0);
    }
}

struct FaultCase {
    const char* name;
    std::function<void(EmulatedFaults&)> fault;
    std::function<int(HMODULE)> call;
    int result;
    DWORD error;
};

int uploadPicture(HMODULE m) {
    const PictureItem items[] = {{5, 1, 2, 3}};
    return bound<SetPicture>(m, "KELVDLL_Set_User_Picture")(0, 0, 1, 2, items);
}

int readPicture(HMODULE m) {
    uint8_t out[192] = {};
    return bound<GetPicture>(m, "KELVDLL_Get_User_Picture")(0, out);
}

int setZone(HMODULE m) {
    return bound<SetColor>(m, "KELVDLL_Set_Color")(1, 9, 8, 7, 0);
}

TEST_F(ShippedHidWineTest, DeviceFaultsBecomeResultCodes) {
    const std::vector<FaultCase> cases = {
        {"feature report refused", [](EmulatedFaults& f) { f.rejectFeatureReports = true; },
         setZone, 2, ERROR_GEN_FAILURE},
        {"feature read failing", [](EmulatedFaults& f) { f.failFeatureReads = true; },
         [](HMODULE m) { return bound<Query>(m, "KELVDLL_GetBacklight")(); }, -1,
         ERROR_GEN_FAILURE},
        {"short output reports", [](EmulatedFaults& f) { f.shortWrites = true; }, uploadPicture, 3,
         0},
        {"failing output reports", [](EmulatedFaults& f) { f.failWrites = true; }, uploadPicture, 3,
         ERROR_PIPE_NOT_CONNECTED},
        {"short input reports", [](EmulatedFaults& f) { f.shortReads = true; }, readPicture, 5, 0},
        {"opens refused", [](EmulatedFaults& f) { f.refuseOpens = true; }, setZone, 2,
         ERROR_FILE_NOT_FOUND},
    };
    load();
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        EmulatedFaults faults;
        c.fault(faults);
        machine.setFaults(faults);
        SetLastError(12345);
        EXPECT_EQ(c.call(module), c.result);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(machine.openHandles(), 0);
        machine.setFaults({});
    }
}

TEST_F(ShippedHidWineTest, ASilentDeviceHoldsAPictureReadForItsLimitOnly) {
    load();
    EmulatedFaults silent;
    silent.failReads = true;
    machine.setFaults(silent);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(readPicture(module), 5);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    const ULONGLONG took = GetTickCount64() - start;
    EXPECT_GE(took, 900u);
    EXPECT_LT(took, 5000u);
    const Wire wire = machine.wire();
    ASSERT_GE(wire.size(), 3u);
    EXPECT_THAT(Wire(wire.end() - 3, wire.end()),
                ElementsAreArray(Wire{"open read excl", "read failed", "close"}));
}

// Starts an effect, lets it try its first rows and stops it; the number of rows written.
int streamBriefly(HMODULE m, EmulatedController& machine) {
    machine.clearTranscript();
    ZoneColour colours[7] = {};
    colours[0] = {1, 1, 2, 3};
    const auto setRowLed = bound<SetRowLed>(m, "KELVDLL_Set_Row_LED");
    EXPECT_EQ(setRowLed(1, 0x20, 0, colours, 1), 240);
    // No rows count only once the effect has tried to open the device for them.
    EXPECT_TRUE(waitFor(
        [&] {
            const Wire wire = machine.wire();
            return std::any_of(wire.begin(), wire.end(), [](const std::string& line) {
                return line.rfind("open write", 0) == 0;
            });
        },
        5000));
    setRowLed(0, 0x20, 0, nullptr, 1);
    const Wire wire = machine.wire();
    return static_cast<int>(std::count(wire.begin(), wire.end(), "write 65"));
}

struct HeldOpen {
    const char* name;
    DWORD access;
    DWORD share;
    std::function<int(HMODULE)> call;
    int result;
    DWORD error;
};

TEST_F(ShippedHidWineTest, AnOpenHeldElsewhereRefusesOnlyTheOpensItConflictsWith) {
    const auto rows = [this](HMODULE m) { return streamBriefly(m, machine); };
    const std::vector<HeldOpen> cases = {
        {"a reader sharing both, against the streamed rows", GENERIC_READ,
         FILE_SHARE_READ | FILE_SHARE_WRITE, rows, 0, ERROR_SUCCESS},
        {"a writer sharing writing, against the picture upload", GENERIC_WRITE, FILE_SHARE_WRITE,
         uploadPicture, 3, ERROR_SHARING_VIOLATION},
        {"a reader sharing both, against the picture read", GENERIC_READ,
         FILE_SHARE_READ | FILE_SHARE_WRITE, readPicture, 5, ERROR_SHARING_VIOLATION},
        {"a reader sharing both, against the picture upload", GENERIC_READ,
         FILE_SHARE_READ | FILE_SHARE_WRITE, uploadPicture, 3, ERROR_SHARING_VIOLATION},
        {"a reader sharing both, against a command", GENERIC_READ,
         FILE_SHARE_READ | FILE_SHARE_WRITE, setZone, 240, ERROR_SUCCESS},
        {"a writer sharing writing, against the picture read", GENERIC_WRITE, FILE_SHARE_WRITE,
         readPicture, 5, ERROR_SHARING_VIOLATION},
        {"an exclusive writer, against a command", GENERIC_WRITE, 0, setZone, 240, ERROR_SUCCESS},
    };
    load();
    for (const HeldOpen& c : cases) {
        SCOPED_TRACE(c.name);
        const HANDLE held = HidDouble_CreateFile(keyboard().path.c_str(), c.access, c.share, 0);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_EQ(c.call(module), c.result);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_TRUE(HidDouble_CloseHandle(held));
    }
}

TEST_F(ShippedHidWineTest, AStreamingEffectEndsWhenTheDeviceGoesAndNothingHangs) {
    load();
    EmulatedFaults gone;
    gone.removeAfterTransfers = 30;
    machine.setFaults(gone);
    ZoneColour colours[7] = {};
    colours[0] = {1, 0xFF, 0x80, 0x00};
    ASSERT_EQ(fn<SetRowLed>("KELVDLL_Set_Row_LED")(1, 0x20, 0, colours, 1), 240);
    // The row under way when the device went is refused, and the effect ends with it.
    ASSERT_TRUE(waitFor(
        [&] {
            const Wire wire = machine.wire();
            return std::any_of(wire.begin(), wire.end(), [](const std::string& line) {
                return line.find("rejected") != std::string::npos || line == "write failed";
            });
        },
        10000));
    EXPECT_EQ(setZone(module), 2);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(fn<Query>("KELVDLL_DestroyDLL")(), 240);
    EXPECT_LT(GetTickCount64() - start, 1000u);
}

TEST_F(ShippedHidWineTest, AStatusQueryHoldsStreamedRowsBackWhileTheClientSendsCommands) {
    load();
    ZoneColour colours[7] = {};
    colours[0] = {1, 0x10, 0x20, 0x30};
    ASSERT_EQ(fn<SetRowLed>("KELVDLL_Set_Row_LED")(1, 0x26, 0, colours, 0), 240);
    ASSERT_TRUE(waitFor([&] { return machine.outputReports().size() >= 12; }, 10000));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fn<Query>("KELVDLL_GetBacklight")(), 25);
        EXPECT_EQ(setZone(module), 240);
    }
    EXPECT_EQ(fn<SetRowLed>("KELVDLL_Set_Row_LED")(0, 0x26, 0, nullptr, 0), 240);
    const Wire wire = machine.wire();
    for (auto status = std::find(wire.begin(), wire.end(), "set 88 00 00 00 00 00 00 77");
         status != wire.end();
         status = std::find(status + 1, wire.end(), "set 88 00 00 00 00 00 00 77")) {
        const auto reply = std::find_if(
            status, wire.end(), [](const std::string& line) { return line.rfind("get ", 0) == 0; });
        ASSERT_NE(reply, wire.end());
        EXPECT_EQ(
            std::count_if(status, reply,
                          [](const std::string& line) { return line.rfind("set 16", 0) == 0; }),
            0);
    }
}

int threadsOfThisProcess() {
    const win::UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more;
         more = Thread32Next(snapshot.get(), &entry)) {
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    }
    return count;
}

DWORD handlesOfThisProcess() {
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return count;
}

// A wedged controller never takes an output report: each write the library starts stays
// pending until the library gives it up.
constexpr ULONGLONG kWriteLimitMs = 1000;
// Generous, so that a loaded machine does not fail the bound; an unbounded write never
// returns at all.
constexpr ULONGLONG kWriteBoundMs = 3 * kWriteLimitMs;

bool anyLine(const Wire& wire, const std::string& prefix) {
    return std::any_of(wire.begin(), wire.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

TEST_F(ShippedHidWineTest, AWedgedControllerHoldsAPictureUploadForTheWriteLimitOnly) {
    load();
    EmulatedFaults wedged;
    wedged.stallWrites = true;
    machine.setFaults(wedged);
    const DWORD handles = handlesOfThisProcess();
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(uploadPicture(module), KELVKB_PICTURE_NOT_WRITTEN);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    const ULONGLONG took = GetTickCount64() - start;
    EXPECT_GE(took, kWriteLimitMs - 100);
    EXPECT_LT(took, kWriteBoundMs);
    // The first block was offered and not taken; no later block was tried.
    const Wire wire = machine.wire();
    ASSERT_GE(wire.size(), 3u);
    EXPECT_THAT(Wire(wire.end() - 3, wire.end()),
                ElementsAreArray(Wire{"open write excl", "write failed", "close"}));
    EXPECT_EQ(machine.openHandles(), 0);
    EXPECT_EQ(handlesOfThisProcess(), handles);
    // The keyboard takes reports again: the next upload goes through on fresh handles.
    machine.setFaults({});
    EXPECT_EQ(uploadPicture(module), KELVKB_DONE);
}

TEST_F(ShippedHidWineTest, AWedgedControllerEndsAStreamedEffectAfterOneRowsWriteLimit) {
    load();
    const int threads = threadsOfThisProcess();
    EmulatedFaults wedged;
    wedged.stallWrites = true;
    machine.setFaults(wedged);
    ZoneColour colours[7] = {};
    colours[0] = {1, 0xFF, 0x80, 0x00};
    const ULONGLONG start = GetTickCount64();
    ASSERT_EQ(fn<SetRowLed>("KELVDLL_Set_Row_LED")(1, 0x20, 0, colours, 1), KELVKB_DONE);
    // The effect thread gives its first row up and ends by itself, as when the keyboard goes.
    EXPECT_TRUE(waitFor([&] { return threadsOfThisProcess() == threads; },
                        static_cast<int>(kWriteBoundMs)));
    EXPECT_LT(GetTickCount64() - start, kWriteBoundMs);
    const Wire wire = machine.wire();
    EXPECT_EQ(std::count(wire.begin(), wire.end(), "write failed"), 1);
    EXPECT_EQ(
        std::count_if(wire.begin(), wire.end(),
                      [](const std::string& line) { return line.rfind("open write", 0) == 0; }),
        1);
    EXPECT_EQ(wire.back(), "close");
    EXPECT_EQ(machine.openHandles(), 0);
    const ULONGLONG stop = GetTickCount64();
    EXPECT_EQ(fn<Query>("KELVDLL_DestroyDLL")(), KELVKB_DONE);
    EXPECT_LT(GetTickCount64() - stop, kWriteLimitMs);
}

TEST_F(ShippedHidWineTest, UnloadingDuringAWedgedRowTakesNoLongerThanTheWriteLimit) {
    const std::wstring file = besideProgram(L"KELVKB_DLL.dll");
    const int threads = threadsOfThisProcess();
    const DWORD handles = handlesOfThisProcess();
    load();
    EmulatedFaults wedged;
    wedged.stallWrites = true;
    machine.setFaults(wedged);
    ZoneColour colours[7] = {};
    colours[0] = {1, 0x10, 0x20, 0x30};
    ASSERT_EQ(fn<SetRowLed>("KELVDLL_Set_Row_LED")(1, 0x26, 0, colours, 0), KELVKB_DONE);
    // The row's output report is pending in the effect thread when the client lets go.
    ASSERT_TRUE(waitFor([&] { return anyLine(machine.wire(), "write failed"); }, 5000));
    // The effect thread holds the library file until it ends: the file goes once the
    // thread has given the row up.
    const ULONGLONG start = GetTickCount64();
    EXPECT_TRUE(unloadWithin(module, static_cast<DWORD>(kWriteBoundMs)));
    module = nullptr;
    EXPECT_TRUE(waitFor([&] { return GetModuleHandleW(file.c_str()) == nullptr; },
                        static_cast<int>(kWriteBoundMs)));
    EXPECT_LT(GetTickCount64() - start, kWriteBoundMs);
    EXPECT_TRUE(waitFor([&] { return threadsOfThisProcess() == threads; }, 5000));
    EXPECT_EQ(machine.openHandles(), 0);
    EXPECT_EQ(handlesOfThisProcess(), handles);
}

// What the process writes to the debugger output: OutputDebugString raises an exception
// (the narrow one for the library's OutputDebugStringA, the wide one for OutputDebugStringW
// on Windows 10) that a first vectored handler sees before the system's own handling.
class DebuggerOutput {
public:
    DebuggerOutput() : m_handler(AddVectoredExceptionHandler(1, &DebuggerOutput::take)) {
        lines().clear();
    }
    ~DebuggerOutput() { RemoveVectoredExceptionHandler(m_handler); }
    static std::vector<std::wstring>& lines() {
        static std::vector<std::wstring> taken;
        return taken;
    }

private:
    static LONG CALLBACK take(EXCEPTION_POINTERS* exception) {
        const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
        if (record.NumberParameters < 2) {
            return EXCEPTION_CONTINUE_SEARCH;
        }
        if (record.ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C) {
            lines().emplace_back(reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]));
        } else if (record.ExceptionCode == DBG_PRINTEXCEPTION_C) {
            const std::string narrow(reinterpret_cast<const char*>(record.ExceptionInformation[1]));
            lines().emplace_back(narrow.begin(), narrow.end());
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }
    void* m_handler;
};

TEST_F(ShippedHidWineTest, AFailedSystemCallIsNamedOnTheDebuggerOutputAndLeftAsLastError) {
    load();
    EmulatedFaults refused;
    refused.rejectFeatureReports = true;
    machine.setFaults(refused);
    const DebuggerOutput output;
    EXPECT_EQ(setZone(module), 2);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GEN_FAILURE));
    EXPECT_THAT(
        DebuggerOutput::lines(),
        ElementsAreArray({std::wstring(L"KELVKB_DLL: HidD_SetFeature failed, error 31\n")}));
    machine.setFaults({});
    EXPECT_EQ(setZone(module), 240);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
}

// Rounds of load, start an effect, unload: in every other round the device goes after a
// few rows, so the effect ends by itself while the client lets the library go.
TEST_F(ShippedHidWineTest, UnloadingWhileEffectsRunLeavesNoThreadAndNoHandleBehind) {
    const std::wstring file = besideProgram(L"KELVKB_DLL.dll");
    ZoneColour colours[7] = {};
    colours[0] = {1, 0x20, 0x40, 0x60};
    machine.setRecording(false);
    const auto round = [&](int i) {
        machine.setFaults({});
        HMODULE library = LoadLibraryW(file.c_str());
        ASSERT_NE(library, nullptr);
        if (i % 2 == 1) {
            EmulatedFaults gone;
            gone.removeAfterTransfers = i % 11;
            machine.setFaults(gone);
        }
        EXPECT_EQ(bound<SetRowLed>(library, "KELVDLL_Set_Row_LED")(1, 0x20, 0, colours, 1), 240);
        EXPECT_TRUE(FreeLibrary(library));
    };
    const auto stopAndUnload = [&] {
        machine.setFaults({});
        HMODULE library = LoadLibraryW(file.c_str());
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(bound<Query>(library, "KELVDLL_DestroyDLL")(), 240);
        EXPECT_TRUE(FreeLibrary(library));
        EXPECT_TRUE(waitFor([&] { return GetModuleHandleW(file.c_str()) == nullptr; }, 10000));
    };
    round(0);
    stopAndUnload();
    const int threads = threadsOfThisProcess();
    const DWORD handles = handlesOfThisProcess();
    for (int i = 0; i < 300; ++i) {
        round(i);
    }
    stopAndUnload();
    EXPECT_TRUE(waitFor([&] { return threadsOfThisProcess() == threads; }, 10000))
        << threadsOfThisProcess() << " threads, " << threads << " before";
    EXPECT_EQ(handlesOfThisProcess(), handles);
    machine.setRecording(true);
}

} // namespace
} // namespace kblight::test
