#include <libdeflate.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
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

// Reordered and premultiplied in place, in the decoder's own memory, which the
// surface then adopts: no second buffer and no copy, which is most of what
// loading a small skin image costs beyond decoding it.
SurfacePtr SurfaceFromRgba(stbi_uc* rgba, int width, int height) {
  PixelMemory bits(rgba, [](uint8_t* p) { stbi_image_free(p); });
  PremultiplyRgba(rgba, reinterpret_cast<uint32_t*>(rgba), static_cast<size_t>(width) * static_cast<size_t>(height));
  return CSurface::Adopt(std::move(bits), width, height, width * 4);
}

uint32_t BigEndian32(const uint8_t* at) {
  return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

// The picture's size, to be checked before anything is decoded. A PNG states
// it in its first chunk, read there directly: the decoder would first try the
// bytes as every other format it knows.
bool ReadSize(std::span<const uint8_t> bytes, ImageFormat format, int* width, int* height) {
  constexpr uint8_t kHeaderChunk[] = {'I', 'H', 'D', 'R'};
  if (format == ImageFormat::Png && bytes.size() >= 24 && std::equal(kHeaderChunk, kHeaderChunk + 4, &bytes[12])) {
    const uint32_t w = BigEndian32(&bytes[16]);
    const uint32_t h = BigEndian32(&bytes[20]);
    if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxSide) || h > static_cast<uint32_t>(kMaxSide)) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
  }
  int channels = 0;
  return stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), width, height, &channels) != 0;
}

bool WithinBounds(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && int64_t{width} * height <= kMaxPixels;
}

// The decoder reads an open file through these, asking only for what it needs.
int ReadFromStream(void* stream, char* data, int size) {
  auto* in = static_cast<std::istream*>(stream);
  in->read(data, size);
  return static_cast<int>(in->gcount());
}

void SkipInStream(void* stream, int count) {
  auto* in = static_cast<std::istream*>(stream);
  in->clear();
  in->seekg(count, std::ios::cur);
}

int StreamEnded(void* stream) {
  auto* in = static_cast<std::istream*>(stream);
  return in->peek() == std::char_traits<char>::eof() ? 1 : 0;
}

constexpr stbi_io_callbacks kStreamReader{&ReadFromStream, &SkipInStream, &StreamEnded};

// The format and the first bytes of an open file, the file rewound.
ImageFormat SniffStream(std::ifstream& in, uint8_t (&head)[32], size_t* read) {
  in.read(reinterpret_cast<char*>(head), sizeof(head));
  *read = static_cast<size_t>(in.gcount());
  in.clear();
  in.seekg(0);
  return Sniff(std::span<const uint8_t>(head, *read));
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

void AppendBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t length) {
  AppendBigEndian32(out, static_cast<uint32_t>(length));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  if (length > 0) out.insert(out.end(), data, data + length);
  AppendBigEndian32(out, static_cast<uint32_t>(libdeflate_crc32(0, out.data() + typeAt, length + 4)));
}

