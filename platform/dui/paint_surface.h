// The bitmap a window paints into: a memory device context over a 32-bit
// top-down section, resized on demand, which can be written as a PNG.
// Owned by one paint manager and used on its window's thread.
#pragma once

#include <memory>

#include "platform/dui/device_context.h"
#include "platform/win/win_types.h"

namespace DuiLib {

class CPaintSurface {
 public:
  CPaintSurface();
  ~CPaintSurface();
  CPaintSurface(const CPaintSurface&) = delete;
  CPaintSurface& operator=(const CPaintSurface&) = delete;

  // Makes the surface that size (at least 1x1) and clears it.
  void Prepare(SIZE size);
  // Clears only that area, keeping the rest as last painted.
  void Clear(const RECT& area);
  HDC GetDC() const;
  const DWORD* Pixels() const;
  SIZE Size() const;
  bool SavePng(const wchar_t* file) const;

 private:
  struct Section;
  std::unique_ptr<Section> m_section;
};

}  // namespace DuiLib
