/*
 * Describes the BMP, JPEG and PNG encoders in one fixed table and answers every query from it. A
 * caller takes the count and size, fetches the list, and later hands a chosen CLSID to
 * Image::Save, which maps it back to a format through FormatOfEncoder.
 */
#include "platform/gfx/image_encoders.h"

#include <array>

namespace {

// The built-in codecs' CLSIDs differ only in their first field, so that is all the table has to
// give.
constexpr GUID EncoderClsid(DWORD first) {
  return GUID{first, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}
constexpr GUID FormatGuid(DWORD first) {
  return GUID{first, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}

// Pairs the format with its public description, so the CLSID a caller is given and the format it
// leads back to come from the same entry.
struct EncoderEntry {
  orva::gfx::ImageFormat format;
  Gdiplus::ImageCodecInfo info;
};

Gdiplus::ImageCodecInfo Codec(DWORD clsid, DWORD formatId, const WCHAR* name, const WCHAR* description,
                              const WCHAR* extensions, const WCHAR* mime) {
  Gdiplus::ImageCodecInfo info;
  info.Clsid = EncoderClsid(clsid);
  info.FormatID = FormatGuid(formatId);
  info.CodecName = name;
  info.FormatDescription = description;
  info.FilenameExtension = extensions;
  info.MimeType = mime;
  info.Flags = 0x00010007;  // encoder, decoder, supports bitmaps, built in
  info.Version = 1;
  return info;
}

// Built on the first call and kept until the program ends, so references to it stay valid.
const std::array<EncoderEntry, 3>& Encoders() {
  static const std::array<EncoderEntry, 3> table = {{
      {orva::gfx::ImageFormat::Bmp,
       Codec(0x557CF400, 0xB96B3CAB, L"Built-in BMP Codec", L"BMP", L"*.BMP;*.DIB;*.RLE", L"image/bmp")},
      {orva::gfx::ImageFormat::Jpeg,
       Codec(0x557CF401, 0xB96B3CAE, L"Built-in JPEG Codec", L"JPEG", L"*.JPG;*.JPEG;*.JPE;*.JFIF", L"image/jpeg")},
      {orva::gfx::ImageFormat::Png,
       Codec(0x557CF406, 0xB96B3CAF, L"Built-in PNG Codec", L"PNG", L"*.PNG", L"image/png")},
  }};
  return table;
}

}  // namespace

namespace Gdiplus {

Status GetImageEncodersSize(UINT* numEncoders, UINT* size) {
  if (numEncoders == nullptr || size == nullptr) {
    return InvalidParameter;
  }
  *numEncoders = static_cast<UINT>(Encoders().size());
  *size = static_cast<UINT>(Encoders().size() * sizeof(ImageCodecInfo));
  return Ok;
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
  // The count must match exactly, while the size may be larger than needed; nothing is written on
  // failure.
  if (encoders == nullptr || numEncoders != Encoders().size() || size < numEncoders * sizeof(ImageCodecInfo)) {
    return InvalidParameter;
  }
  for (const EncoderEntry& entry : Encoders()) {
    *encoders++ = entry.info;
  }
  return Ok;
}

}  // namespace Gdiplus

namespace orva::gfx {

// GIF has no entry, so a GIF picture can be saved only as one of the other formats.
ImageFormat FormatOfEncoder(const CLSID& clsid) {
  for (const EncoderEntry& entry : Encoders()) {
    if (entry.info.Clsid == clsid) {
      return entry.format;
    }
  }
  return ImageFormat::Unknown;
}

}  // namespace orva::gfx
