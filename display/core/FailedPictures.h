// Picture files that gave no picture, remembered by path with the size and last-write
// time they had then, so that a file that fails is not read again at every show, and a
// file that changes is tried again at once. There is one entry per path, and the popup
// shows pictures of a fixed set of names, so the record stays small.
#pragma once

#include "display/core/FileStamp.h"

#include <map>
#include <string>

namespace nuv {

class FailedPictures {
public:
    // Whether this version of the file failed before.
    bool Failed(const std::wstring& path, const FileStamp& stamp) const;
    // This version of the file failed, in place of any other version.
    void Remember(const std::wstring& path, const FileStamp& stamp);
    void Forget(const std::wstring& path);

private:
    std::map<std::wstring, FileStamp> m_failed;
};

} // namespace nuv
