// The encoders a picture can be saved with, found by MIME type the usual way:
// ask for the count and size, then for the list, and pick the CLSID.
#pragma once

#include "platform/gfx/decoded_image.h"
#include "platform/gfx/gdiplus_types.h"

namespace Gdiplus {

Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);

}  // namespace Gdiplus

namespace orva::gfx {

// Unknown when no encoder has that CLSID.
ImageFormat FormatOfEncoder(const CLSID& clsid);

}  // namespace orva::gfx
