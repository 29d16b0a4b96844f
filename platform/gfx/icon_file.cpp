// Icons read from .ico files: the directory's entry closest to the wanted size,
// stored either as PNG or as a device-independent bitmap with an AND mask.
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/gfx/decoded_image.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/gdi_objects.h"
#include "platform/gfx/wide_text.h"
#include "platform/win/last_error.h"

using namespace orva::gfx;

namespace {

// Used in pixels when the caller names no size.
constexpr int kDefaultIconSize = 32;
// 16 MiB, checked before the file is read into memory.
constexpr size_t kMaxIconFileBytes = 16u << 20;

// One directory record. The offset counts from the start of the file, and a width or height is
// between 1 and 256.
struct IconEntry {
  int width;
  int height;
  int bitCount;
  uint32_t size;
  uint32_t offset;
};

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Little-endian, whatever the host's byte order: 78 56 34 12 reads as 0x12345678. The upper half
// is widened to unsigned before the shift, which keeps its top bit out of a signed int's sign.
uint32_t Read32(const uint8_t* p) { return Read16(p) | (static_cast<uint32_t>(Read16(p + 2)) << 16); }

std::vector<IconEntry> ReadDirectory(std::span<const uint8_t> file) {
  std::vector<IconEntry> entries;
  // The six-byte header holds a zero word, the type, which is 1 for icons, and the entry count.
  if (file.size() < 6 || Read16(&file[0]) != 0 || Read16(&file[2]) != 1) {
    return entries;
  }
  const size_t count = Read16(&file[4]);
  // The count comes from the file, so the loop also stops at the last 16-byte record that fits
  // completely.
  for (size_t i = 0; i < count && 6 + (i + 1) * 16 <= file.size(); ++i) {
    const uint8_t* e = &file[6 + i * 16];
    // A size byte cannot hold 256, so the format stores it as 0.
    IconEntry entry{e[0] ? e[0] : 256, e[1] ? e[1] : 256, Read16(e + 6), Read32(e + 8), Read32(e + 12)};
    // Testing the offset first keeps the subtraction from wrapping. An entry reaching past the end
    // is dropped and the others stay usable.
    if (entry.offset <= file.size() && entry.size <= file.size() - entry.offset) {
      entries.push_back(entry);
    }
  }
  return entries;
}

// The entry nearest the wanted size, the deeper colour among equals.
const IconEntry* Choose(const std::vector<IconEntry>& entries, int wanted) {
  // Only widths are compared. For a wanted 32, widths 16 and 48 are equally near, so the higher
  // bit count wins, and a full tie keeps the earlier entry. The result points into the vector,
  // which must stay unchanged while it is used; it is null for an empty list.
  const IconEntry* best = nullptr;
  for (const IconEntry& entry : entries) {
    if (best == nullptr) {
      best = &entry;
      continue;
    }
    const int distance = std::abs(entry.width - wanted);
    const int bestDistance = std::abs(best->width - wanted);
    if (distance < bestDistance || (distance == bestDistance && entry.bitCount > best->bitCount)) {
      best = &entry;
    }
  }
  return best;
}

// A bitmap entry: header, palette for 8 bits or fewer, colour rows bottom-up, then the 1-bit AND mask.
SurfacePtr DecodeDibEntry(std::span<const uint8_t> data) {
  if (data.size() < 40 || Read32(&data[0]) < 40) {
    return nullptr;
  }
  const int width = static_cast<int32_t>(Read32(&data[4]));
  // The stored height counts the colour rows and the mask rows together, so a 32-pixel icon stores
  // 64.
  const int height = static_cast<int32_t>(Read32(&data[8])) / 2;
  const int bits = Read16(&data[14]);
  if (width <= 0 || height <= 0 || width > 1024 || height > 1024 || Read32(&data[16]) != 0 ||
      (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
    return nullptr;
  }
  const size_t headerSize = Read32(&data[0]);
  // A stored colour count of zero means the full palette, such as 16 colours for 4 bits.
  const size_t paletteSize = bits <= 8 ? (Read32(&data[32]) ? Read32(&data[32]) : 1u << bits) : 0;
  // Rows are padded to four bytes. A width of 17 at 4 bits needs 68 bits, which rounds up to 12
  // bytes; its mask row takes 4.
  const size_t colourStride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  const size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  const size_t colourAt = headerSize + paletteSize * 4;
  const size_t maskAt = colourAt + colourStride * height;
  if (paletteSize > 256 || maskAt > data.size()) {
    return nullptr;
  }
  // A missing or cut-off mask is tolerated, and the image is then opaque unless it has alpha.
  const bool hasMask = maskAt + maskStride * height <= data.size();

  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  bool anyAlpha = false;
  for (int row = 0; row < height; ++row) {
    const uint8_t* line = &data[colourAt + colourStride * (height - 1 - row)];
    for (int x = 0; x < width; ++x) {
      uint32_t argb = 0;
      if (bits == 32) {
        argb = Read32(line + x * 4);
      } else if (bits == 24) {
        argb = 0xFF000000u | line[x * 3] | (line[x * 3 + 1] << 8) | (line[x * 3 + 2] << 16);
      } else {
        const int perByte = 8 / bits;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 reads byte 1 with shift 0,
        // its low half. An index beyond the palette leaves argb at zero, which the mask pass turns
        // black or transparent.
        const int index = (line[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1 << bits) - 1);
        if (static_cast<size_t>(index) < paletteSize) {
          argb = 0xFF000000u | (Read32(&data[headerSize + index * 4]) & 0x00FFFFFF);
        }
      }
      // One nonzero alpha byte makes the whole image keep its own alpha and ignore the mask. A
      // 32-bit image whose alpha is all zero would otherwise vanish, so it goes through the mask
      // pass.
      anyAlpha |= bits == 32 && (argb >> 24) != 0;
      pixels[static_cast<size_t>(row) * width + x] = argb;
    }
  }
  // Without alpha of its own, the AND mask says which pixels are transparent.
  for (int row = 0; row < height && !anyAlpha; ++row) {
    const uint8_t* line = hasMask ? &data[maskAt + maskStride * (height - 1 - row)] : nullptr;
    for (int x = 0; x < width; ++x) {
      uint32_t& argb = pixels[static_cast<size_t>(row) * width + x];
      const bool transparent = line && (line[x / 8] >> (7 - x % 8)) & 1;
      argb = transparent ? 0 : (argb | 0xFF000000u);
    }
  }
  auto surface = CSurface::Create(width, height);
  if (surface) {
    surface->WriteStraight(0, 0, width, height, reinterpret_cast<const uint8_t*>(pixels.data()), width * 4);
  }
  return surface;
}

// Stretches to exactly the given size without keeping proportions. When the size already fits, the
// same surface is returned, not a copy.
SurfacePtr Scaled(const SurfacePtr& source, int width, int height) {
  if (!source || (source->Width() == width && source->Height() == height)) {
    return source;
  }
  auto out = CSurface::Create(width, height);
  if (!out) {
    return nullptr;
  }
  cairo_t* cr = cairo_create(out->Cairo());
  // The scale must be set before the source, because cairo fixes a source to the transform in
  // force when it is set. The filter belongs to that source pattern, so it comes after.
  cairo_scale(cr, static_cast<double>(width) / source->Width(), static_cast<double>(height) / source->Height());
  cairo_set_source_surface(cr, source->Cairo(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_destroy(cr);
  out->Flush();
  return out;
}

HANDLE Fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

}  // namespace

HANDLE LoadImageW(HINSTANCE /*instance*/, const WCHAR* name, UINT type, int width, int height, UINT flags) {
  if (name == nullptr || type != IMAGE_ICON || !(flags & LR_LOADFROMFILE)) {
    return Fail(ERROR_NOT_SUPPORTED);
  }
  std::filesystem::path path = PathFromWide(name);
  // With an error code, a missing file is reported through Fail instead of an exception.
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxIconFileBytes) {
    return Fail(ERROR_FILE_NOT_FOUND);
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  // Zero here means keep the entry's own size in this direction. The choice of entry still aims
  // for 32 then, but no scaling follows.
  const int wantedWidth = width > 0 ? width : (flags & LR_DEFAULTSIZE ? kDefaultIconSize : 0);
  const int wantedHeight = height > 0 ? height : (flags & LR_DEFAULTSIZE ? kDefaultIconSize : 0);
  std::vector<IconEntry> entries = ReadDirectory(file);
  const IconEntry* entry = Choose(entries, wantedWidth > 0 ? wantedWidth : kDefaultIconSize);
  if (entry == nullptr) {
    return Fail(ERROR_INVALID_DATA);
  }
  std::span<const uint8_t> data(file.data() + entry->offset, entry->size);
  // The entry's data carries no flag for its kind, so it is tried as an image first, and anything
  // not recognised as PNG is read as a bitmap.
  DecodedImage png = DecodeImage(data);
  SurfacePtr pixels = png.format == ImageFormat::Png ? png.frames.front() : DecodeDibEntry(data);
  if (!pixels) {
    return Fail(ERROR_INVALID_DATA);
  }
  pixels = Scaled(pixels, wantedWidth > 0 ? wantedWidth : pixels->Width(),
                  wantedHeight > 0 ? wantedHeight : pixels->Height());
  // Ownership leaves with the handle; nothing here frees the icon.
  HICON icon = new CGdiIcon(std::move(pixels), nullptr, POINT{}, true);
  return static_cast<HANDLE>(icon);
}
