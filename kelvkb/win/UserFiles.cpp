#include "kelvkb/core/UserFiles.h"

#include "kelvkb/core/PrintableText.h"

#include "common/win/UniqueHandle.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace kelvkb {

namespace {

namespace fs = std::filesystem;

UserFileText readRegular(const fs::path& path, bool followLink) {
    UserFileText file;
    std::error_code code;
    const fs::file_status status =
        followLink ? fs::status(path, code) : fs::symlink_status(path, code);
    if (status.type() == fs::file_type::not_found) {
        file.missing = true;
        file.fault = "could not be read: " + code.message();
        return file;
    }
    if (status.type() == fs::file_type::symlink) {
        file.fault = "is a link, which is not followed here";
        return file;
    }
    if (status.type() != fs::file_type::regular) {
        file.fault = "is not a regular file";
        return file;
    }
    const std::string tooLarge = "is larger than 1 MiB (" + std::to_string(kUserFileLimit) +
                                 " bytes), which kelvkb does not read";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.fault = "could not be read";
        return file;
    }
    std::string text(kUserFileLimit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        file.fault = "could not be read";
        return file;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kUserFileLimit) {
        file.fault = tooLarge;
        return file;
    }
    file.text = std::move(text);
    return file;
}

} // namespace

UserFileText readUserFile(const std::string& path) {
    return readRegular(path, true);
}

UserFileText readRecordFile(const std::string& folder, const std::string& name) {
    return readRegular(fs::path(folder) / name, false);
}

// The user's own local application data: no other user writes there, so the record only
// needs to be whole: a fresh temporary name, flushed to the disk, moved over the last.
std::string writeRecordFile(const std::string& folder, const std::string& name,
                            const std::string& text) {
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) {
        return printableText(folder) + ": " + code.message();
    }
    std::random_device random;
    const std::string temporary =
        (fs::path(folder) / (name + "." + std::to_string(random()) + ".new")).string();
    bool done = false;
    {
        const win::UniqueFile file(CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            return printableText(folder) + ": could not be written";
        }
        DWORD written = 0;
        done = WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written,
                         nullptr) &&
               written == text.size() && FlushFileBuffers(file.get());
    }
    const std::string target = (fs::path(folder) / name).string();
    if (done && MoveFileExA(temporary.c_str(), target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    DeleteFileA(temporary.c_str());
    return printableText(folder) + ": could not be written";
}

} // namespace kelvkb
