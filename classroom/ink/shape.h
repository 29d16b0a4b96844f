// A shape of a drawing surface: it draws itself on a device context and
// writes itself to and reads itself from a byte stream in coordinates
// normalised by the size of the view that holds it, so a page saved on one
// screen comes back on another. The surface that holds a shape owns it.
#pragma once

#include "core/stream/byte_stream.h"
#include "platform/dui/device_context.h"
#include "platform/win/win_types.h"

enum EShapeType : int {
  kShapeTransform = 0,
  kShapeLine = 1,
  kShapeArc = 2,
  kShapeBackground = 3,
};

class IShape {
 public:
  virtual ~IShape() = default;
  // Only the background uses the rectangle: its tiles are laid out in it.
  virtual void Draw(HDC dc, const RECT& paintRect) = 0;
  virtual int GetType() const = 0;
  virtual void Serialize(CByteStream& out, int viewWidth, int viewHeight) const = 0;
  virtual void Deserialize(CByteStream& in, int viewWidth, int viewHeight) = 0;
};
