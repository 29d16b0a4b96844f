// How a picture's colours change as it is drawn: a colour-key range that
// becomes transparent.
#pragma once

#include "platform/gfx/gdiplus_types.h"
#include "platform/gfx/surface.h"

namespace Gdiplus {

class ImageAttributes {
 public:
  // Pixels whose red, green and blue each lie within the two colours' become transparent.
  Status SetColorKey(const Color& low, const Color& high);
  Status ClearColorKey();

  // The picture with the key applied, or the picture itself when there is no key.
  orva::gfx::SurfacePtr Apply(const orva::gfx::SurfacePtr& source) const;

 private:
  bool m_hasKey = false;
  Color m_low;
  Color m_high;
};

}  // namespace Gdiplus
