// A white 32-bit memory context that ink tests draw on and read back.
#pragma once

#include <cstdint>

#include "platform/gfx/color.h"
#include "platform/gfx/gdi.h"

// Owns a memory context with a 32-bit bitmap selected into it, painted white on construction, so
// that a test can draw through Dc() and then read single pixels.
class CInkCanvas {
 public:
  CInkCanvas(int width, int height) : m_dc(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    m_previous = SelectObject(m_dc, m_bitmap);
    RECT all{0, 0, width, height};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(m_dc, &all, white);
    DeleteObject(white);
  }
  ~CInkCanvas() {
    // The bitmap has to leave the context before it can be deleted, so the previous one goes back
    // first.
    SelectObject(m_dc, m_previous);
    DeleteDC(m_dc);
    DeleteObject(m_bitmap);
  }
  // A copy would release the same context and bitmap twice.
  CInkCanvas(const CInkCanvas&) = delete;
  CInkCanvas& operator=(const CInkCanvas&) = delete;

  HDC Dc() const { return m_dc; }
  // 0x00RRGGBB, the order ink colours are kept in.
  uint32_t Rgb(int x, int y) const { return orva::gfx::ArgbFromColorRef(GetPixel(m_dc, x, y), 0); }
  bool IsWhite(int x, int y) const { return Rgb(x, y) == 0xFFFFFF; }

 private:
  HDC m_dc;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
  void* m_bits = nullptr;
};