uint8_t Paeth(int left, int up, int upLeft) {
  const int guess = left + up - upLeft;
  const int toLeft = std::abs(guess - left);
  const int toUp = std::abs(guess - up);
  const int toUpLeft = std::abs(guess - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// The byte a PNG filter predicts from the pixel's left, upper and upper-left neighbours.
template <int kType>
int Predicted(int left, int up, int upLeft) {
  if constexpr (kType == 1) return left;
  if constexpr (kType == 2) return up;
  if constexpr (kType == 3) return (left + up) / 2;
  if constexpr (kType == 4) return Paeth(left, up, upLeft);
  return 0;
}

// One row under PNG filter kType into out (the row's bytes, without the type byte); its cost is the sum of the
// filtered bytes taken as signed, the usual guess at how well the row will deflate. The first row has a row of
// zeros above it.
template <int kType>
long FilterRow(const uint8_t* row, const uint8_t* above, size_t length, size_t bytesPerPixel, uint8_t* out) {
  long cost = 0;
  for (size_t i = 0; i < length; ++i) {
    const bool first = i < bytesPerPixel;
    const int left = first ? 0 : row[i - bytesPerPixel];
    const int upLeft = first ? 0 : above[i - bytesPerPixel];
    out[i] = static_cast<uint8_t>(row[i] - Predicted<kType>(left, above[i], upLeft));
    cost += std::abs(static_cast<int8_t>(out[i]));
  }
  return cost;
}

using RowFilter = long (*)(const uint8_t*, const uint8_t*, size_t, size_t, uint8_t*);
constexpr RowFilter kRowFilters[] = {FilterRow<0>, FilterRow<1>, FilterRow<2>, FilterRow<3>, FilterRow<4>};

// PNG with each row's filter chosen by the guess above and the rows deflated by libdeflate at its fastest level.
// stb's writer deflates with a search many times slower for a file a little smaller, and the pictures written here
// are the program's own copies and caches on the local disk: the screen copy of a large photo spent most of its
// making there.
std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels) {
  if (width <= 0 || height <= 0) return {};
  const size_t rowLength = static_cast<size_t>(width) * static_cast<size_t>(channels);
  std::vector<uint8_t> filtered((rowLength + 1) * static_cast<size_t>(height));
  std::vector<uint8_t> trial(rowLength);
  const std::vector<uint8_t> zeros(rowLength);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + rowLength * static_cast<size_t>(y);
    const uint8_t* above = y > 0 ? row - rowLength : zeros.data();
    uint8_t* out = filtered.data() + (rowLength + 1) * static_cast<size_t>(y);
    long best = kRowFilters[0](row, above, rowLength, static_cast<size_t>(channels), out + 1);
    out[0] = 0;
    for (int type = 1; type <= 4; ++type) {
      const long cost = kRowFilters[type](row, above, rowLength, static_cast<size_t>(channels), trial.data());
      if (cost < best) {
        best = cost;
        out[0] = static_cast<uint8_t>(type);
        std::memcpy(out + 1, trial.data(), rowLength);
      }
    }
  }
  std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
      libdeflate_alloc_compressor(1), &libdeflate_free_compressor);
  if (!compressor) return {};
  std::vector<uint8_t> deflated(libdeflate_zlib_compress_bound(compressor.get(), filtered.size()));
  const size_t deflatedLength =
      libdeflate_zlib_compress(compressor.get(), filtered.data(), filtered.size(), deflated.data(), deflated.size());
  if (deflatedLength == 0) return {};
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.reserve(out.size() + deflatedLength + 64);
  std::vector<uint8_t> header;
  AppendBigEndian32(header, static_cast<uint32_t>(width));
  AppendBigEndian32(header, static_cast<uint32_t>(height));
  // 8 bits a channel, RGB or RGBA, deflate, adaptive filters, not interlaced.
  header.insert(header.end(), {8, static_cast<uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
  AppendChunk(out, "IHDR", header.data(), header.size());
  AppendChunk(out, "IDAT", deflated.data(), deflatedLength);
  AppendChunk(out, "IEND", nullptr, 0);
  return out;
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
  if (!ReadSize(bytes, format, &width, &height) || width > kMaxSide || height > kMaxSide ||
      int64_t{width} * height > kMaxPixels) {
    return image;
  }
  int channels = 0;
  stbi_uc* rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (rgba == nullptr) {
    return image;
  }
  if (auto surface = SurfaceFromRgba(rgba, width, height)) {
    image.format = format;
    image.frames.push_back(std::move(surface));
  }
  return image;
}

bool ReadImageFileSize(const std::filesystem::path& file, int* width, int* height) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  uint8_t head[32];
  size_t read = 0;
  const ImageFormat format = SniffStream(in, head, &read);
  const std::span<const uint8_t> bytes(head, read);
  int w = 0;
  int h = 0;
  bool known = false;
  switch (format) {
    case ImageFormat::Png:
      known = ReadSize(bytes, format, &w, &h);
      break;
    case ImageFormat::Gif:
      // The logical screen, which every frame is composed onto.
      if (read >= 10) {
        w = head[6] | (head[7] << 8);
        h = head[8] | (head[9] << 8);
        known = true;
      }
      break;
    case ImageFormat::Jpeg:
    case ImageFormat::Bmp: {
      int channels = 0;
      known = stbi_info_from_callbacks(&kStreamReader, &in, &w, &h, &channels) != 0;
      break;
    }
    default:
      break;
  }
  if (!known || !WithinBounds(w, h)) return false;
  *width = w;
  *height = h;
  return true;
}

bool ImageFileDecodes(const std::filesystem::path& file) {
  int width = 0;
  int height = 0;
  if (!ReadImageFileSize(file, &width, &height)) return false;
  std::ifstream in(file, std::ios::binary);
  uint8_t head[32];
  size_t read = 0;
  if (SniffStream(in, head, &read) == ImageFormat::Gif) {
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !DecodeGif(bytes).frames.empty();
  }
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_callbacks(&kStreamReader, &in, &width, &height, &channels, 0);
  if (pixels == nullptr) return false;
  stbi_image_free(pixels);
  return true;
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
      out = EncodePng(pixels.data(), width, height, channels);
      written = out.empty() ? 0 : 1;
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
