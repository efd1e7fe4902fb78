// The popup: one borderless, topmost, per-pixel-alpha tool window that shows one
// picture, with an optional percentage text over it, at screen point (50, 60) and hides
// itself 2500 ms after it was last shown (display/core/PopupGeometry.h). Decoded
// pictures are kept between shows, and the surface is kept while the popup's size stays
// the same; both are given back once the popup has stayed hidden a while.
#pragma once

#include "display/DibSurface.h"
#include "display/GdiplusPtr.h"
#include "display/OsdDialog.h"
#include "display/PictureStore.h"

#include <optional>
#include <string>

class CNUVDlg : public COsdDialog {
public:
    CNUVDlg();

    BOOL DestroyWindow() override;

    // The percentage text that the next shows carry, until the popup hides; empty for
    // none. It reaches the screen with the next show's push.
    void SetPercentText(const std::wstring& text);
    const std::wstring& PercentText() const { return m_strPercent; }

    // What the controller does to show a picture: TakePicture, then Present.
    void ShowPicture(const std::wstring& path);
    // The state of a show: the picture is replaced by the file's and the hide timer
    // restarted; when there is a picture that fits a surface, it becomes, with the
    // current text, what Present pushes. A file that gives no picture leaves what is
    // to be pushed as it was.
    void TakePicture(const std::wstring& path);
    // Pushes what the latest shows took, if anything, and shows the window.
    void Present();

    bool IsHideTimer(UINT_PTR id) const { return id == m_nHideTimerId; }
    // Whether the pixels of the latest show's picture are at hand.
    bool HasPicture() const { return m_pPicture != nullptr; }
    // What the popup's picture store has done: files decoded, pictures kept.
    std::size_t PictureDecodes() const { return m_pictures.Decodes(); }
    std::size_t PicturesKept() const { return m_pictures.Kept(); }

protected:
    BOOL OnInitDialog() override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct Presentation {
        nuv::PictureTake picture;
        std::wstring text;
        // Whether no show has taken another picture since (one that gives none).
        bool fromLatestShow = true;
    };

    void OnTimer(UINT_PTR id);
    // Restarts the hide timer when the latest show took a picture.
    void RestartHideTimer();
    void OnHideTimer();
    // Sets the release timer for when the store's idle release is due, if it is.
    void ArmReleaseTimer();
    // Gives back the kept pictures and the surface once the popup has stayed hidden.
    void OnReleaseTimer();
    // Draws the picture and the text and pushes them to the window; false when nothing
    // was pushed (no surface for it).
    bool RenderPopup(const nuv::PremultipliedPicture& picture, const std::wstring& text);
    // The surface for the size, the kept one while the size stays; null when none can
    // be made.
    nuv::DibSurface* SurfaceOf(int width, int height);
    void DrawPercentText(Gdiplus::GpGraphics* graphics, const std::wstring& text, int width,
                         int height);

    const UINT_PTR m_nHideTimerId = 1;
    const UINT_PTR m_nReleaseTimerId = 2;
    BLENDFUNCTION m_blend = {};
    // The pixels of the latest show's picture, once they are at hand.
    nuv::PictureCache::Picture m_pPicture;
    std::wstring m_strPercent;
    nuv::PictureStore m_pictures;
    // The latest show took a picture, whose pixels may wait for the push.
    bool m_bPictureTaken = false;
    std::optional<Presentation> m_pending;
    std::optional<nuv::DibSurface> m_surface;
};
