#include "display/BarPicture.h"

#include "common/win/UniqueHandle.h"
#include "resources/resource.h"

#include <cstring>

namespace nuv {

ImagePtr LoadBarPicture() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDB_BAR_BACKGROUND), L"PNG");
    const DWORD size = found ? SizeofResource(module, found) : 0;
    HGLOBAL resource = found ? LoadResource(module, found) : nullptr;
    const void* bytes = resource ? LockResource(resource) : nullptr;
    if (!bytes || size == 0) {
        return nullptr;
    }
    win::UniqueGlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, size));
    void* copy = block ? GlobalLock(block.get()) : nullptr;
    if (!copy) {
        return nullptr;
    }
    std::memcpy(copy, bytes, size);
    GlobalUnlock(block.get());
    // The stream frees the block when its last reference goes, which the picture holds
    // for as long as it may read from it.
    win::UniqueCom<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(block.get(), TRUE, stream.put()))) {
        return nullptr;
    }
    block.release();
    Gdiplus::GpImage* image = nullptr;
    gdip::GdipLoadImageFromStream(stream.get(), &image);
    return ImagePtr(image);
}

} // namespace nuv
