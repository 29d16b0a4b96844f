// What fills shapes and text. Each kind of brush makes a cairo pattern for one
// drawing call; the brush itself is only read while drawing.
#pragma once

#include <cairo.h>

#include "platform/gfx/gdiplus_types.h"

namespace Gdiplus {

enum BrushType { BrushTypeSolidColor = 0, BrushTypeTextureFill = 2, BrushTypeLinearGradient = 4 };

class Brush {
 public:
  virtual ~Brush() = default;
  BrushType GetType() const { return m_type; }
  Status GetLastStatus() const { return m_status; }

  // A new pattern for cairo to paint with, in the drawing's user space; the caller releases it.
  virtual cairo_pattern_t* CreatePattern() const = 0;

 protected:
  explicit Brush(BrushType type) : m_type(type) {}
  void SetStatus(Status status) { m_status = status; }

 private:
  BrushType m_type;
  Status m_status = Ok;
};

}  // namespace Gdiplus
