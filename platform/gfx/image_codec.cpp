#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gfx/decoded_image.h"

namespace orva::gfx {
namespace {

constexpr int kMaxSide = 1 << 15;
constexpr int64_t kMaxPixels = int64_t{1} << 27;  // 512 MiB once decoded

ImageFormat Sniff(std::span<const uint8_t> bytes) {
  auto starts = [&](std::initializer_list<uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
  };
  if (starts({0x89, 'P', 'N', 'G'})) return ImageFormat::Png;
  if (starts({0xFF, 0xD8, 0xFF})) return ImageFormat::Jpeg;
  if (starts({'B', 'M'})) return ImageFormat::Bmp;
  if (starts({'G', 'I', 'F', '8'})) return ImageFormat::Gif;
  return ImageFormat::Unknown;
}

// Reordered and premultiplied in one pass straight into the bits the surface
// then adopts: no cleared surface to fill and no second copy, which is most
// of what loading a small skin image costs beyond decoding it.
SurfacePtr SurfaceFromRgba(const uint8_t* rgba, int width, int height) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::unique_ptr<uint8_t[]> bits(new uint8_t[count * 4]);
  auto* out = reinterpret_cast<uint32_t*>(bits.get());
  for (size_t i = 0; i < count; ++i, rgba += 4) {
    const uint32_t a = rgba[3];
    // Clear pixels, most of an icon, skip the call.
    out[i] = a == 0 ? 0 : Premultiply((a << 24) | (uint32_t{rgba[0]} << 16) | (uint32_t{rgba[1]} << 8) | rgba[2]);
  }
  return CSurface::Adopt(std::move(bits), width, height, width * 4);
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

DecodedImage DecodeImage(std::span<const uint8_t> bytes) {
  ImageFormat format = Sniff(bytes);
  if (format == ImageFormat::Gif) {
    return DecodeGif(bytes);
  }
  DecodedImage image;
  if (format == ImageFormat::Unknown || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    return image;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  const auto length = static_cast<int>(bytes.size());
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) || width > kMaxSide ||
      height > kMaxSide || int64_t{width} * height > kMaxPixels) {
    return image;
  }
  stbi_uc* rgba = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
  if (rgba == nullptr) {
    return image;
  }
  if (auto surface = SurfaceFromRgba(rgba, width, height)) {
    image.format = format;
    image.frames.push_back(std::move(surface));
  }
  stbi_image_free(rgba);
  return image;
}

std::vector<uint8_t> EncodeImage(const CSurface& surface, ImageFormat format) {
  const int width = surface.Width();
  const int height = surface.Height();
  std::vector<uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
  surface.ReadStraight(0, 0, width, height, reinterpret_cast<uint8_t*>(argb.data()), width * 4);

  // JPEG has no alpha; the colour channels are kept as they are.
  const int channels = format == ImageFormat::Jpeg ? 3 : 4;
  std::vector<uint8_t> pixels(argb.size() * static_cast<size_t>(channels));
  uint8_t* p = pixels.data();
  for (uint32_t px : argb) {
    *p++ = static_cast<uint8_t>(px >> 16);
    *p++ = static_cast<uint8_t>(px >> 8);
    *p++ = static_cast<uint8_t>(px);
    if (channels == 4) {
      *p++ = static_cast<uint8_t>(px >> 24);
    }
  }

  std::vector<uint8_t> out;
  int written = 0;
  switch (format) {
    case ImageFormat::Png:
      written = stbi_write_png_to_func(AppendBytes, &out, width, height, channels, pixels.data(), width * channels);
      break;
    case ImageFormat::Jpeg:
      written = stbi_write_jpg_to_func(AppendBytes, &out, width, height, channels, pixels.data(), 90);
      break;
    case ImageFormat::Bmp:
      written = stbi_write_bmp_to_func(AppendBytes, &out, width, height, channels, pixels.data());
      break;
    default:
      break;
  }
  if (written == 0) {
    out.clear();
  }
  return out;
}

}  // namespace orva::gfx
