#include "kelvkb/core/UserFiles.h"

#include "kelvkb/core/PrintableText.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvkb {

namespace {

// One descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

std::string reason(int error) {
    return std::strerror(error);
}

// O_NONBLOCK: a FIFO or a device is opened at once and refused, never waited on.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

UserFileText readOpened(int fd) {
    UserFileText file;
    if (fd < 0) {
        file.missing = errno == ENOENT;
        file.fault = errno == ELOOP ? "is a link, which is not followed here"
                                    : "could not be read: " + reason(errno);
        return file;
    }
    const Descriptor owned(fd);
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        file.fault = "could not be read: " + reason(errno);
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.fault = "is not a regular file";
        return file;
    }
    const std::string tooLarge = "is larger than 1 MiB (" + std::to_string(kUserFileLimit) +
                                 " bytes), which kelvkb does not read";
    if (static_cast<std::uintmax_t>(status.st_size) > kUserFileLimit) {
        file.fault = tooLarge;
        return file;
    }
    // One byte more than the limit shows a file that grew since fstat.
    std::string text(kUserFileLimit + 1, '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        const ssize_t got = read(fd, text.data() + length, text.size() - length);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            file.fault = "could not be read: " + reason(errno);
            return file;
        }
        length += static_cast<std::size_t>(got);
    }
    if (length > kUserFileLimit) {
        file.fault = tooLarge;
        return file;
    }
    text.resize(length);
    file.text = std::move(text);
    return file;
}

std::string failure(const std::string& folder, const std::string& what) {
    return printableText(folder) + ": " + what;
}

// Makes the folder where it is missing: its parents as the user's modes have them, the
// folder itself 0755 whatever the umask.
bool makeFolder(const std::string& folder, std::string& error) {
    const std::filesystem::path path(folder);
    std::error_code code;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), code);
    }
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        error = failure(folder, "could not be made: " + reason(errno));
        return false;
    }
    return true;
}

// The folder the record goes in, opened without following a link: root's kelvkb must
// not write where another user can swap the files.
int openRecordFolder(const std::string& folder, bool made, std::string& error) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = failure(folder, errno == ELOOP || errno == ENOTDIR
                                    ? "is a link or not a folder, which is not written through"
                                    : "could not be opened: " + reason(errno));
        return -1;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        error = failure(folder, reason(errno));
    } else if (status.st_uid != geteuid()) {
        error = failure(folder, "belongs to another user (uid " + std::to_string(status.st_uid) +
                                    "), so it is not written");
    } else if (made && fchmod(fd, 0755) != 0) {
        error = failure(folder, "its modes could not be set: " + reason(errno));
    } else if (!made && (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = failure(folder, "may be written by other users, so it is not written");
    } else {
        return fd;
    }
    close(fd);
    return -1;
}

// A fresh name each time, made exclusively: nothing planted under it is written through.
int createTemporary(int folder, const std::string& name, std::string& temporary) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = "." + name + "." + std::to_string(random()) + ".new";
        const int fd = openat(folder, temporary.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = write(fd, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

UserFileText readUserFile(const std::string& path) {
    return readOpened(open(path.c_str(), kReadFlags));
}

UserFileText readRecordFile(const std::string& folder, const std::string& name) {
    // The folder may be a link (a service's state folder can be); the record may not.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return readOpened(-1);
    }
    const Descriptor owned(fd);
    return readOpened(openat(fd, name.c_str(), kReadFlags | O_NOFOLLOW));
}

std::string writeRecordFile(const std::string& folder, const std::string& name,
                            const std::string& text) {
    std::string error;
    struct stat existing {};
    const bool made = lstat(folder.c_str(), &existing) != 0;
    if (made && !makeFolder(folder, error)) {
        return error;
    }
    const Descriptor directory(openRecordFolder(folder, made, error));
    if (directory.get() < 0) {
        return error;
    }
    std::string temporary;
    const int fd = createTemporary(directory.get(), name, temporary);
    if (fd < 0) {
        return failure(folder, "could not be written: " + reason(errno));
    }
    bool done = false;
    {
        const Descriptor file(fd);
        // fchmod: the modes stay 0644 whatever the umask, so the restore service's own
        // user can read what root recorded.
        done = writeAll(fd, text) && fsync(fd) == 0 && fchmod(fd, 0644) == 0;
    }
    if (done && renameat(directory.get(), temporary.c_str(), directory.get(), name.c_str()) == 0) {
        // The rename itself on the disk before the record counts as made.
        fsync(directory.get());
        return {};
    }
    const int cause = errno;
    unlinkat(directory.get(), temporary.c_str(), 0);
    return failure(folder, "could not be written: " + reason(cause));
}

} // namespace kelvkb
