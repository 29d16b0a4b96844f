// The pen a shape is drawn with: a width in pixels and an ARGB colour. A
// colour given without alpha is made opaque, and black without alpha becomes
// 0xFF000001, so a stored pen colour is never fully transparent.
#pragma once

#include <cstdint>

class CDrawAttribute {
 public:
  virtual ~CDrawAttribute() = default;

  virtual void SetWidth(int width) { m_nWidth = width; }
  virtual void SetColor(uint32_t color) { m_dwColor = color < 0x01000000 ? color | 0xFF000001 : color; }
  int GetWidth() const { return m_nWidth; }
  uint32_t GetColor() const { return m_dwColor; }

 protected:
  int m_nWidth = 3;
  uint32_t m_dwColor = 0;
};
