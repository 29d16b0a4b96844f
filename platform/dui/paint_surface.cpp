/*
 * Keeps one memory device context with a 32-bit pixel section selected into it, so drawing through
 * the context and reading the raw pixels touch the same memory. Prepare has to run first: until
 * then the getters give null or an empty size, Clear does nothing and SavePng returns false. The
 * section is replaced only when the size changes, and that ends the life of any context or pixel
 * pointer taken earlier.
 */
#include "platform/dui/paint_surface.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/dui/png_writer.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/gdiplus.h"

namespace DuiLib {

struct CPaintSurface::Section {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  DWORD* pixels = nullptr;
  SIZE size{};

  // The old bitmap goes back in first, since GDI does not delete one that is still selected into a
  // context.
  ~Section() {
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

// Defined here because unique_ptr needs the complete Section to destroy it.
CPaintSurface::CPaintSurface() = default;
CPaintSurface::~CPaintSurface() = default;

void CPaintSurface::Prepare(SIZE size) {
  size.cx = std::max<LONG>(size.cx, 1);
  size.cy = std::max<LONG>(size.cy, 1);
  if (!m_section || m_section->size.cx != size.cx || m_section->size.cy != size.cy) {
    m_section.reset();
    auto section = std::make_unique<Section>();
    BITMAPINFO info{};
    info.bmiHeader.biWidth = size.cx;
    // A negative height stores the rows top-down, so row y starts at pixels + y * width.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    section->dc = CreateCompatibleDC(nullptr);
    section->bitmap = CreateDIBSection(section->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    section->previous = SelectObject(section->dc, section->bitmap);
    section->pixels = static_cast<DWORD*>(bits);
    section->size = size;
    m_section = std::move(section);
  }
  std::fill(m_section->pixels, m_section->pixels + static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy), 0u);
}

void CPaintSurface::Clear(const RECT& area) {
  if (!m_section) return;
  // Clamping keeps the fill inside the pixels: on a surface 100 wide, -5 and 120 become 0 and 100.
  const LONG left = std::clamp<LONG>(area.left, 0, m_section->size.cx);
  const LONG right = std::clamp<LONG>(area.right, 0, m_section->size.cx);
  const LONG top = std::clamp<LONG>(area.top, 0, m_section->size.cy);
  const LONG bottom = std::clamp<LONG>(area.bottom, 0, m_section->size.cy);
  for (LONG y = top; y < bottom; ++y) {
    DWORD* row = m_section->pixels + static_cast<size_t>(y) * static_cast<size_t>(m_section->size.cx);
    std::fill(row + left, row + right, 0u);
  }
}

HDC CPaintSurface::GetDC() const { return m_section ? m_section->dc : nullptr; }
const DWORD* CPaintSurface::Pixels() const { return m_section ? m_section->pixels : nullptr; }
SIZE CPaintSurface::Size() const { return m_section ? m_section->size : SIZE{}; }

bool CPaintSurface::SavePng(const wchar_t* file) const {
  if (!m_section) return false;
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromHBITMAP(m_section->bitmap, nullptr));
  if (!bitmap) return false;
  return WritePng(*bitmap, file);
}

}  // namespace DuiLib
