// Animated pictures: every frame is composed onto the logical screen the way a
// player shows it (each frame's disposal applied before the next is drawn), so
// selecting a frame gives the picture as seen at that moment.
//
// Records are read one by one rather than all at once, so that a small file that
// declares huge frames is refused before any of them is allocated.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gfx/decoded_image.h"

namespace orva::gfx {
namespace {

constexpr int kMaxSide = 1 << 14;
constexpr size_t kMaxComposedPixels = size_t{1} << 27;  // all frames together, 512 MiB of pixels

struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t position = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  size_t available = reader->bytes.size() - reader->position;
  size_t count = std::min(available, static_cast<size_t>(std::max(wanted, 0)));
  std::memcpy(out, reader->bytes.data() + reader->position, count);
  reader->position += count;
  return static_cast<int>(count);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// Straight ARGB canvas the frames are drawn on, transparent at the start.
class CGifCanvas {
 public:
  CGifCanvas(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height, 0) {}

  void Draw(const GifImageDesc& desc, const std::vector<GifPixelType>& raster, const ColorMapObject& colours,
            int transparent) {
    for (int row = 0; row < desc.Height; ++row) {
      const int y = desc.Top + row;
      for (int col = 0; col < desc.Width; ++col) {
        const int x = desc.Left + col;
        const int index = raster[static_cast<size_t>(row) * desc.Width + col];
        if (index == transparent || x >= m_width || y >= m_height || index >= colours.ColorCount) {
          continue;
        }
        const GifColorType& c = colours.Colors[index];
        At(x, y) = 0xFF000000u | (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue;
      }
    }
  }

  void Clear(const GifImageDesc& desc) {
    for (int y = desc.Top; y < std::min(m_height, desc.Top + desc.Height); ++y) {
      for (int x = desc.Left; x < std::min(m_width, desc.Left + desc.Width); ++x) {
        At(x, y) = 0;
      }
    }
  }

  SurfacePtr Snapshot() const {
    auto surface = CSurface::Create(m_width, m_height);
    if (surface) {
      surface->WriteStraight(0, 0, m_width, m_height, reinterpret_cast<const uint8_t*>(m_pixels.data()),
                             m_width * 4);
    }
    return surface;
  }

  std::vector<uint32_t> Save() const { return m_pixels; }
  void Restore(std::vector<uint32_t> pixels) { m_pixels = std::move(pixels); }

 private:
  uint32_t& At(int x, int y) { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

  int m_width;
  int m_height;
  std::vector<uint32_t> m_pixels;
};

// The frame's colour indices, rows in display order even when the file interlaces them.
bool ReadRaster(GifFileType* gif, const GifImageDesc& desc, std::vector<GifPixelType>* raster) {
  raster->assign(static_cast<size_t>(desc.Width) * static_cast<size_t>(desc.Height), 0);
  auto readRow = [&](int row) { return DGifGetLine(gif, raster->data() + size_t(row) * desc.Width, desc.Width); };
  if (!desc.Interlace) {
    for (int row = 0; row < desc.Height; ++row) {
      if (readRow(row) != GIF_OK) return false;
    }
    return true;
  }
  constexpr int kStart[] = {0, 4, 2, 1};
  constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int row = kStart[pass]; row < desc.Height; row += kStep[pass]) {
      if (readRow(row) != GIF_OK) return false;
    }
  }
  return true;
}

// The graphics control extension that precedes a frame, when the record is one; other extensions are skipped.
bool ReadExtension(GifFileType* gif, GraphicsControlBlock* control) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) != GIF_OK) {
    return false;
  }
  if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
    DGifExtensionToGCB(block[0], block + 1, control);
  }
  while (block != nullptr) {
    if (DGifGetExtensionNext(gif, &block) != GIF_OK) {
      return false;
    }
  }
  return true;
}

GraphicsControlBlock NoControl() {
  GraphicsControlBlock control{};
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  return control;
}

}  // namespace

DecodedImage DecodeGif(std::span<const uint8_t> bytes) {
  MemoryReader reader{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, ReadFromMemory, &error));
  if (!gif || gif->SWidth <= 0 || gif->SHeight <= 0 || gif->SWidth > kMaxSide || gif->SHeight > kMaxSide) {
    return {};
  }
  const size_t screenPixels = size_t(gif->SWidth) * size_t(gif->SHeight);

  DecodedImage image;
  CGifCanvas canvas(gif->SWidth, gif->SHeight);
  GraphicsControlBlock control = NoControl();
  std::vector<GifPixelType> raster;
  GifRecordType record = UNDEFINED_RECORD_TYPE;
  while (record != TERMINATE_RECORD_TYPE) {
    if (DGifGetRecordType(gif.get(), &record) != GIF_OK) {
      break;  // a truncated file keeps the frames read so far
    }
    if (record == EXTENSION_RECORD_TYPE) {
      if (!ReadExtension(gif.get(), &control)) break;
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) {
      continue;
    }
    if (DGifGetImageDesc(gif.get()) != GIF_OK) break;
    const GifImageDesc desc = gif->Image;
    const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > kMaxSide || desc.Height > kMaxSide ||
        colours == nullptr || (image.frames.size() + 1) * screenPixels > kMaxComposedPixels) {
      break;
    }
    if (!ReadRaster(gif.get(), desc, &raster)) break;

    auto before = control.DisposalMode == DISPOSE_PREVIOUS ? canvas.Save() : std::vector<uint32_t>{};
    canvas.Draw(desc, raster, *colours, control.TransparentColor);
    auto snapshot = canvas.Snapshot();
    if (!snapshot) break;
    image.frames.push_back(std::move(snapshot));
    image.delays.push_back(control.DelayTime);
    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      canvas.Clear(desc);
    } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
      canvas.Restore(std::move(before));
    }
    control = NoControl();
  }
  if (!image.frames.empty()) {
    image.format = ImageFormat::Gif;
  }
  return image;
}

}  // namespace orva::gfx
