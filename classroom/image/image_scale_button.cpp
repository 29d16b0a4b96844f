/*
 * Paints a picture file as a square thumbnail, loading it lazily. SetImagePath only checks that
 * the file exists and marks the cached image stale; the next DoPaint drops that image and decodes
 * the new one, which later paints reuse.
 */
#include "classroom/image/image_scale_button.h"

#include <algorithm>

#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "platform/gfx/graphics.h"

void CImageScaleButton::SetImagePath(const std::wstring& path) {
  m_reload = true;
  m_path = path;
  // Checked once per path, not at each paint, so a file that appears later needs another
  // SetImagePath call.
  m_fileExists = FileExists(path);
  Invalidate();
  if (!m_fileExists) WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"ImageScaleButton, file=%ls", path.c_str());
}

void CImageScaleButton::DoPaint(HDC hDC, const RECT& rcPaint) {
  if (!m_fileExists) {
    CButtonUI::DoPaint(hDC, rcPaint);
    return;
  }
  if (m_reload) {
    m_image.reset();
    m_reload = false;
  }
  if (!m_image) {
    // Goes into m_image only after the checks below, so a failed decode is tried again at the next
    // paint.
    auto image = std::make_unique<Gdiplus::Image>(m_path.c_str());
    // A file that does not decode paints as a plain button.
    if (image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0 || image->GetHeight() == 0) {
      CButtonUI::DoPaint(hDC, rcPaint);
      return;
    }
    m_image = std::move(image);
  }
  const INT width = static_cast<INT>(m_image->GetWidth());
  const INT height = static_cast<INT>(m_image->GetHeight());
  // For 1920 x 1080 the side is 1080 and the source starts at 420, 0.
  const INT side = std::min(width, height);
  const RECT& r = m_rcItem;
  Gdiplus::Graphics graphics(hDC);
  graphics.DrawImage(m_image.get(), Gdiplus::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top), (width - side) / 2,
                     (height - side) / 2, side, side, Gdiplus::UnitPixel);
  Gdiplus::Pen frame(Gdiplus::Color(kFrameColor), 2.0f);
  graphics.DrawRectangle(&frame, static_cast<INT>(r.left), static_cast<INT>(r.top), static_cast<INT>(r.right - r.left),
                         static_cast<INT>(r.bottom - r.top));
}
