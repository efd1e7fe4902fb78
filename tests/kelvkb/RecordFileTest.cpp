// The record of the last profile on Linux as root or a user writes it: fixed modes under
// any umask, whole or not at all, and nothing written through a link or into a folder
// another user owns or may write; and the readers' refusals of what is not a regular file.
// The cases with another user's folder need root (the tests run as root in CI).
#include "kelvkb/core/UserFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvkb {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

class RecordFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch = fs::temp_directory_path() /
                  ("kelvkb-record-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        // Something root alone may read and write, which a link would point at.
        victim = scratch / "root-only";
        std::ofstream(victim) << "secret\n";
        fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
    }
    void TearDown() override { fs::remove_all(scratch); }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static mode_t modeOf(const fs::path& path) {
        struct stat status {};
        EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
        return status.st_mode & 07777;
    }
    // Only the record itself: no temporary file is left behind.
    static std::vector<std::string> names(const fs::path& folder) {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            found.push_back(entry.path().filename().string());
        }
        return found;
    }

    fs::path scratch;
    fs::path victim;
};

TEST_F(RecordFile, UnderUmask077_TheFolderIs0755AndTheRecord0644) {
    const mode_t old = umask(077);
    const fs::path folder = scratch / "state" / "kelvkb";
    const std::string error = writeRecordFile(folder.string(), "last.profile", "off\n");
    umask(old);
    ASSERT_EQ(error, "");
    EXPECT_EQ(modeOf(folder), 0755u);
    EXPECT_EQ(modeOf(folder / "last.profile"), 0644u);
    EXPECT_EQ(contents(folder / "last.profile"), "off\n");
    EXPECT_EQ(names(folder), std::vector<std::string>{"last.profile"});
}

TEST_F(RecordFile, ALinkPlantedAsTheRecordIsReplaced_NeverWrittenThrough) {
    const fs::path folder = scratch / "state";
    fs::create_directory(folder);
    fs::create_symlink(victim, folder / "last.profile");
    ASSERT_EQ(writeRecordFile(folder.string(), "last.profile", "off\n"), "");
    EXPECT_EQ(contents(victim), "secret\n");
    EXPECT_FALSE(fs::is_symlink(folder / "last.profile"));
    EXPECT_EQ(contents(folder / "last.profile"), "off\n");
}

TEST_F(RecordFile, AFolderThatIsALink_IsNotWrittenThrough) {
    fs::create_directory(scratch / "elsewhere");
    fs::create_directory_symlink(scratch / "elsewhere", scratch / "state");
    EXPECT_EQ(writeRecordFile((scratch / "state").string(), "last.profile", "off\n"),
              (scratch / "state").string() +
                  ": is a link or not a folder, which is not written through");
    EXPECT_TRUE(fs::is_empty(scratch / "elsewhere"));
}

TEST_F(RecordFile, AFolderOthersMayWrite_IsRefused) {
    const fs::path folder = scratch / "shared";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
    EXPECT_EQ(writeRecordFile(folder.string(), "last.profile", "off\n"),
              folder.string() + ": may be written by other users, so it is not written");
    EXPECT_TRUE(fs::is_empty(folder));
}

// As sudo -E would hand root a user's folder, with the user's links in it.
TEST_F(RecordFile, RootInAnotherUsersFolder_WritesNothing) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to give the folder to another user";
    }
    const fs::path folder = scratch / "user";
    fs::create_directory(folder);
    fs::create_symlink(victim, folder / "last.profile");
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    EXPECT_EQ(writeRecordFile(folder.string(), "last.profile", "off\n"),
              folder.string() + ": belongs to another user (uid 65534), so it is not written");
    EXPECT_EQ(contents(victim), "secret\n");
    EXPECT_EQ(names(folder), std::vector<std::string>{"last.profile"});
    EXPECT_TRUE(fs::is_symlink(folder / "last.profile"));
}

TEST_F(RecordFile, APermissionProblemIsReportedAsSuch) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may write any folder";
    }
    const fs::path folder = scratch / "closed";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(writeRecordFile(folder.string(), "last.profile", "off\n"),
              folder.string() + ": could not be written: Permission denied");
}

TEST_F(RecordFile, TheRecordIsReadOnlyAsARegularFile_NotThroughALink) {
    const fs::path folder = scratch / "state";
    fs::create_directory(folder);
    fs::create_symlink(victim, folder / "last.profile");
    const UserFileText linked = readRecordFile(folder.string(), "last.profile");
    EXPECT_FALSE(linked.text);
    EXPECT_EQ(linked.fault, "is a link, which is not followed here");
    fs::remove(folder / "last.profile");
    EXPECT_TRUE(readRecordFile(folder.string(), "last.profile").missing);
    ASSERT_EQ(writeRecordFile(folder.string(), "last.profile", "off\n"), "");
    EXPECT_EQ(readRecordFile(folder.string(), "last.profile").text.value_or(""), "off\n");
}

struct Unreadable {
    const char* name;
    std::string path;
    std::string fault;
};

class UserFile : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UserFile, IsRefusedWithoutBlockingOrReading) {
    const UserFileText file = readUserFile(GetParam().path);
    EXPECT_FALSE(file.text);
    EXPECT_EQ(file.fault, GetParam().fault);
}

const Unreadable kUnreadable[] = {
    {"Device", "/dev/zero", "is not a regular file"},
    {"Folder", "/", "is not a regular file"},
    {"Missing", "/nonexistent/kelvkb", "could not be read: No such file or directory"},
};

INSTANTIATE_TEST_SUITE_P(Files, UserFile, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvkb
