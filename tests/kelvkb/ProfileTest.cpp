// kelvkb apply and restore against the emulated keyboard: a table of profiles with the
// exact reports each puts on the wire (the --emulate transcript) or, for a bad one, its
// message and nothing sent; restore after apply; restore with nothing recorded; which
// commands run a profile; and where the last profile is recorded.
#include "kelvkb/core/Profile.h"
#include "kelvkb/core/CommandDefinition.h"
#include "kelvkb/core/EmulatedClient.h"
#include "kelvkb/core/ProfileRunner.h"
#include "kelvkb/core/StateDirectory.h"
#include "tests/kelvkb/ToolRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace kelvkb {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test: the profile's file and the recorded state.
class Profiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 ("kelvkb-profile-" + std::string(info->name()) + "-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // --emulate records only in the folder named for it.
        state.emulated = (folder / "state" / "kelvkb").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string& text) {
        const fs::path file = folder / "lights.profile";
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    test::ToolRun emulate(const std::vector<std::string>& arguments) {
        std::vector<std::string> words = {"--emulate"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return test::runTool(
            words, [](bool, std::ostream& transcript) { return makeEmulatedClient(transcript); },
            stop, state);
    }
    fs::path recorded() const { return folder / "state" / "kelvkb" / "last.profile"; }

    fs::path folder;
    StateEnvironment state;
    StopSignal stop;
};

struct ProfileCase {
    const char* name;
    std::string text;
    // Sent: the transcripts of these command lines one after the other; none when refused.
    std::vector<std::vector<std::string>> commands;
    // Refused: the message after "kelvkb: FILE line ".
    std::string refusal;
};

class ProfileTable : public Profiles, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileTable, SendsExactlyItsCommandsOrNothing) {
    const ProfileCase& c = GetParam();
    const std::string file = write(c.text);
    std::string expected;
    for (const std::vector<std::string>& command : c.commands) {
        const test::ToolRun alone = emulate(command);
        ASSERT_EQ(alone.exitCode, 0) << alone.err;
        expected += alone.out;
    }
    const test::ToolRun run = emulate({"apply", file});
    if (c.refusal.empty()) {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(fs::exists(recorded()));
    } else {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kelvkb: " + file + " line " + c.refusal + "\n");
        EXPECT_FALSE(fs::exists(recorded()));
    }
}

const ProfileCase kProfiles[] = {
    // Commands that read nothing from the keyboard, whose transcripts alone are theirs in
    // the profile too.
    {"Valid",
     "mode 4 --speed 2 --brightness 30 --colour 1 --direction 0\ncolour 1 FF0000\nkey 5 on\n",
     {{"mode", "4", "--speed", "2", "--brightness", "30", "--colour", "1", "--direction", "0"},
      {"colour", "1", "FF0000"},
      {"key", "5", "on"}},
     ""},
    {"CommentsBlankLinesAndTheProgramName",
     "# evening\n\n   \ncolour 2 00FF00  # the middle zone\n\tkelvkb welcome off\n# end",
     {{"colour", "2", "00FF00"}, {"welcome", "off"}},
     ""},
    {"NoNewlineAtTheEnd", "off", {{"off"}}, ""},
    {"EffectLast",
     "colour 3 0000FF\neffect rings --frames 2 --speed 0\n",
     {{"colour", "3", "0000FF"}, {"effect", "rings", "--frames", "2", "--speed", "0"}},
     ""},
    {"BadLineInTheMiddle",
     "colour 1 FF0000\n# ok so far\nbrightness 51\ncolour 2 00FF00\n",
     {},
     "3: LEVEL must be 0 to 50, not \"51\""},
    {"UnknownCommand",
     "colour 1 FF0000\nshine\n",
     {},
     "2: unknown command \"shine\" (see kelvkb --help)"},
    {"EffectNotLast",
     "effect sweep\ncolour 1 FF0000\n",
     {},
     "1: an effect or react runs until stopped, so only the last line may be one"},
    {"ReactNotLast",
     "react 6\ncolour 1 FF0000\n",
     {},
     "1: an effect or react runs until stopped, so only the last line may be one"},
    {"AReadingCommand",
     "colour 1 FF0000\ninfo\n",
     {},
     "2: info does not set the lighting, so it cannot be in a profile"},
    {"ABrightnessRead",
     "brightness\n",
     {},
     "1: brightness does not set the lighting, so it cannot be in a profile"},
    {"APictureRead",
     "picture 1 --read\n",
     {},
     "1: picture does not set the lighting, so it cannot be in a profile"},
    {"AProfileInAProfile",
     "apply other.profile\n",
     {},
     "1: apply does not set the lighting, so it cannot be in a profile"},
    {"AnOptionOfTheCommandLine",
     "--emulate off\n",
     {},
     "1: --help, --version and --emulate belong on the command line of apply"},
};

INSTANTIATE_TEST_SUITE_P(Files, ProfileTable, ::testing::ValuesIn(kProfiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Profiles, WithNoCommandsIsRefused) {
    // An empty file is a profile without commands too, not one that cannot be read.
    for (const std::string text : {"# nothing yet\n\n", ""}) {
        const std::string file = write(text);
        const test::ToolRun run = emulate({"apply", file});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "kelvkb: " + file +
                               ": no commands (a profile holds kelvkb commands, one a line)\n");
    }
}

