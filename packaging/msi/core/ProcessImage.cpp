#include "packaging/msi/core/ProcessImage.h"

#include "actions/core/CameraAppChoice.h"

namespace nuvsetup {

std::vector<std::uint32_t> ProcessesWithImage(const std::vector<ProcessImage>& processes,
                                              std::wstring_view imagePath) {
    std::vector<std::uint32_t> ids;
    if (imagePath.empty()) {
        return ids;
    }
    for (const ProcessImage& process : processes) {
        if (actions::SameNameIgnoringCase(process.path, imagePath)) {
            ids.push_back(process.id);
        }
    }
    return ids;
}

} // namespace nuvsetup
