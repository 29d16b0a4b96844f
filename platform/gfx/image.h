// A picture loaded from a file or from bytes in memory, or drawn in memory
// (a Bitmap), with its frames when it is an animation.
//
// The image owns its frames; a Graphics made from it draws on the active frame
// and keeps that frame alive. An image is used from one thread at a time.
#pragma once

#include <span>
#include <vector>

#include "platform/gfx/decoded_image.h"
#include "platform/gfx/gdiplus_types.h"

namespace Gdiplus {

class Image {
 public:
  explicit Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  virtual ~Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Null when the file cannot be read or is not a picture.
  static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  // The bytes are copied; the caller may free them right after.
  static Image* FromStream(std::span<const BYTE> bytes, BOOL useEmbeddedColorManagement = FALSE);

  Status GetLastStatus() const { return m_status; }
  UINT GetWidth() const;
  UINT GetHeight() const;
  ::Gdiplus::PixelFormat GetPixelFormat() const { return PixelFormat32bppARGB; }

  UINT GetFrameDimensionsCount() const;
  Status GetFrameDimensionsList(GUID* dimensionIDs, UINT count) const;
  UINT GetFrameCount(const GUID* dimensionID) const;
  Status SelectActiveFrame(const GUID* dimensionID, UINT frameIndex);

  UINT GetPropertyItemSize(PROPID propId) const;
  Status GetPropertyItem(PROPID propId, UINT propSize, PropertyItem* buffer) const;

  Status Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* params = nullptr);

  // The frame being drawn and drawn on; null for an image that failed to load.
  const orva::gfx::SurfacePtr& ActiveSurface() const;

 protected:
  Image() = default;
  void Adopt(orva::gfx::DecodedImage decoded);
  void SetStatus(Status status) { m_status = status; }
  // The image when it loaded, otherwise null (and the image is gone).
  template <typename T>
  static T* KeepIfLoaded(T* image) {
    if (image->GetLastStatus() != Ok) {
      delete image;
      return nullptr;
    }
    return image;
  }

 private:
  Status m_status = Ok;
  orva::gfx::DecodedImage m_image;
  size_t m_activeFrame = 0;
};

}  // namespace Gdiplus