TEST_F(Profiles, EmulatedWithoutItsOwnFolderRecordsNothing) {
    state.emulated.clear();
    state.xdgStateHome = (folder / "state").string();
    const test::ToolRun run = emulate({"apply", write("off\n")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "kelvkb: apply: not recorded: --emulate records only in "
                       "$KELVKB_EMULATE_STATE_DIRECTORY, which is not set\n");
    EXPECT_FALSE(fs::exists(folder / "state"));
}

TEST_F(Profiles, ThatCannotBeReadIsAUsageError) {
    const test::ToolRun run = emulate({"apply", (folder / "missing.profile").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "kelvkb: apply: " + (folder / "missing.profile").string() +
                           " could not be read: No such file or directory\n");
}

TEST_F(Profiles, RestoreAfterApplySendsTheSameReportsAgain) {
    const std::string text = "mode 9 --brightness 30\ncolour 10 102030\n";
    const test::ToolRun applied = emulate({"apply", write(text)});
    ASSERT_EQ(applied.exitCode, 0) << applied.err;
    // The file may change or go; restore keeps what was applied.
    fs::remove(folder / "lights.profile");
    const test::ToolRun restored = emulate({"restore"});
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(restored.out, applied.out);
    std::ifstream in(recorded(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
}

TEST_F(Profiles, AFailedApplyKeepsTheProfileRecordedBefore) {
    ASSERT_EQ(emulate({"apply", write("colour 1 FF0000\n")}).exitCode, 0);
    ASSERT_EQ(emulate({"apply", write("colour 1 00FF00\nkey 300 on\n")}).exitCode, 1);
    EXPECT_EQ(emulate({"restore"}).out, emulate({"colour", "1", "FF0000"}).out);
}

TEST_F(Profiles, RestoreWithNothingRecordedSendsNothing) {
    const test::ToolRun run = emulate({"restore"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "kelvkb: restore: no profile recorded in " +
                           (folder / "state" / "kelvkb").string() +
                           " (kelvkb apply FILE records one)\n");
}

TEST_F(Profiles, AnEffectLastIsRecordedAndRunsUntilStopped) {
    int code = -1;
    test::ToolRun run{};
    const std::string file = write("colour 1 FF0000\neffect cycle --speed 0\n");
    std::thread tool([&] { run = emulate({"apply", file}); });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(recorded()) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop.request();
    tool.join();
    code = run.exitCode;
    EXPECT_EQ(code, 0) << run.err;
    EXPECT_EQ(run.err, "kelvkb: effect running, Ctrl+C stops it\n");
    // The profile's colour before the effect's streamed mode.
    EXPECT_EQ(run.out.rfind("> 00 14 00 01 FF 00 00 00 00\n", 0), 0u) << run.out.substr(0, 200);
}

// The program runs apply and restore as profiles and every other command on its own,
// through the run function of its table entry.
TEST(ProfileCommands, AreExactlyTheCommandsWithoutARunFunction) {
    for (const CommandDefinition& definition : commandDefinitions()) {
        EXPECT_EQ(runsProfile(definition.command), definition.run == nullptr) << definition.name;
    }
    EXPECT_TRUE(runsProfile(Command::Apply));
    EXPECT_TRUE(runsProfile(Command::Restore));
}

struct StateCase {
    StateEnvironment environment;
    bool emulate;
    std::string folder; // empty: none
};

class StateFolders : public ::testing::TestWithParam<StateCase> {};

TEST_P(StateFolders, FollowTheServiceRootAndTheBaseDirectories) {
    const StateDirectory chosen = chooseStateDirectory(GetParam().environment, GetParam().emulate);
    EXPECT_EQ(chosen.path.value_or(""), GetParam().folder);
    EXPECT_EQ(chosen.error.empty(), chosen.path.has_value());
}

StateEnvironment environment(std::string given, bool root, std::string xdgStateHome,
                             std::string home, bool underSystemd = false,
                             std::string emulated = {}) {
    return {std::move(given), root,         std::move(xdgStateHome),
            std::move(home),  underSystemd, std::move(emulated)};
}

const StateCase kStateCases[] = {
    // systemd's StateDirectory= first, for root only in the service systemd runs.
    {environment("/var/lib/kelvkb", true, "/x", "/root", true), false, "/var/lib/kelvkb"},
    {environment("/home/ann/.state", false, "/x", "/home/ann"), false, "/home/ann/.state"},
    // sudo -E passes a user's STATE_DIRECTORY on: root records in its own folder.
    {environment("/home/ann/.state", true, "/x", "/root"), false, "/var/lib/kelvkb"},
    {environment("", true, "/root/.state", "/root"), false, "/var/lib/kelvkb"},
    {environment("", false, "/home/ann/.state", "/home/ann"), false, "/home/ann/.state/kelvkb"},
    {environment("", false, "", "/home/ann"), false, "/home/ann/.local/state/kelvkb"},
    // A relative XDG_STATE_HOME is ignored, as XDG's base-directory rules say.
    {environment("", false, "state", "/home/ann"), false, "/home/ann/.local/state/kelvkb"},
    {environment("", false, "", ""), false, ""},
    {environment("", false, "", "relative"), false, ""},
    // A dry run only in its own folder, else nowhere.
    {environment("/var/lib/kelvkb", true, "", "/root", true, "/tmp/t"), true, "/tmp/t"},
    {environment("/var/lib/kelvkb", true, "", "/root", true), true, ""},
    {environment("", false, "/home/ann/.state", "/home/ann"), true, ""},
};

INSTANTIATE_TEST_SUITE_P(Environments, StateFolders, ::testing::ValuesIn(kStateCases));

} // namespace
} // namespace kelvkb
