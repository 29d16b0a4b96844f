// What a decoder hands back: the frames of one picture, composed to full size,
// and, for animations, each frame's delay in hundredths of a second.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/gfx/gdi_types.h"
#include "platform/gfx/surface.h"

namespace orva::gfx {

enum class ImageFormat { Unknown, Png, Jpeg, Bmp, Gif };

struct DecodedImage {
  ImageFormat format = ImageFormat::Unknown;
  std::vector<SurfacePtr> frames;
  std::vector<int32_t> delays;  // empty for a still picture
};

// Empty frames when the bytes are not a picture this program reads.
DecodedImage DecodeImage(std::span<const uint8_t> bytes);
DecodedImage DecodeGif(std::span<const uint8_t> bytes);

// A picture file's size as its head states it, read without the rest of the
// file (a downloaded picture may carry megabytes its size does not need);
// false when the file is missing, no picture this program reads, or larger
// than it decodes.
bool ReadImageFileSize(const std::filesystem::path& file, int* width, int* height);
// Whether the file's picture decodes, its decoder reading the file no further
// than the picture's own data.
bool ImageFileDecodes(const std::filesystem::path& file);

// The encoded file, or empty when the format cannot be written.
std::vector<uint8_t> EncodeImage(const CSurface& surface, ImageFormat format);
// A GDI bitmap's pixels encoded the same way; empty for a handle that is no bitmap.
std::vector<uint8_t> EncodeBitmapImage(HBITMAP bitmap, ImageFormat format);

}  // namespace orva::gfx
