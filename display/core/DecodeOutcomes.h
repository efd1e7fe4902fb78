// What each picture file gave when it was last decoded or refused, remembered by path
// with the size and last-write time it had then: a file that fails is not read again
// at every show, a file that decoded may wait to be decoded until it is pushed, and a
// file that changes is tried again at once. There is one entry per path, and the popup
// shows pictures of a fixed set of names, so the record stays small.
#pragma once

#include "display/core/FileStamp.h"
#include "display/core/PngHeader.h"

#include <map>
#include <optional>
#include <string>

namespace nuv {

struct DecodeOutcome {
    FileStamp stamp;
    // The picture's size when it decoded; nothing when it gave no picture.
    std::optional<PictureSize> size;
};

class DecodeOutcomes {
public:
    // The outcome for this version of the file; null when it was never tried.
    const DecodeOutcome* Find(const std::wstring& path, const FileStamp& stamp) const;
    // The outcome of this version of the file, in place of any other version's.
    void Remember(const std::wstring& path, const FileStamp& stamp,
                  std::optional<PictureSize> size);
    void Forget(const std::wstring& path);

private:
    std::map<std::wstring, DecodeOutcome> m_outcomes;
};

} // namespace nuv
